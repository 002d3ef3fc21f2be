// The event layer's lines: from selected event points to their serving and neighbour cells, and
// the network-wide line records of its points.
#include "drivetest/CEventLayer.h"

#include "basekit/config/CSystemConfig.h"
#include "network/ProtocolFieldNames.h"
#include "network/NetworkFields.h"
#include "drivetest/SampleCell.h"
#include "layers/CLayerObserver.h"
#include "layers/LoadProgress.h"
#include "listenkit/ISubject.h"
#include "layers/LayerManagerServices.h"
#include "layers/ViewAccess.h"

int CEventLayer::DoSelect()
{
    int selectMode = -1;
    const LPDISPATCH selection = ViewAccess::GetMapMgr(m_pView).GetSelectedRecords(m_strLayerName, &selectMode);
    if (!selection)
        return 0;
    for (const int messageId : MessageIdsOfSelection(selection, selectMode)) {
        GetServingLines(messageId, m_vecServingLines);
        GetNeighbourLines(messageId, m_vecNeighbourLines);
    }
    return 1;
}

void CEventLayer::ShowCellLines()
{
    if (!ViewAccess::GetMapMgr(m_pView).IsCellLayerVisible(GetProtocolType()) || !SelectIfSelectable())
        return;
    if (g_systemConfig.GetLineToCell())
        DrawServingLines();
    if (g_systemConfig.GetLineToAdjCell())
        DrawNeighbourLines(0);
}

void CEventLayer::BuildServingLines(int key, std::vector<CellLineRecord>& lines)
{
    lines.clear();
    const std::optional<std::size_t> place = m_featureIndex.Find(key);
    ISubject* subject = m_pObserver->GetSubject();
    if (!place || !subject)
        return;
    CellLineRecord line;
    line.dFromX = m_featureIndex.At(*place).x;
    line.dFromY = m_featureIndex.At(*place).y;
    const SampleIteration iteration(subject, key);
    SampleCell sample = SampleCell::Read(subject, subject->GetRecordProtocol());
    line.nFirstFlag = sample.ChooseServingCell();
    const moLib::CMoPoint cell = ViewAccess::GetMapMgr(m_pView).FindCellShape(sample.lac, sample.ci);
    if (cell.IsEmpty())
        return;
    line.dToX = cell.GetX();
    line.dToY = cell.GetY();
    line.dLength = DistanceToCell(sample.protocol, line, sample.ci, sample.lac);
    lines.push_back(line);
}

void CEventLayer::BuildNeighbourLines(int key, std::vector<CellLineRecord>& lines)
{
    lines.clear();
    const std::optional<std::size_t> place = m_featureIndex.Find(key);
    ISubject* subject = m_pObserver->GetSubject();
    if (!place || !subject)
        return;
    const SampleIteration iteration(subject, key);
    const int protocol = subject->GetRecordProtocol();
    if (CMapLayerBase::GetProtocolType() == DOUBLEPROTOCOL)
        m_nNborFieldCount = DualStreamRecordFields(protocol).neighbourBlock;
    for (int i = 0; i < m_nNborFieldCount; ++i) {
        const std::optional<NeighbourCell> neighbour = NeighbourCell::Find(subject, protocol, i, ViewAccess::GetMapMgr(m_pView));
        if (!neighbour)
            continue;
        CellLineRecord line;
        line.dFromX = m_featureIndex.At(*place).x;
        line.dFromY = m_featureIndex.At(*place).y;
        line.dToX = neighbour->point.GetX();
        line.dToY = neighbour->point.GetY();
        line.dLength = DistanceToCell(protocol, line, neighbour->ci, neighbour->lac);
        lines.push_back(line);
    }
}

void CEventLayer::BuildFullNetLines(std::vector<NetLineRecord>& lines)
{
    ISubject* subject = m_pObserver->GetSubject();
    if (!subject)
        return;
    const struct_LineSetting setting = g_systemConfig.GetLineInfo();
    // The stream's own protocol: a dual-protocol stream's records each keep theirs, whatever
    // record is selected.
    const int streamProtocol = CMapLayerBase::GetProtocolType();
    CProgressWnd progress(FALSE);
    progress.GoModal("正在生成全网拉线数据...", 0);
    progress.SetText("正在生成全网拉线数据...");
    const std::size_t count = m_featureIndex.GetCount();
    progress.SetRange(0, static_cast<int>(count), 1);
    LayerManagerServices& manager = ViewAccess::GetMapMgr(m_pView);
    LoadProgress steps(progress);
    const SampleIteration iteration(subject);
    // Every event point with a level gives its own line: events are few, and each one matters.
    for (std::size_t place = 0; place < count; ++place) {
        const FeatureIndex::Entry& entry = m_featureIndex.At(place);
        if (!subject->LocateRecord(entry.id))
            continue;
        const int protocol = streamProtocol == DOUBLEPROTOCOL ? subject->GetRecordProtocol() : streamProtocol;
        CString levelField;
        GetServLevelFieldName(protocol, levelField);
        const std::optional<double> level = ServingLevelOf(subject, protocol, levelField);
        if (!level)
            continue;
        SampleCell sample = SampleCell::Read(subject, protocol);
        if (!sample.ChooseNetLineCell(setting))
            continue;
        const moLib::CMoPoint cell = manager.FindCellShape(sample.lac, sample.ci);
        steps.Step();
        if (cell.IsEmpty())
            continue;
        lines.push_back(NetLineTo(static_cast<int>(*level), entry.x, entry.y, cell.GetX(), cell.GetY()));
    }
}
