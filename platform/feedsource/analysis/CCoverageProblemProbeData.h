#pragma once
// The problem road segments of one coverage-problem category: which messages
// of the stream lie on which segment. Segments are numbered 1, 2, ... in route
// order.

#include <vector>

class IMessageCursor;

class CCoverageProblemProbeData {
public:
    explicit CCoverageProblemProbeData(int category) : m_category(category) {}

    int GetCategory() const { return m_category; }
    int GetSegmentCount() const { return m_segmentCount; }
    // The segment of the cursor's current message, 0 when it lies on none.
    int GetSegmentNo(const IMessageCursor* pCursor) const;
    int GetSegmentOfMessage(int messageId) const;
    // The MessageID of the first message (in MessageID order) on the segment; -1 when it has none.
    int GetFirstMessageOfSegment(int segment) const;

    // Starts the next segment; the messages added after it lie on it.
    void BeginSegment() { ++m_segmentCount; }
    void AddMessage(int messageId);

private:
    struct Placed {
        int messageId;
        int segment;
    };
    int m_category;
    int m_segmentCount = 0;
    std::vector<Placed> m_segmentOfMessage;  // by MessageID; messages come in route order

};
