// The event layer's records: which records become points, their fields, the event's bitmap and
// following the host's current record.
#include "drivetest/CEventLayer.h"

#include "afx/core/ProductCaption.h"
#include "afx/window/CWnd.h"
#include "basekit/SystemState.h"
#include "basekit/geo/GeoMath.h"
#include "basekit/project/CIEItem.h"
#include "basekit/project/CProject.h"
#include "bitsym/CBitSym.h"
#include "feedsource/IDataStream.h"
#include "layers/CLayerObserver.h"
#include "layers/LayerManagerServices.h"
#include "layers/SampleCell.h"
#include "layers/TableDescBuilder.h"
#include "layers/ViewAccess.h"
#include "listenkit/ISubject.h"
#include "molib/render/CMoGroupRenderer.h"
#include "molib/render/CMoValueMapRenderer.h"
#include "network/NetworkFields.h"

namespace {

// Both ends are inclusive, so FindEventIndex asks for at most ten entries, 20 through 29.
constexpr int kFirstEventEntry = 20;
constexpr int kLastEventEntry = 29;

}  // namespace

CEventLayer::CEventLayer(CGeopane* view) : CMapLayerBase(view)
{
    SetRenderMode(IE_VALUE_UNIQUE);
}

void CEventLayer::InitData(ISubject* subject)
{
    // Cached lines go only after a load that succeeded; when LoadSubjectPoints reports failure the
    // cache is left as it was.
    if (LoadSubjectPoints(subject, kMapDataCaption))
        ClearLineCache();
}

// Asks the subject for its entry names in ascending order and takes the first that equals the
// layer's parameter. The scan gives up at the first entry whose name cannot be read, so entries
// after a gap are not looked at. On FALSE the index keeps the value the caller put in.
BOOL CEventLayer::FindEventIndex(ISubject* subject, int& index)
{
    const CString event = GetLayerParam();
    for (int entry = kFirstEventEntry; entry <= kLastEventEntry; ++entry) {
        CString name;
        if (subject->GetEventName(entry, name) != 1)
            return FALSE;
        if (name.CompareNoCase(event) == 0) {
            index = entry;
            return TRUE;
        }
    }
    return FALSE;
}

void CEventLayer::AddRecord(moLib::CMoRecordset& records, moLib::CMoFields& fields, ISubject* subject)
{
    // The member outlives the record, so it is reset first; otherwise a record without the event
    // would still show the entry of the one before it.
    m_nEventIndex = -255;
    if (!FindEventIndex(subject, m_nEventIndex) || m_nEventIndex == -255)
        return;
    double lon = 0.0;
    double lat = 0.0;
    if (!GetFieldDouble(subject, "Longitude", lon) || !GetFieldDouble(subject, "Latitude", lat))
        return;
    // The repeat test stands last, so a position outside the valid range is rejected before
    // IsLastLocation is asked about it.
    if (!IsValidLont(lon) || !IsValidLati(lat) || IsLastLocation(lon, lat))
        return;
    AddPointRecord(records, fields, subject, lon, lat);
}

void CEventLayer::SetRecordFields(moLib::CMoFields& fields, const std::vector<CString>& names, ISubject* subject)
{
    // The base fills the fields first and EventName is then overwritten with the layer's
    // parameter. FindEventIndex matches ignoring case, but the stored text has the layer's own
    // spelling, the same string RenderEventBitmap sets as the value to draw. A table without that
    // field is left as the base filled it.
    CMapLayerBase::SetRecordFields(fields, names, subject);
    if (moLib::CMoField field = fields.Item("EventName"); !field.IsEmpty())
        field.SetValue(GetLayerParam());
}

int CEventLayer::BuildTableDesc()
{
    // A stream the host no longer knows keeps the count the layer had.
    if (const IDataStream* stream = GetLayerStream()) {
        // A protocol without neighbour fields sets the count to 0, so loops over the numbered
        // neighbours do nothing.
        const NetworkFields* fields = FindNeighbourFields(GetProtocolType());
        m_nNborFieldCount = fields ? stream->GetFieldCount(fields->neighbourCountPrefix) : 0;
    }
    m_tableDesc.SetSymbolType(21);
    TableDescBuilder table(m_tableDesc);
    table.Integer(g_project->GetMapNameByIEName("MessageID"), 8);
    table.Text("EventName", 256);
    table.Text(kLabelField, 256);
    return 1;
}

void CEventLayer::InitRender()
{
    RenderEventBitmap("EventName");
}

