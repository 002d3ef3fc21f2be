// The event layer's lines: from selected event points to their serving and neighbour cells, and
// the network-wide line records of its points.
#include "drivetest/CEventLayer.h"

#include "basekit/config/CSystemConfig.h"
#include "layers/CLayerObserver.h"
#include "layers/LayerManagerServices.h"
#include "layers/LoadProgress.h"
#include "layers/SampleCell.h"
#include "layers/ViewAccess.h"
#include "listenkit/ISubject.h"
#include "network/NetworkFields.h"
#include "network/ProtocolFieldNames.h"

int CEventLayer::DoSelect()
{
    return SelectSampleLines();
}

void CEventLayer::ShowCellLines()
{
    ShowSampleCellLines(0);
}

// Yields at most one line. The list is emptied first, so a key without a sample or a sample
// without a serving cell line gives an empty result. The cell is read with the record's own
// protocol, not the layer's.
void CEventLayer::BuildServingLines(int key, std::vector<CellLineRecord>& lines)
{
    lines.clear();
    VisitSampleOfKey(key, [&](ISubject* subject, const CellLineRecord& start) {
        if (const std::optional<CellLineRecord> line =
                ServingCellLine(SampleCell::Read(subject, subject->GetRecordProtocol()), start))
            lines.push_back(*line);
    });
}

// Tries the numbered neighbours from 0 up to the field count and keeps those that give a line, so
// the result can be shorter than the count.
void CEventLayer::BuildNeighbourLines(int key, std::vector<CellLineRecord>& lines)
{
    lines.clear();
    VisitSampleOfKey(key, [&](ISubject* subject, const CellLineRecord& start) {
        const int protocol = subject->GetRecordProtocol();
        // The base version is called on purpose: the override may answer with the selected
        // record's protocol and hide that the stream is dual. On such a stream the count depends
        // on the record, so the member is set anew here before the loop uses it.
        if (CMapLayerBase::GetProtocolType() == DOUBLEPROTOCOL)
            m_nNborFieldCount = DualStreamRecordFields(protocol).neighbourBlock;
        for (int i = 0; i < m_nNborFieldCount; ++i) {
            if (const std::optional<CellLineRecord> line = NeighbourCellLine(subject, protocol, i, start))
                lines.push_back(*line);
        }
    });
}

// Walks the feature index rather than the subject's records, so only records that became points
// are considered. Each is located in the subject to read its level and cell, while the start of
// its line comes from the index entry.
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
        // An empty optional means there is no level; a level of 0 is still a value and passes.
        if (!level)
            continue;
        SampleCell sample = SampleCell::Read(subject, protocol);
        // The cell must be chosen before the shape is looked up, since lac and ci are taken from
        // the sample after this call.
        if (!sample.ChooseNetLineCell(setting))
            continue;
        const moLib::CMoPoint cell = manager.FindCellShape(sample.lac, sample.ci);
        steps.Step();
        if (cell.IsEmpty())
            continue;
        // The cast drops the fraction towards zero, so a level of -85.6 is stored as -85.
        lines.push_back(NetLineTo(static_cast<int>(*level), entry.x, entry.y, cell.GetX(), cell.GetY()));
    }
}
