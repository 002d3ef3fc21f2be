/*
 * Holds a query result column by column, each in a compact store chosen from the values it has
 * met. Rows come in from a statement through Read, one at a time through AppendRow, or as whole
 * tables through Joined, and all end in the append methods of Column. A column changes to a wider
 * store when a value does not fit, without changing the kind or value of earlier rows. Readers ask
 * KindAt first and then call the getter of that kind. All columns must have the same length, equal
 * to the table's m_rows.
 */
#include "forgeworks/query/QueryRows.h"

#include "basekit/db/SqliteStatement.h"

#include <limits>
#include <span>

// One column's values. It starts in Nulls, moves to a typed store on the first value that is not
// NULL, and from there to Int64 or Mixed when a value does not fit. Appending never narrows a
// store, so a column's rows are moved at most three times: Nulls, Int32, Int64, Mixed.
class QueryRows::Column {
public:
    void Append(const SqlValue& value)
    {
        const Kind kind = KindOf(value);
        // NULL never forces a wider store: the typed ones mark it in m_nulls, Nulls just counts it
        // and Mixed keeps it as a value.
        if (m_store != Store::Mixed && kind != Kind::Null && !Holds(kind, value))
            Widen(kind, value);
        const bool null = kind == Kind::Null;
        // Must run before m_rows grows, as NoteNull takes the current count as the row's bit
        // position.
        if (m_store != Store::Nulls && m_store != Store::Mixed)
            NoteNull(null);
        switch (m_store) {
        case Store::Nulls: break;
        case Store::Int32:
            // A NULL still takes a slot, filled with 0, so that the row number stays the index
            // into the store.
            m_int32.push_back(null ? 0 : static_cast<std::int32_t>(std::get<std::int64_t>(value)));
            break;
        case Store::Int64: m_int64.push_back(null ? 0 : std::get<std::int64_t>(value)); break;
        case Store::Double: m_doubles.push_back(null ? 0.0 : std::get<double>(value)); break;
        case Store::Text:
            if (!null)
                m_blob += std::get<std::string>(value);
            // A NULL text repeats the previous end. "ab", NULL, "c" give the blob "abc" and the
            // ends 2, 2, 3, so row 2 is the one byte from 2 to 3.
            m_textEnds.push_back(static_cast<std::uint32_t>(m_blob.size()));
            break;
        case Store::Mixed: m_mixed.push_back(value); break;
        }
        ++m_rows;
    }

    // As Append of the value, without making a SqlValue where the store keeps the value as it is.
    void AppendInteger(std::int64_t value)
    {
        // A value that does not fit, or a column in another store, goes to Append, which widens
        // and counts the row itself; hence the return before ++m_rows.
        if (m_store == Store::Int32 && FitsInt32(value)) {
            NoteNull(false);
            m_int32.push_back(static_cast<std::int32_t>(value));
        }
        else if (m_store == Store::Int64) {
            NoteNull(false);
            m_int64.push_back(value);
        }
        else
            return Append(value);
        ++m_rows;
    }
    void AppendDouble(double value)
    {
        if (m_store != Store::Double)
            return Append(value);
        NoteNull(false);
        m_doubles.push_back(value);
        ++m_rows;
    }
    void AppendText(std::string_view value)
    {
        // Ends are 32-bit offsets, so a text that would take the blob past 4294967295 bytes goes
        // through Append, which moves the column to Mixed.
        if (m_store != Store::Text || m_blob.size() + value.size() > std::numeric_limits<std::uint32_t>::max())
            return Append(std::string(value));
        NoteNull(false);
        m_blob += value;
        m_textEnds.push_back(static_cast<std::uint32_t>(m_blob.size()));
        ++m_rows;
    }

    Kind KindAt(size_t row) const
    {
        switch (m_store) {
        case Store::Nulls: return Kind::Null;
        case Store::Mixed: return KindOf(m_mixed[row]);
        default: break;
        }
        // Row 70 is bit 6 of word 1. Only typed stores get here, since the other two keep no bits.
        if ((m_nulls[row / 64] >> (row % 64)) & 1)
            return Kind::Null;
        return m_store == Store::Double ? Kind::Double : m_store == Store::Text ? Kind::Text : Kind::Integer;
    }

