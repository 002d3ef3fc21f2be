#include "feedsource/analysis/CCoverageProblemProbeData.h"

#include "feedsource/IMessageCursor.h"

int CCoverageProblemProbeData::GetSegmentNo(const IMessageCursor* pCursor) const
{
    return pCursor ? GetSegmentOfMessage(pCursor->GetMessageID()) : 0;
}

int CCoverageProblemProbeData::GetSegmentOfMessage(int messageId) const
{
    const auto it = m_segmentOfMessage.find(messageId);
    return it == m_segmentOfMessage.end() ? 0 : it->second;
}
