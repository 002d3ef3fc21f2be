/*
 * Serves the samples an analysis picked through a cursor of its own. The getters read the sample
 * under the cursor through Current and fall back to -1, an empty text, 0 or null when there is
 * none. Finding a sample by MessageID is a binary search, so the records handed to the constructor
 * must be in ascending order.
 */
#include "feedsource/analysis/CScanAnalysisSubject.h"

#include "feedsource/IDataStream.h"

#include <algorithm>

CScanAnalysisSubject::CScanAnalysisSubject(IDataStream& stream, int subjectType, int statKey,
                                           std::vector<ScanRecord> records)
    : m_stream(stream), m_subjectType(subjectType), m_statKey(statKey), m_records(std::move(records))
{}

void CScanAnalysisSubject::ClearData()
{
    m_records.clear();
    // The old position would point into records that are gone.
    m_cursor = RecordCursor();
}

int CScanAnalysisSubject::SelectRecord(int nKey, IObserver* pSender)
{
    const long row = RowOf(nKey);
    if (row >= 0) {
        m_cursor.SetHostRow(row);
        NotifyPosition(pSender);
    }
    // The stream's view is asked even when the message is not among the samples, so the host can
    // still move to it; the result is then 1 if the view has it.
    ISubject* view = m_stream.GetSubject(IDataStream::kStreamViewSubject);
    const int inStream = view ? view->SelectRecord(nKey, pSender) : 0;
    return row >= 0 || inStream ? 1 : 0;
}

int CScanAnalysisSubject::LocateRecord(int nKey)
{
    const long row = RowOf(nKey);
    if (row < 0)
        return 0;
    // Moves only this cursor: unlike SelectRecord, it notifies no observer and leaves the stream's
    // view alone.
    m_cursor.MoveTo(row);
    return 1;
}

int CScanAnalysisSubject::GetScanMessageID()
{
    const ScanRecord* record = Current();
    return record ? record->messageId : -1;
}

CString CScanAnalysisSubject::GetMainCell()
{
    const ScanRecord* record = Current();
    return record ? record->mainCell : CString();
}

int CScanAnalysisSubject::GetCellCount()
{
    const ScanRecord* record = Current();
    return record ? static_cast<int>(record->cells.size()) : 0;
}

const std::vector<CString>* CScanAnalysisSubject::GetCellList()
{
    const ScanRecord* record = Current();
    // The pointer leads into m_records, so it must not be used after ClearData.
    return record && !record->cells.empty() ? &record->cells : nullptr;
}

const ScanRecord* CScanAnalysisSubject::Current() const
{
    const long row = m_cursor.Current();
    return row < 0 || row >= static_cast<long>(m_records.size()) ? nullptr : &m_records[static_cast<size_t>(row)];
}

// Records are in stream order, so MessageIDs ascend.
long CScanAnalysisSubject::RowOf(int messageId) const
{
    // With MessageIDs 5, 9 and 14, asking for 9 gives row 1; asking for 10 lands on 14, which
    // differs, and gives -1.
    const auto found = std::lower_bound(m_records.begin(), m_records.end(), messageId,
                                        [](const ScanRecord& r, int id) { return r.messageId < id; });
    return found == m_records.end() || found->messageId != messageId ? -1 : found - m_records.begin();
}