    // Valid only where KindAt gives Integer: a NULL in an integer store would read as its filler
    // 0, and a Mixed value of another kind makes std::get throw.
    std::int64_t IntegerAt(size_t row) const
    {
        return m_store == Store::Int32   ? m_int32[row]
               : m_store == Store::Int64 ? m_int64[row]
                                         : std::get<std::int64_t>(m_mixed[row]);
    }
    double DoubleAt(size_t row) const
    {
        return m_store == Store::Double ? m_doubles[row] : std::get<double>(m_mixed[row]);
    }
    // The view points into the blob or the stored string, so it holds only until the column is
    // changed or destroyed.
    std::string_view TextAt(size_t row) const
    {
        if (m_store == Store::Mixed)
            return std::get<std::string>(m_mixed[row]);
        const size_t begin = row == 0 ? 0 : m_textEnds[row - 1];
        return std::string_view(m_blob).substr(begin, m_textEnds[row] - begin);
    }

    // The rows of others appended, as Append of each of their values would: a store as this
    // one's is copied whole, with room made once for all of them.
    void AppendColumns(std::span<const Column* const> others)
    {
        std::size_t rows = m_rows;
        std::size_t blob = m_blob.size();
        for (const Column* other : others) {
            rows += other->m_rows;
            blob += other->m_blob.size();
        }
        // One word for every 64 rows begun: 65 rows need (65 + 63) / 64 = 2 words.
        m_nulls.reserve((rows + 63) / 64);
        switch (m_store) {
        case Store::Int32: m_int32.reserve(rows); break;
        case Store::Int64: m_int64.reserve(rows); break;
        case Store::Double: m_doubles.reserve(rows); break;
        case Store::Text:
            m_textEnds.reserve(rows);
            m_blob.reserve(blob);
            break;
        case Store::Mixed: m_mixed.reserve(rows); break;
        case Store::Nulls: break;
        }
        for (const Column* other : others)
            AppendColumn(*other);
    }

    // Gives back the room kept for rows to come.
    void Fit()
    {
        m_nulls.shrink_to_fit();
        m_int32.shrink_to_fit();
        m_int64.shrink_to_fit();
        m_doubles.shrink_to_fit();
        m_textEnds.shrink_to_fit();
        m_blob.shrink_to_fit();
        m_mixed.shrink_to_fit();
    }

    // Rebuilds the value in its own kind, with text copied, so Widen and AppendColumn can pass it
    // to Append whatever the store.
    SqlValue ValueAt(size_t row) const
    {
        switch (KindAt(row)) {
        case Kind::Integer: return IntegerAt(row);
        case Kind::Double: return DoubleAt(row);
        case Kind::Text: return std::string(TextAt(row));
        case Kind::Null: break;
        }
        return std::monostate{};
    }

private:
    enum class Store { Nulls, Int32, Int64, Double, Text, Mixed };

    static Kind KindOf(const SqlValue& value)
    {
        return std::holds_alternative<std::int64_t>(value)  ? Kind::Integer
               : std::holds_alternative<double>(value)      ? Kind::Double
               : std::holds_alternative<std::string>(value) ? Kind::Text
                                                            : Kind::Null;
    }

