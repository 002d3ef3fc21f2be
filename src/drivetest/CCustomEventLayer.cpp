/*
 * Makes a point layer of the entries of one custom event, the one named by the layer parameter.
 * AddRecord turns away entries without that event or a usable position and passes the rest on as
 * points; SetRecordFields adds the event's name to what the base class writes. The name goes into
 * the kEventField column, by which InitRender chooses the bitmaps.
 */
#include "drivetest/CCustomEventLayer.h"

#include "basekit/geo/GeoMath.h"
#include "basekit/project/CProject.h"
#include "layers/TableDescBuilder.h"
#include "layers/ViewAccess.h"
#include "listenkit/ISubject.h"

#include <cmath>
#include <string>

namespace {

const char* const kEventField = "CusEName";

}  // namespace

void CCustomEventLayer::InitRender()
{
    RenderEventBitmap(kEventField);
}

int CCustomEventLayer::BuildTableDesc()
{
    m_tableDesc.SetSymbolType(21);
    TableDescBuilder table(m_tableDesc);
    const auto mapName = [](const CString& ie) { return g_project->GetMapNameByIEName(ie); };
    table.Integer(mapName("MessageID"), 8);
    table.Text(kEventField, 256);
    table.Integer(mapName("CI"), 12);
    table.Integer(mapName("CellParameterID"), 12);
    table.Integer(mapName("UARFCN"), 12);
    // Two columns per neighbour, numbered from 0: a count of 2 adds the pairs ending in _0 and _1.
    for (int n = 0; n < m_nNborFieldCount; ++n) {
        const CString number(std::to_string(n).c_str());
        table.Integer(mapName("NborCellParameterID_" + number), 12);
        table.Integer(mapName("NborUARFCN_" + number), 12);
    }
    table.Double(mapName("Longitude"), 15);
    table.Double(mapName("Latitude"), 15);
    table.Text(kLabelField, 256);
    return 1;
}

void CCustomEventLayer::AddRecord(moLib::CMoRecordset& records, moLib::CMoFields& fields, ISubject* subject)
{
    const CString event = GetLayerParam();
    const int id = g_project->GetEventID(event);
    // An event the project does not know has no id: none of the stream's entries is it.
    if (id < 0)
        return;
    double lon = 0.0;
    double lat = 0.0;
    if (!GetFieldDouble(subject, "Longitude", lon) || !GetFieldDouble(subject, "Latitude", lat))
        return;
    CString name;
    if (!subject->GetEventName(id, name))
        return;
    // Indoor plans have coordinates of their own, but they must be numbers.
    const int scene = ViewAccess::GetScene(m_pView);
    // Only scenes 0 and 2 are held to the ranges of longitude and latitude: an x of 500 is refused
    // there but passes in another scene.
    if (!std::isfinite(lon) || !std::isfinite(lat) ||
        ((scene == 0 || scene == 2) && (!IsValidLont(lon) || !IsValidLati(lat))))
        return;
    // The empty name is refused separately, since it would equal an empty layer parameter.
    if (name.IsEmpty() || name != event)
        return;
    AddPointRecord(records, fields, subject, lon, lat);
}

void CCustomEventLayer::SetRecordFields(moLib::CMoFields& fields, const std::vector<CString>& names, ISubject* subject)
{
    CMapLayerBase::SetRecordFields(fields, names, subject);
    CString name;
    moLib::CMoField field = fields.Item(kEventField);
    // The name is asked of the subject again, as this method is not handed the one AddRecord read;
    // a table without the column is left as the base class filled it.
    if (!field.IsEmpty() && subject->GetEventName(g_project->GetEventID(GetLayerParam()), name))
        field.SetValue(name);
}
