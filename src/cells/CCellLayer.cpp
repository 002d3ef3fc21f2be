// The cell layer: construction, protocol, site radius and the update road's choice.
#include "cells/CCellLayer.h"

#include "basekit/project/CProject.h"
#include "cells/CellLayerNames.h"
#include "cells/CellPlacement.h"
#include "cells/CellRecordFields.h"
#include "layers/LayerManagerServices.h"
#include "layers/ViewAccess.h"
#include "listenkit/ISubject.h"
#include "mapctl/CMap1Ex.h"

namespace {

// The change kind of the cell-view producer's notice of an edited cell.
constexpr int kEditedCell = 1;

// The cell's placement as the layer's own feature holds it.
CellPlacement PlacementOf(const moLib::CMoFields& fields)
{
    // A column may hold a double or a long; a long 3 is read as 3.0. Any other kind of value gives
    // -255.0.
    const auto value = [&](const char* column) {
        const moLib::AttributeValue v = fields.Item(CellFieldName(column)).GetValue();
        if (const double* d = std::get_if<double>(&v))
            return *d;
        const long* l = std::get_if<long>(&v);
        return l ? static_cast<double>(*l) : -255.0;
    };
    // The values are matched by position, so this order has to stay that of CellPlacement's
    // members.
    return {value("Longitude"), value("Latitude"),   value("Azimuth"),
            value("BeamWidth"), value("CalCarrNum"), value("CalCarrIn")};
}

}  // namespace

CCellLayer::CCellLayer(CGeopane* view) : CMapLayerBase(view)
{
    m_strValueField.Empty();
    m_strSecondField.Empty();
    m_nRenderMode = 0;
}

CCellLayer::~CCellLayer() = default;

int CCellLayer::GetProtocolType()
{
    // 0 means not known yet, so the name is looked at again on each call until it yields a
    // protocol.
    if (m_nProtocol == 0)
        m_nProtocol = CellLayerProtocol(m_strLayerName);
    return m_nProtocol;
}

void CCellLayer::Update(ISubject* subject)
{
    // Both the change kind and the producer's name must match; the name may stand anywhere in the
    // subject's name.
    if (subject && subject->GetChangeKind() == kEditedCell && subject->GetName().Find("NetworkCellViewProducer") >= 0)
        OnNetworkCellViewUpdate(subject);
    else
        CMapLayerBase::Update(subject);
}

int CCellLayer::GetRecordDouble(ISubject* record, const CString& name, double& value)
{
    return record->GetFieldValue(name, value);
}

int CCellLayer::GetRecordString(ISubject* record, const CString& name, CString& value)
{
    return record->GetFieldText(name, value);
}

int CCellLayer::GetBSRadius()
{
    if (const CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(m_strLayerName))
        m_nBSRadius = static_cast<int>(setting->GetBSRadius());
    return m_nBSRadius;
}

// The checks leave their message in problem, and the first one found stops the later steps. The
// project's setting is written only after the sectors are, so a failure leaves the stored radius
// alone.
BOOL CCellLayer::SetBSRadius(int radius)
{
    CString problem;
    if (radius < 1)
        problem.Format("基站半径 %d 米无效，请输入大于 0 的整数！", radius);
    const moLib::CMoMapLayer layer = GetMapLayer();
    moLib::CMoRecordset records = layer.IsEmpty() ? moLib::CMoRecordset() : layer.GetRecords();
    // Only sectors are reshaped: a layer of other features cannot take a radius.
    if (problem.IsEmpty() &&
        (records.IsEmpty() || !records.GetUpdatable() || layer.GetShapeType() != moLib::moShapeTypePolygon))
        problem = "小区图层\"" + m_strLayerName + "\"不能修改，基站半径未改变";
    const int previous = m_nBSRadius;
    // ReshapeAllCells takes the radius from the member, so it is set before the call and put back
    // on failure.
    m_nBSRadius = radius;
    if (problem.IsEmpty() && !ReshapeAllCells(records)) {
        // The reason is read before the second ReshapeAllCells, which works on the same records.
        problem = "小区图层\"" + m_strLayerName + "\"的文件写入失败，基站半径未改变：\n" + WriteFailureReason(records);
        // The features in memory go back with the radius; the files were never replaced.
        m_nBSRadius = previous;
        ReshapeAllCells(records);
        (void)records.TakeUntoldFailure();  // told by this message
    }
    if (!problem.IsEmpty()) {
        m_nBSRadius = previous;
        ShowError(problem);
        return FALSE;
    }
    if (CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(m_strLayerName))
        setting->SetBSRadius(radius);
    // The lines end at the sectors' centres, which move with the radius, so those already drawn no
    // longer fit.
    ViewAccess::GetMapMgr(m_pView).RemoveAllLineCell();
    ViewAccess::GetMapPtr(m_pView)->Refresh();
    return TRUE;
}

BOOL CCellLayer::ReshapeAllCells(moLib::CMoRecordset records)
{
    // The fields are fetched once and give the values of whichever record the loop stands on.
    moLib::CMoFields fields = records.GetFields();
    records.SetAutoFlush(FALSE);
    for (records.MoveFirst(); !records.GetEOF(); records.MoveNext()) {
        const CellPlacement cell = PlacementOf(fields);
        // A cell with an unusable placement keeps the shape it has.
        if (CheckCellPlacement(cell) != CellPlacementProblem::None)
            continue;
        // WriteSectorShape takes no azimuth or carrier arguments; it reads them from the members
        // set here, so this must come first for each cell.
        KeepPlacement(cell);
        records.Edit();
        WriteSectorShape(fields, cell.longitude, cell.latitude, cell.beamWidth);
        records.Update();
    }
    records.SetAutoFlush(TRUE);
    return records.StopEditing();
}