    // Takes one of three ways: an empty column copies the other whole, equal stores are joined in
    // bulk, and anything else goes value by value through Append, which widens as needed.
    void AppendColumn(const Column& other)
    {
        const bool typed = m_store != Store::Nulls && m_store != Store::Mixed;
        // Two Text stores count as the same only if the joined blob still fits 32-bit ends.
        const bool same = other.m_store == m_store &&
                          (m_store != Store::Text ||
                           m_blob.size() + other.m_blob.size() <= std::numeric_limits<std::uint32_t>::max());
        if (!same || m_rows == 0) {
            // An all-NULL column is not copied here but appended row by row, which only counts the
            // rows.
            if (m_rows == 0 && other.m_store != Store::Nulls) {
                *this = other;
                return;
            }
            for (size_t row = 0; row < other.m_rows; ++row)
                Append(other.ValueAt(row));
            return;
        }
        if (typed) {
            for (size_t row = 0; row < other.m_rows; ++row) {
                // The bits are added singly because this column's rows need not end on a 64-row
                // boundary. NoteNull places a bit by m_rows, so the count runs along here and is
                // set back below, leaving one addition at the end for every store.
                NoteNull((other.m_nulls[row / 64] >> (row % 64)) & 1);
                ++m_rows;
            }
            m_rows -= other.m_rows;
        }
        switch (m_store) {
        case Store::Int32: m_int32.insert(m_int32.end(), other.m_int32.begin(), other.m_int32.end()); break;
        case Store::Int64: m_int64.insert(m_int64.end(), other.m_int64.begin(), other.m_int64.end()); break;
        case Store::Double: m_doubles.insert(m_doubles.end(), other.m_doubles.begin(), other.m_doubles.end()); break;
        case Store::Text: {
            // The other column's ends count from its own blob: behind 5 bytes here, its ends 2 and
            // 6 become 7 and 11. The offset must be taken before the blobs are joined.
            const auto offset = static_cast<std::uint32_t>(m_blob.size());
            m_blob += other.m_blob;
            for (const std::uint32_t end : other.m_textEnds)
                m_textEnds.push_back(offset + end);
            break;
        }
        case Store::Mixed: m_mixed.insert(m_mixed.end(), other.m_mixed.begin(), other.m_mixed.end()); break;
        case Store::Nulls: break;
        }
        m_rows += other.m_rows;
    }

    // The typed stores' null bit of the row being appended.
    void NoteNull(bool null)
    {
        // Every 64th row starts a new zeroed word, so rows have to be noted one by one in order
        // for back() to be the right word.
        if (m_rows % 64 == 0)
            m_nulls.push_back(0);
        if (null)
            m_nulls.back() |= std::uint64_t{1} << (m_rows % 64);
    }

    static bool FitsInt32(std::int64_t value)
    {
        return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
    }

    // The store keeps a value of that kind.
    bool Holds(Kind kind, const SqlValue& value) const
    {
        // Nulls falls to the default, so the first real value always widens it. Mixed does too,
        // but Append does not ask for that store.
        switch (m_store) {
        case Store::Int32: return kind == Kind::Integer && FitsInt32(std::get<std::int64_t>(value));
        case Store::Int64: return kind == Kind::Integer;
        case Store::Double: return kind == Kind::Double;
        case Store::Text:
            return kind == Kind::Text &&
                   m_blob.size() + std::get<std::string>(value).size() <= std::numeric_limits<std::uint32_t>::max();
        default: return false;
        }
    }

    // Moves the rows so far to a store that keeps the value too.
    void Widen(Kind kind, const SqlValue& value)
    {
        // Mixed is the fallback because it keeps each value's kind: a 2.5 after the integers 1 and
        // 2 leaves those integers. Only an integer too big for Int32, such as 3000000000, has the
        // typed way out to Int64.
        Store wider = Store::Mixed;
        if (m_store == Store::Nulls)
            wider = kind == Kind::Integer  ? (FitsInt32(std::get<std::int64_t>(value)) ? Store::Int32 : Store::Int64)
                    : kind == Kind::Double ? Store::Double
                                           : Store::Text;
        else if (m_store == Store::Int32 && kind == Kind::Integer)
            wider = Store::Int64;
        Column widened;
        widened.m_store = wider;
        // Replays the rows so far without the new value, which Append adds after the return. The
        // chosen store holds all of them, so this does not widen again.
        for (size_t row = 0; row < m_rows; ++row)
            widened.Append(ValueAt(row));
        *this = std::move(widened);
    }

    Store m_store = Store::Nulls;
    size_t m_rows = 0;
    std::vector<std::uint64_t> m_nulls;  // a bit a row, set for NULL, in the typed stores
    std::vector<std::int32_t> m_int32;
    std::vector<std::int64_t> m_int64;
    std::vector<double> m_doubles;
    // The end of each row's text in m_blob; its start is the end of the row before, or 0 for the
    // first row.
    std::vector<std::uint32_t> m_textEnds;
    std::string m_blob;
    std::vector<SqlValue> m_mixed;
};

// The column count is read from m_names because columnNames has been moved from, so m_names must
// be initialised first.
QueryRows::QueryRows(std::vector<std::string> columnNames) : m_names(std::move(columnNames)), m_columns(m_names.size())
{}
// The destructor and moves are defined here, where Column is a complete type.
QueryRows::~QueryRows() = default;
QueryRows::QueryRows(QueryRows&&) noexcept = default;
QueryRows& QueryRows::operator=(QueryRows&&) noexcept = default;

