/*
 * Keeps one entry per message in a vector sorted by MessageID, each carrying the segment count at
 * the time it was added. BeginSegment therefore has to run before the first AddMessage: a message
 * added earlier gets segment 0, which the lookups also answer for a message that is not there.
 */
#include "feedsource/analysis/CCoverageProblemProbeData.h"

#include "feedsource/IMessageCursor.h"

#include <algorithm>

int CCoverageProblemProbeData::GetSegmentNo(const IMessageCursor* pCursor) const
{
    return pCursor ? GetSegmentOfMessage(pCursor->GetMessageID()) : 0;
}

namespace {
template <class Placed>
auto PlaceOf(Placed& placed, int messageId)
{
    return std::lower_bound(placed.begin(), placed.end(), messageId,
                            [](const auto& entry, int id) { return entry.messageId < id; });
}
}  // namespace

int CCoverageProblemProbeData::GetSegmentOfMessage(int messageId) const
{
    const auto it = PlaceOf(m_segmentOfMessage, messageId);
    return it == m_segmentOfMessage.end() || it->messageId != messageId ? 0 : it->segment;
}

int CCoverageProblemProbeData::GetFirstMessageOfSegment(int segment) const
{
    // The vector is sorted by message, not by segment, so this is a linear scan; the first hit has
    // the lowest MessageID.
    const auto it = std::find_if(m_segmentOfMessage.begin(), m_segmentOfMessage.end(),
                                 [segment](const Placed& placed) { return placed.segment == segment; });
    return it == m_segmentOfMessage.end() ? -1 : it->messageId;
}

void CCoverageProblemProbeData::AddMessage(int messageId)
{
    if (m_segmentOfMessage.empty() || m_segmentOfMessage.back().messageId < messageId) {
        m_segmentOfMessage.push_back({messageId, m_segmentCount});
        return;
    }
    // Out of route order: the message keeps the segment added last, as a lookup table would.
    const auto it = PlaceOf(m_segmentOfMessage, messageId);
    // With 10 and 20 on segment 1 and segment 2 begun, adding 10 changes its segment to 2, while
    // adding 15 inserts it between them.
    if (it != m_segmentOfMessage.end() && it->messageId == messageId)
        it->segment = m_segmentCount;
    else
        m_segmentOfMessage.insert(it, {messageId, m_segmentCount});
}
