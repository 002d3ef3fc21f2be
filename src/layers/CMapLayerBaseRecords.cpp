// The layer base's update road and how a subject's record becomes a feature.
#include "layers/CMapLayerBase.h"

#include "basekit/geo/GeoMath.h"
#include "basekit/project/CProject.h"
#include "listenkit/ISubject.h"
#include "mapctl/MapLayerFunctions.h"
#include "view/CGeopane.h"

#include <cmath>

namespace {

// IE value kinds that are read as text.
constexpr int kTextMemType1 = 1;
constexpr int kTextMemType2 = 2;

// Fields of the numbered neighbour cells, which subjects read through their neighbour readers;
// the scanner's own fields of those names are plain fields.
bool IsNeighbourField(const CString& name)
{
    if (name.Find("Scan") >= 0)
        return false;
    for (const char* prefix : {"NborUARFCN_", "NborCellParameterID_", "NborBSIC_", "NborBCCH_"}) {
        if (name.Find(prefix) >= 0)
            return true;
    }
    return false;
}

// In the outdoor scenes (0 and 2) a position must be a real one; indoor plans use their own
// coordinates, but they must still be numbers.
bool IsUsablePosition(int scene, double lon, double lat)
{
    if (!std::isfinite(lon) || !std::isfinite(lat))
        return false;
    return (scene != 0 && scene != 2) || (IsValidLont(lon) && IsValidLati(lat));
}

} // namespace

void CMapLayerBase::Update(ISubject* subject)
{
    CMapMgr& manager = m_pView->GetMapMgr();
    manager.ClearLayerSelection(m_strLayerName);
    ClearLegendTables();
    m_nBusy = 1;
    try {
        if (m_nLoadFlag == 1) {
            InitData(subject);
        } else {
            m_nLoadFlag = 1;
            BuildFeatureIndex();
            InitRender();
        }
    } catch (const CString& text) {
        // The update is abandoned; what was loaded so far stays.
        m_nBusy = 0;
        ShowError(text);
        return;
    }
    m_featureIndex.Seal();
    m_nBusy = 0;
    m_pView->UpdateLegend(m_strLayerName);
    manager.ApplyLayerSetting(m_strLayerName);
    ExtendExtentToLayer();
}

void CMapLayerBase::AddRecord(moLib::CMoRecordset& records, moLib::CMoFields& fields, ISubject* subject)
{
    double lon = 0.0;
    double lat = 0.0;
    if (!GetFieldDouble(subject, "Longitude", lon) || !GetFieldDouble(subject, "Latitude", lat))
        return;
    if (!IsUsablePosition(m_pView->GetScene(), lon, lat) || IsLastLocation(lon, lat))
        return;
    records.AddNew();
    try {
        SetRecordFields(fields, m_tableDesc.GetFieldNames(), subject);
        AddPointShape(fields, subject, lon, lat);
    } catch (const CString&) {
        records.CancelUpdate();
        throw;
    }
    records.Update();
    if (m_dFirstX == -255.0 || m_dFirstY == -255.0)
        SetFirstPoint(lon, lat);
    SetLastLocation(lon, lat);
}

void CMapLayerBase::SetRecordFields(moLib::CMoFields& fields, const std::vector<CString>& names, ISubject* subject)
{
    for (const CString& name : names) {
        if (name == kLabelField)
            continue;
        const CString ie = g_project->GetIENameByMapName(name);
        const int memType = ie.IsEmpty() ? kTextMemType1 : g_project->GetIEMemType(ie);
        const CString& readName = ie.IsEmpty() ? name : ie;
        if (memType == kTextMemType1 || memType == kTextMemType2) {
            CString text;
            GetFieldText(subject, readName, text);
            SetFieldValue(fields, name, text);
        } else {
            double value = -255.0;
            GetFieldDouble(subject, readName, value);
            SetFieldValue(fields, name, value);
        }
    }
}

void CMapLayerBase::AddPointShape(moLib::CMoFields& fields, ISubject* subject, double lon, double lat)
{
    if (m_shapePoint.IsEmpty() && !m_shapePoint.CreateDispatch("MapObjects2.Point"))
        throw CString("创建点失败");
    const double x = lon + MeterToLon(m_dOffsetX);
    const double y = lat + MeterToLat(m_dOffsetY);
    m_shapePoint.SetX(x);
    m_shapePoint.SetY(y);
    SetFieldValue(fields, "Shape", m_shapePoint.GetDispatch());
    m_featureIndex.Insert(subject->GetCurMessageID(), x, y);
}

int CMapLayerBase::GetFieldDouble(ISubject* subject, CString name, double& value)
{
    return IsNeighbourField(name) ? subject->GetCurNborFieldValue(name, value) : subject->GetCurFieldValue(name, value);
}

int CMapLayerBase::GetFieldText(ISubject* subject, CString name, CString& value)
{
    return IsNeighbourField(name) ? subject->GetCurNborFieldText(name, value) : subject->GetCurFieldText(name, value);
}
