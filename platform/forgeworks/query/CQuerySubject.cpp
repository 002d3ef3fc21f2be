/*
 * Serves rows kept in a QueryRows table through a cursor and by direct row number. SetRows
 * installs columns, table and the optional list of shown rows together and rebuilds the name
 * look-ups; the other methods rely on these agreeing. The cursor and the row numbers of callers
 * count shown rows, and TableRow turns them into table rows just before a value is read. Both ways
 * of reading end in ValueAt and TextAt, so they give the same answers. Reading by field name also
 * updates the column guesses, while FindColumn and the RowField readers change no state.
 */
#include "forgeworks/query/CQuerySubject.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {
std::string Lower(std::string_view text)
{
    std::string lower(text);
    // tolower is undefined for negative values other than EOF, so bytes above 127 must pass
    // through unsigned char.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// to_chars gives the shortest text that reads back as the same double, such as 121.5, whatever the
// locale. It writes no terminating zero, so the end comes from result.ptr; 32 bytes are enough for
// any double.
std::string FormatNumber(double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
}  // namespace

void CQuerySubject::SetRows(std::vector<Column> columns, std::vector<std::vector<SqlValue>> rows)
{
    // The names are copied out first because columns itself is moved on to the other SetRows.
    std::vector<std::string> names;
    for (const Column& column : columns)
        names.push_back(column.name);
    auto table = std::make_shared<QueryRows>(std::move(names));
    for (const std::vector<SqlValue>& row : rows)
        table->AppendRow(row);
    SetRows(std::move(columns), std::move(table));
}

void CQuerySubject::SetRows(std::vector<Column> columns, std::shared_ptr<const QueryRows> rows,
                            std::optional<std::vector<std::uint32_t>> shown)
{
    m_columns = std::move(columns);
    m_rows = std::move(rows);
    m_shown = std::move(shown);
    m_columnByName.clear();
    m_columnByLowerName.clear();
    // One slot for each column plus slot 0 for no previous column; guesses made for the old
    // columns must not survive, as they index m_columns.
    m_askedAfter.assign(m_columns.size() + 1, -1);
    m_lastAsked = -1;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        // emplace keeps the first entry, so of two columns with the same name the leftmost is
        // found.
        m_columnByName.emplace(m_columns[i].name, static_cast<int>(i));
        m_columnByLowerName.emplace(Lower(m_columns[i].name), static_cast<int>(i));
    }
    // -1 means no current row, and the field readers answer 0 for it.
    m_row = RowCount() == 0 ? -1 : 0;
}

size_t CQuerySubject::RowCount() const
{
    return m_shown ? m_shown->size() : m_rows ? m_rows->RowCount() : 0;
}

void CQuerySubject::ClearData()
{
    // The vector type is spelled out to select the overload that builds a table; a bare {} would
    // fit the shared_ptr as well.
    SetRows({}, std::vector<std::vector<SqlValue>>{});
}

int CQuerySubject::IsEmpty()
{
    return RowCount() == 0 ? 1 : 0;
}

void CQuerySubject::MoveFirst()
{
    m_row = RowCount() == 0 ? -1 : 0;
}

// A step beyond the end stops at the last row and still counts as a move: with 10 rows and the
// cursor on 7, a step of 5 goes to 9 and returns 1, and the next call returns 0.
int CQuerySubject::MoveNext(int nStep)
{
    const long last = static_cast<long>(RowCount()) - 1;
    if (m_row < 0 || m_row >= last || nStep <= 0)
        return 0;
    m_row = std::min(last, m_row + nStep);
    return 1;
}

int CQuerySubject::IsLastRecord()
{
    // An empty subject counts as being on its last record, so a loop that tests this ends.
    return (RowCount() == 0 || m_row == static_cast<long>(RowCount()) - 1) ? 1 : 0;
}

int CQuerySubject::GetRecordTotal()
{
    return static_cast<int>(RowCount());
}

// Slot m_lastAsked + 1 remembers which column followed the last one. With CI as column 0 and LAC
// as 1, a loop reading both fills slot 0 with 0, slot 1 with 1 and, on the second record, slot 2
// with 0; from then on each guess hits. The name is still compared, exactly, so a wrong guess or
// another spelling only costs a FindColumn. This writes mutable members, so reading by field name
// must not run on several threads at once.
int CQuerySubject::ColumnIndex(const CString& field) const
{
    int& guess = m_askedAfter[static_cast<size_t>(m_lastAsked + 1)];
    if (guess >= 0 && m_columns[static_cast<size_t>(guess)].name == field.str())
        return m_lastAsked = guess;
    const int index = FindColumn(field);
    // A miss keeps the old guess but sets m_lastAsked to -1, so the next ask uses slot 0.
    if (index >= 0)
        guess = index;
    return m_lastAsked = index;
}

