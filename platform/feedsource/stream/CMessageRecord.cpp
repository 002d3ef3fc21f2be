/*
 * Reads and writes one row of a stream by IE id, looking the column up on every call.
 */
#include "feedsource/stream/CMessageRecord.h"

#include "feedsource/stream/CDataStream.h"

int CMessageRecord::GetMessageID() const
{
    return m_stream->Data().MessageIds()[m_row];
}

int CMessageRecord::GetIEValue(int nIEID, float& fValue) const
{
    const LogColumn* column = m_stream->Data().ColumnById(nIEID);
    // On 0, fValue keeps what the caller had in it.
    if (!column || !column->IsNumeric() || !column->HasValue(m_row))
        return 0;
    fValue = static_cast<float>(column->Number(m_row));
    return 1;
}

void CMessageRecord::SetIEValue(int nIEID, float fValue)
{
    if (LogColumn* column = m_stream->ColumnForWriting(nIEID); column && column->IsNumeric())
        column->SetNumber(m_row, fValue);
}
