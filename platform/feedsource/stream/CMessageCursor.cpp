/*
 * Walks a stream's messages by a single row index and reads the columns of that row as text.
 * MoveFirst or a successful MoveToMessage sets the row, MoveNext advances from it, and the text
 * getters find a column and pass it to TextOf. The row count is asked afresh on each call.
 */
#include "feedsource/stream/CMessageCursor.h"

#include "feedsource/stream/CDataStream.h"

#include <algorithm>

void CMessageCursor::MoveFirst()
{
    m_row = m_stream.Data().RowCount() == 0 ? -1 : 0;
}

int CMessageCursor::MoveNext(int nStep)
{
    const long last = static_cast<long>(m_stream.Data().RowCount()) - 1;
    // Without a current row, on the last one, or for a step below 1 nothing moves.
    if (m_row < 0 || m_row >= last || nStep <= 0)
        return 0;
    // A long step stops at the end: with 10 rows, step 5 from row 7 lands on 9 and still answers
    // 1.
    m_row = std::min(last, m_row + nStep);
    return 1;
}

int CMessageCursor::IsLastMessage() const
{
    const long rows = static_cast<long>(m_stream.Data().RowCount());
    return (rows == 0 || m_row == rows - 1) ? 1 : 0;
}

int CMessageCursor::IsEmpty() const
{
    return m_stream.Data().RowCount() == 0 ? 1 : 0;
}

int CMessageCursor::MoveToMessage(int nMessageID)
{
    const long row = m_stream.Data().RowOfMessage(nMessageID);
    // An unknown id keeps the current row.
    if (row < 0)
        return 0;
    m_row = row;
    return 1;
}

int CMessageCursor::GetMessageID() const
{
    return m_row < 0 ? -1 : m_stream.Data().MessageIds()[static_cast<size_t>(m_row)];
}

CString CMessageCursor::TextOf(const LogColumn* column) const
{
    if (!column || m_row < 0)
        return {};
    return CString(column->Format(static_cast<size_t>(m_row)));
}

CString CMessageCursor::GetIEText(int nIEID) const
{
    return TextOf(m_stream.Data().ColumnById(nIEID));
}

CString CMessageCursor::GetIEString(int nIEID) const
{
    const CString text = GetIEText(nIEID);
    return text.IsEmpty() ? CString("-255") : text;
}

CString CMessageCursor::GetFieldText(const CString& strField) const
{
    return TextOf(m_stream.Data().ColumnByName(strField.str()));
}

CString CMessageCursor::GetParamText(const CString& strParam) const
{
    return GetFieldText(strParam);
}