int CQuerySubject::FindColumn(const CString& name) const
{
    // Most readers name a column as the table spells it: no lower-case copy for them.
    if (const auto exact = m_columnByName.find(name.str()); exact != m_columnByName.end())
        return exact->second;
    if (const auto it = m_columnByLowerName.find(Lower(name.str())); it != m_columnByLowerName.end())
        return it->second;
    return -1;
}

bool CQuerySubject::CurrentCell(const CString& field, size_t& row, int& column) const
{
    column = ColumnIndex(field);
    if (column < 0 || m_row < 0)
        return false;
    row = TableRow(static_cast<size_t>(m_row));
    return true;
}

int CQuerySubject::GetFieldValue(const CString& strField, double& dValue)
{
    size_t row = 0;
    int column = -1;
    return CurrentCell(strField, row, column) ? ValueAt(row, column, dValue) : 0;
}

int CQuerySubject::GetFieldText(const CString& strField, CString& strValue)
{
    size_t row = 0;
    int column = -1;
    return CurrentCell(strField, row, column) ? TextAt(row, column, strValue) : 0;
}

int CQuerySubject::RowFieldValue(std::size_t row, int column, double& value) const
{
    // row counts shown rows, so it is checked against RowCount before TableRow may index m_shown
    // with it.
    return column >= 0 && row < RowCount() ? ValueAt(TableRow(row), column, value) : 0;
}

int CQuerySubject::RowFieldText(std::size_t row, int column, CString& value) const
{
    return column >= 0 && row < RowCount() ? TextAt(TableRow(row), column, value) : 0;
}

int CQuerySubject::ValueAt(size_t row, int column, double& dValue) const
{
    const size_t c = static_cast<size_t>(column);
    switch (m_rows->KindAt(row, c)) {
    case QueryRows::Kind::Integer: dValue = static_cast<double>(m_rows->IntegerAt(row, c)); return 1;
    case QueryRows::Kind::Double: dValue = m_rows->DoubleAt(row, c); return 1;
    case QueryRows::Kind::Null:
        // NULL in a numeric column is a successful read of -255; in a text column nothing is read
        // and dValue keeps its value.
        if (!m_columns[c].numeric)
            return 0;
        dValue = -255.0;
        return 1;
    case QueryRows::Kind::Text: break;
    }
    const std::string_view text = m_rows->TextAt(row, c);
    double parsed = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The whole text must be a number: "12" reads as 12, while "12a" and an empty text fail and
    // leave dValue untouched.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return 0;
    dValue = parsed;
    return 1;
}

int CQuerySubject::TextAt(size_t row, int column, CString& strValue) const
{
    const size_t c = static_cast<size_t>(column);
    switch (m_rows->KindAt(row, c)) {
    case QueryRows::Kind::Integer: strValue = CString(std::to_string(m_rows->IntegerAt(row, c))); break;
    case QueryRows::Kind::Double: strValue = CString(FormatNumber(m_rows->DoubleAt(row, c))); break;
    case QueryRows::Kind::Text: strValue = CString(m_rows->TextAt(row, c)); break;
    case QueryRows::Kind::Null: strValue = m_columns[c].numeric ? CString("-255") : CString(); break;
    }
    return 1;
}

int CQuerySubject::GetFieldNames(int nMax, std::vector<CString>& vecNames)
{
    vecNames.clear();
    for (const Column& column : m_columns) {
        if (static_cast<int>(vecNames.size()) >= nMax)
            break;
        vecNames.emplace_back(column.name);
    }
    return static_cast<int>(vecNames.size());
}

int CQuerySubject::LocateBy(const char* field, int key)
{
    const int index = ColumnIndex(field);
    if (index < 0)
        return 0;
    const size_t column = static_cast<size_t>(index);
    // The scan covers shown rows only and compares only values stored as integers, so a text "12"
    // does not match 12. Without a match the cursor stays where it was.
    for (size_t row = 0; row < RowCount(); ++row) {
        const size_t at = TableRow(row);
        if (m_rows->KindAt(at, column) == QueryRows::Kind::Integer && m_rows->IntegerAt(at, column) == key) {
            m_row = static_cast<long>(row);
            return 1;
        }
    }
    return 0;
}

int CQuerySubject::LocateRecord(int nKey)
{
    const CString field = GetIndexField();
    return LocateBy(field.IsEmpty() ? "CellSynIndex" : field.GetString(), nKey);
}

int CQuerySubject::LocateCell(int nCellSynIndex)
{
    return LocateBy("CellSynIndex", nCellSynIndex);
}

int CQuerySubject::GetChangedCellIndex()
{
    double index = -1;
    // A NULL index in a numeric column comes back as -255, not -1, since ValueAt counts that as
    // read.
    return GetFieldValue("CellSynIndex", index) ? static_cast<int>(index) : -1;
}