std::shared_ptr<const QueryRows> QueryRows::ReadAll(SqliteStatement& statement)
{
    return std::make_shared<const QueryRows>(Read(statement));
}

QueryRows QueryRows::Read(SqliteStatement& statement)
{
    std::vector<std::string> names;
    for (int i = 0; i < statement.ColumnCount(); ++i)
        names.push_back(statement.ColumnName(i));
    QueryRows rows(std::move(names));
    // Each value straight into its column: no SqlValue, and no string, for values of the
    // column's kind.
    while (statement.Step()) {
        // Every column gets one value a row, NULL included, or the columns would drift apart in
        // length.
        for (size_t i = 0; i < rows.m_columns.size(); ++i) {
            Column& column = rows.m_columns[i];
            const int at = static_cast<int>(i);
            switch (statement.ColumnKind(at)) {
            case SqliteStatement::Kind::Integer: column.AppendInteger(statement.ColumnInt(at)); break;
            case SqliteStatement::Kind::Double: column.AppendDouble(statement.ColumnDouble(at)); break;
            case SqliteStatement::Kind::Text: column.AppendText(statement.ColumnTextView(at)); break;
            case SqliteStatement::Kind::Null: column.Append(SqlValue{}); break;
            }
        }
        ++rows.m_rows;
    }
    // Growth by appending leaves spare capacity, which is given back once the number of rows is
    // known.
    for (Column& column : rows.m_columns)
        column.Fit();
    return rows;
}

// The first part becomes the result and the rows of the others follow in the order of parts.
// Columns are matched by position, so each part must have at least the columns of the first, in
// the same order.
std::shared_ptr<const QueryRows> QueryRows::Joined(std::vector<QueryRows> parts)
{
    if (parts.empty())
        return std::make_shared<QueryRows>(std::vector<std::string>());
    auto rows = std::make_shared<QueryRows>(std::move(parts.front()));
    std::vector<const Column*> others(parts.size() - 1);
    for (size_t c = 0; c < rows->m_columns.size(); ++c) {
        for (size_t p = 1; p < parts.size(); ++p)
            others[p - 1] = &parts[p].m_columns[c];
        rows->m_columns[c].AppendColumns(others);
        // The parts' column is in the rows now: its room goes at once.
        for (size_t p = 1; p < parts.size(); ++p)
            parts[p].m_columns[c] = Column();
        rows->m_columns[c].Fit();
    }
    // Resetting the parts' columns above did not touch their own row counts, so these can still be
    // added up here.
    for (size_t p = 1; p < parts.size(); ++p)
        rows->m_rows += parts[p].m_rows;
    return rows;
}

void QueryRows::AppendRow(const std::vector<SqlValue>& values)
{
    // A row that is too short is filled up with NULL and surplus values are ignored, which keeps
    // all columns the same length.
    for (size_t c = 0; c < m_columns.size(); ++c)
        m_columns[c].Append(c < values.size() ? values[c] : SqlValue{});
    ++m_rows;
}

// Compares case exactly and gives the first match, unlike CQuerySubject::FindColumn, which falls
// back to ignoring case.
int QueryRows::ColumnIndex(std::string_view name) const
{
    for (size_t c = 0; c < m_names.size(); ++c)
        if (m_names[c] == name)
            return static_cast<int>(c);
    return -1;
}

// Row and column are not checked against the table's size, here or in the getters below; callers
// must keep them in range.
QueryRows::Kind QueryRows::KindAt(size_t row, size_t column) const
{
    return m_columns[column].KindAt(row);
}
std::int64_t QueryRows::IntegerAt(size_t row, size_t column) const
{
    return m_columns[column].IntegerAt(row);
}
double QueryRows::DoubleAt(size_t row, size_t column) const
{
    return m_columns[column].DoubleAt(row);
}
std::string_view QueryRows::TextAt(size_t row, size_t column) const
{
    return m_columns[column].TextAt(row);
}
SqlValue QueryRows::ValueAt(size_t row, size_t column) const
{
    return m_columns[column].ValueAt(row);
}
