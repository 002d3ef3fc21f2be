// The coverage layer base's selection and lines: the selected points' lines to their serving and
// neighbour cells, drawn after every redraw of the tracking layer, and the host's current record
// following a point selection.
#include "coverage/CCoverageLayer.h"

#include "layers/CLayerObserver.h"
#include "layers/LayerManagerServices.h"
#include "layers/SampleCell.h"
#include "layers/ViewAccess.h"
#include "listenkit/ISubject.h"
#include "network/ProtocolFieldNames.h"

int CCoverageLayer::DoSelect()
{
    return SelectSampleLines();
}

void CCoverageLayer::ShowCellLines()
{
    ShowSampleCellLines(m_bNborParamLabel);
}

int CCoverageLayer::LocateByMessageID(double, double)
{
    std::optional<int> messageId;
    if (!ReadPointSelection(messageId))
        return 0;
    // A point selection that yields no message id still returns 1, but the other selections and
    // the host's current record stay as they are.
    if (!messageId)
        return 1;
    ClearOtherSelections();
    if (ISubject* subject = m_pObserver->GetSubject())
        subject->SelectRecord(*messageId, m_pObserver.get());
    return 1;
}

void CCoverageLayer::BuildServingLines(int messageId, std::vector<CellLineRecord>& lines)
{
    MakeServingLines(messageId, lines);
}

void CCoverageLayer::BuildNeighbourLines(int messageId, std::vector<CellLineRecord>& lines)
{
    // Three neighbour fields give the indexes 0, 1 and 2; a count of 0 gives no lines. The cast
    // relies on BuildTableDesc clamping the count to zero or more.
    std::vector<int> indexes(static_cast<std::size_t>(m_nNborFieldCount));
    for (int i = 0; i < m_nNborFieldCount; ++i)
        indexes[static_cast<std::size_t>(i)] = i;
    MakeNeighbourLines(messageId, indexes, lines, 0);
}

void CCoverageLayer::MakeServingLines(int messageId, std::vector<CellLineRecord>& lines)
{
    // Cleared first, so that a sample without a serving line leaves the list empty instead of
    // holding an earlier sample's line.
    lines.clear();
    CString levelField;
    GetServLevelFieldName(GetProtocolType(), levelField);
    if (const std::optional<CellLineRecord> line = SampleServingLine(messageId, levelField))
        lines.push_back(*line);
}

void CCoverageLayer::MakeNeighbourLines(int messageId, const std::vector<int>& indexes,
                                        std::vector<CellLineRecord>& lines, int servingLabel)
{
    lines.clear();
    const int protocol = GetProtocolType();
    CString servingField;
    GetServLevelFieldName(protocol, servingField);
    VisitSampleOfKey(messageId, [&](ISubject* subject, const CellLineRecord& start) {
        for (const int index : indexes) {
            // Neighbours without a line are skipped, so a place in lines need not match the place
            // in indexes.
            std::optional<CellLineRecord> line = NeighbourCellLine(subject, protocol, index, start);
            if (!line)
                continue;
            // A non-zero servingLabel short-circuits the test below and keeps the serving field.
            // Otherwise the lookup puts the neighbour's own field here, and when it fails the name
            // is emptied, so that the serving level is not shown as the neighbour's.
            CString labelField = servingField;
            if (!servingLabel && !GetNborLevelFieldName(protocol, index, labelField))
                labelField.Empty();
            subject->GetNborText(labelField, line->strLabel);
            lines.push_back(*line);
        }
    });
}
