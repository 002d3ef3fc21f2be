/*
 * Presents one stream's rows as records and answers reads for the row that RecordCursor holds as
 * current. A successful move sets the cursor and rewinds the lookup cache, so that the learned
 * order of field names lines up with the start of a record. Reads by name go through m_lookup and
 * reads by IE id through the hashed m_idColumns; both forget their columns once the stream's
 * generation has changed. A reader without a value returns 0 and, except for ReadValueByID, leaves
 * the output untouched.
 */
#include "feedsource/stream/CStreamViewSubject.h"

#include <cstdint>

#include "feedsource/stream/CDataStream.h"
#include "feedsource/stream/EventList.h"

#include <cmath>

namespace {
constexpr int kFirstEventSlot = 20;
constexpr int kLastEventSlot = 29;

// Internal linkage lets these be inlined into every reader.
int ReadNumber(const LogColumn* column, long row, double& value)
{
    if (!column || row < 0)
        return 0;
    const double number = column->Number(static_cast<size_t>(row));  // NaN when missing or text
    if (std::isnan(number))
        return 0;
    value = number;
    return 1;
}

int ReadText(const LogColumn* column, long row, CString& text)
{
    if (!column || row < 0 || !column->HasValue(static_cast<size_t>(row)))
        return 0;
    text = CString(column->Format(static_cast<size_t>(row)));
    return 1;
}
}  // namespace

CStreamViewSubject::CStreamViewSubject(CDataStream& stream, bool offersColumns)
    : m_stream(stream), m_data(stream.Data()), m_offersColumns(offersColumns)
{}

IDataStream* CStreamViewSubject::GetDataStream() const
{
    return &m_stream;
}

CString CStreamViewSubject::GetName() const
{
    const CString name = ISubject::GetName();
    // A name set on the subject itself wins over the stream's.
    return name.IsEmpty() ? m_stream.GetName() : name;
}

int CStreamViewSubject::SelectRecord(int nKey, IObserver* pSender)
{
    const long row = m_data.RowOfMessage(nKey);
    if (row < 0)
        return 0;
    // During an iteration only the host's row changes: the readers stay on the iterated row, and
    // the next BeginIteration starts from the new one.
    m_cursor.SetHostRow(row);
    m_lookup.NextRecord();
    // Comes last, so that whoever reacts finds the row and the lookup order already set.
    NotifyPosition(pSender);
    return 1;
}

int CStreamViewSubject::IsEmpty()
{
    return m_data.RowCount() == 0 ? 1 : 0;
}

// Every move of the readers' record starts the lookups' order over.
void CStreamViewSubject::BeginIteration()
{
    m_cursor.BeginIteration();
    m_lookup.NextRecord();
}

void CStreamViewSubject::EndIteration()
{
    m_cursor.EndIteration();
    m_lookup.NextRecord();
}

void CStreamViewSubject::MoveFirst()
{
    m_cursor.MoveFirst(m_data.RowCount());
    m_lookup.NextRecord();
}

int CStreamViewSubject::MoveNext(int nStep)
{
    // Rewinding is harmless when the cursor then stays put: the expected slot is only a guess,
    // which is checked against the name before use.
    m_lookup.NextRecord();
    return m_cursor.MoveNext(nStep, m_data.RowCount());
}
int CStreamViewSubject::IsLastRecord()
{
    return m_cursor.IsLast(m_data.RowCount());
}

int CStreamViewSubject::GetRecordTotal()
{
    return static_cast<int>(m_data.RowCount());
}

int CStreamViewSubject::LocateRecord(int nKey)
{
    const long row = m_data.RowOfMessage(nKey);
    if (row < 0)
        return 0;
    // Unlike SelectRecord, this moves the running iteration when there is one, and notifies
    // nobody.
    m_cursor.MoveTo(row);
    m_lookup.NextRecord();
    return 1;
}

int CStreamViewSubject::GetCurMessageID()
{
    const long row = CurrentRow();
    return row < 0 ? -1 : m_data.MessageIds()[static_cast<size_t>(row)];
}