// Builds a value map with one value, the layer's event, gives that value the bitmap as a custom
// symbol and wraps the map in a group renderer. The layer receives the renderer in the last
// statement, so each early return leaves it drawn as before.
void CEventLayer::RenderEventBitmap(const char* field)
{
    moLib::CMoMapLayer layer = GetMapLayer();
    if (layer.IsEmpty())
        return;
    moLib::CMoGroupRenderer group;
    if (!group.CreateDispatch("MapObjects2.GroupRenderer")) {
        ShowError("创建GroupRenderer失败!");
        return;
    }
    const CString event = GetLayerParam();
    const struct_EVENTITEM* item = g_project->GetEvents()->GetEventByEventName(event);
    // An event missing from the project and one whose bitmap id is zero or negative end the same
    // way; only the wording of the message differs.
    if (!item || item->m_nBmpID <= 0) {
        // The points stay, drawn with the map layer's own symbol.
        CString text;
        // Both texts take the event name first and the layer name second, so one argument list
        // serves either. Keep that order when changing a text.
        text.Format(item ? "事件\"%s\"没有图标，图层\"%s\"以默认符号显示"
                         : "项目中没有事件\"%s\"，图层\"%s\"以默认符号显示",
                    event.GetString(), m_strLayerName.GetString());
        ViewAccess::MessageBox(m_pView, text, kProductCaption, MB_ICONWARNING);
        return;
    }
    moLib::CMoValueMapRenderer values;
    if (!values.CreateDispatch("MapObjects2.ValueMapRenderer")) {
        ShowError("创建ValueMapRenderer失败!");
        return;
    }
    values.SetField(field);
    values.SetSymbolType(moLib::CMoSymbol(layer.GetSymbol()).GetSymbolType());
    // The count comes before the value and its symbol, because index 0 exists only once the map
    // has one value.
    values.SetValueCount(1);
    values.SetValue(0, event);
    bitsym::CBitSym bitmap;
    if (!bitmap.CreateDispatch(bitsym::kProgID)) {
        ShowError("创建BitSym失败!");
        return;
    }
    bitmap.SetBitmapNumber(item->m_nBmpID);
    // The symbol is changed in place and not handed back, so it must be the one the value map
    // itself holds for index 0.
    moLib::CMoSymbol symbol = values.GetSymbol(0);
    symbol.SetCustom(bitmap.GetDispatch());
    symbol.SetSize(bitsym::kPictureSize);
    group.Add(values.GetDispatch());
    layer.SetRenderer(group.GetDispatch());
}

// The base's answer stands unless the stream is dual-protocol, a subject is present and at least
// one record is selected. Callers that need to know whether the stream is dual must call the base
// version, since this one can answer with a single record's protocol.
int CEventLayer::GetProtocolType()
{
    const int protocol = CMapLayerBase::GetProtocolType();
    ISubject* subject = m_pObserver->GetSubject();
    if (protocol != DOUBLEPROTOCOL || !subject)
        return protocol;
    int selectMode = -1;
    const LPDISPATCH selection = ViewAccess::GetMapMgr(m_pView).GetSelectedRecords(m_strLayerName, &selectMode);
    const std::vector<int> selected = selection ? MessageIdsOfSelection(selection, 0) : std::vector<int>();
    if (selected.empty())
        return protocol;
    // The iteration is a named local so that it is still alive while the record's protocol is
    // read; the value is fetched before it is destroyed.
    const SampleIteration iteration(subject, selected.front());
    return subject->GetRecordProtocol();
}

void CEventLayer::UpdatePosition(ISubject* subject)
{
    if (!subject)
        return;
    LayerManagerServices& manager = ViewAccess::GetMapMgr(m_pView);
    // The manager gets the stream name before the tests below, so it is passed on even when this
    // layer does not go on to show the record.
    if (const IDataStream* stream = subject->GetDataStream())
        manager.SetStreamName(stream->GetName());
    // In replay the layer follows only if it is the manager's stream event layer. In other states
    // it must be the current layer, and it stays put while the map window has the focus.
    if (g_eSysState == SYS_STATE_REPLAY) {
        if (manager.GetStreamEventLayerName() != m_strLayerName)
            return;
    }
    else {
        const CWnd* mapWindow = ViewAccess::GetMapWnd(m_pView);
        if ((mapWindow && CWnd::GetFocus() == mapWindow) || manager.GetCurLayerName() != m_strLayerName)
            return;
    }
    ShowCurrentRecord(subject);
}
