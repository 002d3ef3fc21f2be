/*
 * Copies an analysis subject's records into flat arrays that can be looked up by stream row. Read
 * walks the subject from its first record, and the arrays stay as they are until the next Read or
 * Clear.
 */
#include "scanner/AnalysedRows.h"

#include "feedsource/log/LogStreamData.h"
#include "listenkit/ISubject.h"

bool AnalysedRows::Read(ISubject& analysis, const LogStreamData& columns)
{
    Clear();
    m_recordOfRow.assign(columns.RowCount(), -1);
    long lastRow = -1;
    analysis.MoveFirst();
    for (bool more = !analysis.IsEmpty(); more; more = !analysis.IsLastRecord() && analysis.MoveNext()) {
        Record record;
        record.messageId = analysis.GetScanMessageID();
        const long row = columns.RowOfMessage(record.messageId);
        if (row < 0)
            continue;
        // An equal row fails as well as a lower one, so a row never gets a second record.
        if (row <= lastRow) {
            Clear();
            return false;
        }
        lastRow = row;
        record.cellCount = analysis.GetCellCount();
        record.main = ScannedCell::Parse(analysis.GetMainCell());
        // The lists share one array: a record with first = 5 and three listed cells owns entries 5
        // to 7, and the next record starts at 8.
        record.first = static_cast<std::uint32_t>(m_cells.size());
        if (const std::vector<CString>* list = analysis.GetCellList()) {
            record.hasList = true;
            for (const CString& text : *list)
                m_cells.push_back(ScannedCell::Parse(text));
        }
        record.listed = static_cast<std::uint32_t>(m_cells.size()) - record.first;
        m_recordOfRow[static_cast<std::size_t>(row)] = static_cast<std::int32_t>(m_records.size());
        m_records.push_back(record);
    }
    return true;
}

void AnalysedRows::Clear()
{
    m_recordOfRow = {};
    m_records = {};
    m_cells = {};
}