// The hit path calls nothing, so that it saves no registers; a miss continues out of line.
int CStreamViewSubject::GetIEValue(const CString& strField, double& dValue)
{
    if (const ColumnLookupCache::Entry* entry = m_lookup.FindQuickly(m_data, strField.str())) [[likely]]
        return entry->ReadNumber(CurrentRow(), dValue);
    // A miss has not advanced the order, so FindSlowly records the slot it finds at this same
    // place.
    return ReadNumberSlowly(strField, dValue);
}

int CStreamViewSubject::ReadNumberSlowly(const CString& strField, double& dValue)
{
    return m_lookup.FindSlowly(m_data, strField.str()).ReadNumber(CurrentRow(), dValue);
}

int CStreamViewSubject::GetIEText(const CString& strField, CString& strValue)
{
    return ReadText(m_lookup.Find(m_data, strField.str()), CurrentRow(), strValue);
}

// Serving and numbered neighbour fields are columns alike.
int CStreamViewSubject::GetNborValue(const CString& strField, double& dValue)
{
    return GetIEValue(strField, dValue);
}

int CStreamViewSubject::GetNborText(const CString& strField, CString& strValue)
{
    return GetIEText(strField, strValue);
}

const LogColumn* CStreamViewSubject::ColumnOfId(int nIEID)
{
    // Remembered answers, including "no column", may be outdated once the generation differs, so
    // the whole table is emptied before the search.
    if (m_idColumnsGeneration != m_data.Generation()) {
        m_idColumns.fill(IdColumn{});
        m_idColumnsGeneration = m_data.Generation();
    }
    // Open addressing: the ids of a stream's neighbour blocks are spaced evenly, which a plain
    // modulo would fold onto each other.
    std::size_t slot = (static_cast<std::uint32_t>(nIEID) * 0x9E3779B1u) >> 24;
    for (std::size_t probe = 0; probe < m_idColumns.size(); ++probe, slot = (slot + 1) % m_idColumns.size()) {
        IdColumn& entry = m_idColumns[slot];
        if (entry.known && entry.id == nIEID)
            return entry.column;
        // Entries are never removed singly, so a free slot proves that the id is not stored
        // further on. A null column is stored too, which spares repeated searches for an id the
        // stream lacks.
        if (!entry.known) {
            entry = {nIEID, m_data.ColumnById(nIEID), true};
            return entry.column;
        }
    }
    // All 256 slots belong to other ids: the stream answers directly and nothing is remembered.
    return m_data.ColumnById(nIEID);
}

int CStreamViewSubject::GetValueByID(int nIEID, double& dValue)
{
    return ReadNumber(ColumnOfId(nIEID), CurrentRow(), dValue);
}

int CStreamViewSubject::GetIEValueByID(int nIEID, double& dValue)
{
    return GetValueByID(nIEID, dValue);
}

int CStreamViewSubject::ReadValueByID(int nIEID, double& dValue)
{
    if (GetValueByID(nIEID, dValue))
        return 1;
    dValue = -255.0;
    return 0;
}

int CStreamViewSubject::GetEventName(int nIndex, CString& strName)
{
    const long row = CurrentRow();
    const LogColumn* events = m_data.ColumnByName(EventList::kColumn);
    if (row < 0 || !events)
        return 0;
    const std::string_view text = events->Text(static_cast<size_t>(row));
    if (nIndex >= kFirstEventSlot && nIndex <= kLastEventSlot) {
        // Index 20 asks for the record's first event, 22 for the third.
        const std::string_view name = EventList::At(text, static_cast<size_t>(nIndex - kFirstEventSlot));
        if (name.empty())
            return 0;
        strName = CString(name);
        return 1;
    }
    const std::string_view name = EventList::WithId(text, nIndex, m_stream.EventIds());
    if (name.empty())
        return 0;
    strName = CString(name);
    return 1;
}

int CStreamViewSubject::GetRecordProtocol()
{
    double code = 0;
    // The record's own number comes first; the stream's code serves when the column, the row or
    // the number is missing.
    if (ReadNumber(m_data.ColumnByName("Protocol"), CurrentRow(), code))
        return static_cast<int>(code);
    return m_stream.ProtocolCode();
}
