// The layer base's update road and how a subject's record becomes a feature.
#include "layers/CMapLayerBase.h"

#include "basekit/geo/GeoMath.h"
#include "layers/LayerManagerServices.h"
#include "layers/LoadProgress.h"
#include "layers/ViewAccess.h"
#include "listenkit/ISubject.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Ends a subject's iteration and a recordset's batch of records, whose files are written in the
// background: the layer draws at once. A write that fails is told when it has ended.
class BatchEnd {
public:
    BatchEnd(ISubject* subject, moLib::CMoRecordset& records) : m_subject(subject), m_records(records) {}
    BatchEnd(const BatchEnd&) = delete;
    BatchEnd& operator=(const BatchEnd&) = delete;
    ~BatchEnd()
    {
        m_subject->EndIteration();
        m_records.FlushInBackground();
    }

private:
    ISubject* m_subject;
    moLib::CMoRecordset& m_records;
};

}  // namespace

void CMapLayerBase::Update(ISubject* subject)
{
    LayerManagerServices& manager = ViewAccess::GetMapMgr(m_pView);
    manager.ClearLayerSelection(m_strLayerName);
    ClearLegendTables();
    m_nBusy = 1;
    std::optional<CString> failure;
    try {
        if (m_nLoadFlag == 1) {
            InitData(subject);
        }
        else {
            m_nLoadFlag = 1;
            BuildFeatureIndex();
            InitRender();
        }
    }
    catch (const CString& text) {
        failure = text;
    }
    // Planned again for every load: the IE table may change in between.
    m_fieldReads.Clear();
    m_nBusy = 0;
    // A reload's deletions whose batch never came are written now.
    if (const moLib::CMoMapLayer layer = GetMapLayer(); !layer.IsEmpty())
        layer.GetRecords().SetAutoFlush(TRUE);
    if (failure) {
        // The update is abandoned; what was loaded so far stays (and is written, when it can be).
        ReportWriteFailure();
        ShowError(*failure);
        return;
    }
    m_featureIndex.Seal();
    ViewAccess::UpdateLegend(m_pView, m_strLayerName);
    manager.ApplyLayerSetting(m_strLayerName);
    ExtendExtentToLayer();
    // Whatever the load wrote, in batches or record by record.
    ReportWriteFailure();
}

void CMapLayerBase::AddRecord(moLib::CMoRecordset& records, moLib::CMoFields& fields, ISubject* subject)
{
    static const CString longitude("Longitude");
    static const CString latitude("Latitude");
    double lon = 0.0;
    double lat = 0.0;
    if (!GetFieldDouble(subject, longitude, lon) || !GetFieldDouble(subject, latitude, lat))
        return;
    if (!IsNewUsablePosition(ViewAccess::GetScene(m_pView), lon, lat))
        return;
    AddPointRecord(records, fields, subject, lon, lat);
}

bool CMapLayerBase::IsUsablePosition(int scene, double lon, double lat)
{
    if (!std::isfinite(lon) || !std::isfinite(lat))
        return false;
    return (scene != 0 && scene != 2) || (IsValidLont(lon) && IsValidLati(lat));
}

bool CMapLayerBase::IsNewUsablePosition(char scene, double lon, double lat)
{
    return IsUsablePosition(scene, lon, lat) && !IsLastLocation(lon, lat);
}

std::pair<double, double> CMapLayerBase::PlacementShift() const
{
    return {MeterToLon(m_dOffsetX), MeterToLat(m_dOffsetY)};
}

std::pair<double, double> CMapLayerBase::PlacedPoint(double lon, double lat) const
{
    const auto [x, y] = PlacementShift();
    return {lon + x, lat + y};
}

void CMapLayerBase::AddPointRecord(moLib::CMoRecordset& records, moLib::CMoFields& fields, ISubject* subject,
                                   double lon, double lat)
{
    AddFeature(records, lon, lat, [&] {
        SetRecordFields(fields, m_tableDesc.GetFieldNames(), subject);
        AddPointShape(fields, subject, lon, lat);
    });
}

void CMapLayerBase::AddSubjectRecords(ISubject* subject, CProgressWnd* progress)
{
    const moLib::CMoMapLayer layer = GetMapLayer();
    if (layer.IsEmpty())
        return;
    moLib::CMoRecordset records = layer.GetRecords();
    moLib::CMoFields fields = records.GetFields();
    records.SetAutoFlush(FALSE);
    const long expected = ExpectedPoints(subject);
    records.Reserve(expected);
    m_featureIndex.Reserve(static_cast<std::size_t>(std::max(expected, 0L)));
    subject->BeginIteration();
    // However the loop ends, the iteration ends and what was added is written.
    const BatchEnd end(subject, records);
    // The table description does not change while the records are added.
    const FieldReadPlan::Hold plan(m_fieldReads, m_tableDesc.GetFieldNames());
    if (AddColumnRecords(records, fields, subject))
        return;
    subject->MoveFirst();
    std::optional<LoadProgress> steps;
    if (progress)
        steps.emplace(*progress);
    for (bool more = !subject->IsEmpty(); more; more = !subject->IsLastRecord() && subject->MoveNext()) {
        AddRecord(records, fields, subject);
        if (steps)
            steps->Step();
    }
}

long CMapLayerBase::ExpectedPoints(ISubject*)
{
    return 0;
}

void CMapLayerBase::SetRecordFields(moLib::CMoFields& fields, const std::vector<CString>& names, ISubject* subject)
{
    for (FieldReadPlan::Read& read : m_fieldReads.For(names, fields)) {
        if (read.text) {
            CString text;
            GetFieldText(subject, read.source, text);
            read.target.SetValue(text);
        }
        else {
            double value = -255.0;
            GetFieldDouble(subject, read.source, value);
            read.target.SetValue(value);
        }
    }
}

void CMapLayerBase::AddPointShape(moLib::CMoFields& fields, ISubject* subject, double lon, double lat)
{
    if (m_shapePoint.IsEmpty() && !m_shapePoint.CreateDispatch("MapObjects2.Point"))
        throw CString("创建点失败");
    const auto [x, y] = PlacedPoint(lon, lat);
    m_shapePoint.SetX(x);
    m_shapePoint.SetY(y);
    if (moLib::CMoField& shape = m_fieldReads.ShapeOf(fields); !shape.IsEmpty())
        shape.SetValue(m_shapePoint);
    m_featureIndex.Insert(subject->GetCurMessageID(), x, y);
}

int CMapLayerBase::GetFieldDouble(ISubject* subject, const CString& name, double& value)
{
    return m_neighbourFields.Covers(name) ? subject->GetCurNborFieldValue(name, value)
                                          : subject->GetCurFieldValue(name, value);
}

int CMapLayerBase::GetFieldText(ISubject* subject, const CString& name, CString& value)
{
    return m_neighbourFields.Covers(name) ? subject->GetCurNborFieldText(name, value)
                                          : subject->GetCurFieldText(name, value);
}
