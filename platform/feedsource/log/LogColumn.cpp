/*
 * Stores a column's rows in the one container its kind selects, which is why most methods branch
 * on m_kind. Texts lie end to end in a single blob, and m_textEnds holds where each row's text
 * stops, so blob and ends have to change together. A missing value still takes up a row: NaN in
 * float and double columns, kMissingInteger in integer ones, an empty text in text ones. Columns
 * filled apart can be joined in row order with Append.
 */
#include "feedsource/log/LogColumn.h"

#include <algorithm>
#include <charconv>
#include <limits>

LogColumn::LogColumn(std::string name, int ieId, LogColumnKind kind)
    : m_name(std::move(name)), m_ieId(ieId), m_kind(kind)
{}

double LogColumn::ShortestDecimal(float value)
{
    // NaN and the infinities come back as themselves.
    if (!std::isfinite(value))
        return value;
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double number = value;
    // Reading the digits as a double, not widening the float, drops the binary tail: 0.1f widens
    // to 0.100000001..., but its shortest digits "0.1" read back as the double 0.1.
    std::from_chars(buffer, written.ptr, number);
    return number;
}

void LogColumn::AppendText(std::string_view text)
{
    m_textBlob.append(text);
    m_textEnds.push_back(m_textBlob.size());
}

namespace {
// Room for `total` elements, growing geometrically as appends do.
template <typename Vector>
void MakeRoom(Vector& into, size_t total)
{
    // At least doubling keeps repeated appends from copying the contents each time: with capacity
    // 100, a total of 120 reserves 200.
    if (total > into.capacity())
        into.reserve(std::max(total, 2 * into.capacity()));
}

// Appends the numbers of the parts to `into`, freeing each once copied.
template <typename T, typename Member>
void AppendAll(ValueArray<T>& into, const std::vector<LogColumn*>& parts, Member member)
{
    std::vector<ValueArray<T>*> numbers;
    numbers.reserve(parts.size());
    for (LogColumn* part : parts)
        numbers.push_back(&(part->*member));
    into.AppendAll(numbers);
}
}  // namespace

void LogColumn::Append(const std::vector<LogColumn*>& later)
{
    switch (m_kind) {
    case LogColumnKind::Float: AppendAll(m_floats, later, &LogColumn::m_floats); break;
    case LogColumnKind::Double: AppendAll(m_doubles, later, &LogColumn::m_doubles); break;
    case LogColumnKind::Integer: AppendAll(m_integers, later, &LogColumn::m_integers); break;
    case LogColumnKind::Text: {
        size_t bytes = m_textBlob.size();
        for (const LogColumn* part : later)
            bytes += part->m_textBlob.size();
        MakeRoom(m_textBlob, bytes);
        for (LogColumn* part : later) {
            // A part's ends count from the start of its own blob, so they shift by the bytes
            // already here, before its text is added and changes that size. After 3 bytes, ends 2
            // and 5 become 5 and 8.
            part->m_textEnds.Offset(m_textBlob.size());
            m_textBlob.append(part->m_textBlob);
            // Swapping with an empty string gives the part's memory back now, so the joined text
            // and all the parts are not held together to the end.
            std::string().swap(part->m_textBlob);
        }
        AppendAll(m_textEnds, later, &LogColumn::m_textEnds);
        break;
    }
    }
}

void LogColumn::Reserve(size_t rows, size_t textBytes)
{
    m_textBlob.reserve(textBytes);
    switch (m_kind) {
    case LogColumnKind::Float: m_floats.reserve(rows); break;
    case LogColumnKind::Double: m_doubles.reserve(rows); break;
    case LogColumnKind::Integer: m_integers.reserve(rows); break;
    case LogColumnKind::Text: m_textEnds.reserve(rows); break;
    }
}

void LogColumn::ReleaseSpareRoom()
{
    m_floats.ReleaseSpareRoom();
    m_doubles.ReleaseSpareRoom();
    m_integers.ReleaseSpareRoom();
    m_textEnds.ReleaseSpareRoom();
    ::ReleaseSpareRoom(m_textBlob);
}

void LogColumn::FillTo(size_t rows)
{
    // Taking min(rows, size) off rows gives 0 for a column already long enough, where a plain
    // unsigned subtraction would wrap: asked for 5 rows, a column of 3 gains 2 and one of 7 gains
    // none.
    constexpr float kMissing = std::numeric_limits<float>::quiet_NaN();
    switch (m_kind) {
    case LogColumnKind::Float: m_floats.AppendRepeated(rows - std::min(rows, m_floats.size()), kMissing); break;
    case LogColumnKind::Double:
        m_doubles.AppendRepeated(rows - std::min(rows, m_doubles.size()), std::numeric_limits<double>::quiet_NaN());
        break;
    case LogColumnKind::Integer:
        m_integers.AppendRepeated(rows - std::min(rows, m_integers.size()), kMissingInteger);
        break;
    // Repeating the current end of the blob makes each added row begin where it ends, so its text
    // is empty.
    case LogColumnKind::Text: m_textEnds.AppendRepeated(rows - std::min(rows, m_textEnds.size()), m_textBlob.size()); break;
    }
}

// A row past the end, or a text column, is left as it is. An integer column turns a value it
// cannot hold, such as 1.5, into a missing one.
void LogColumn::SetNumber(size_t row, double value)
{
    if (m_kind == LogColumnKind::Float && row < m_floats.size())
        m_floats.Set(row, static_cast<float>(value));
    else if (m_kind == LogColumnKind::Double && row < m_doubles.size())
        m_doubles.Set(row, value);
    else if (m_kind == LogColumnKind::Integer && row < m_integers.size())
        m_integers.Set(row, AsInteger(value));
}

void LogColumn::OffsetNumbers(long by)
{
    if (m_kind == LogColumnKind::Integer) {
        m_integers.Offset(static_cast<std::int32_t>(by));
        return;
    }
    // A missing number is NaN here and stays NaN after the addition, so it needs no test.
    for (size_t row = 0; row < NumberCount(); ++row)
        SetNumber(row, Number(row) + static_cast<double>(by));
}

std::string_view LogColumn::Text(size_t row) const
{
    if (row >= m_textEnds.size())
        return {};
    // A row begins where the one before it ends: with ends 3, 3 and 8, row 1 is empty and row 2
    // takes bytes 3 to 7.
    const size_t begin = row == 0 ? 0 : m_textEnds[row - 1];
    return std::string_view(m_textBlob).substr(begin, m_textEnds[row] - begin);
}

std::string LogColumn::Format(size_t row) const
{
    if (m_kind == LogColumnKind::Text)
        return std::string(Text(row));
    // Has to come before the formatting, which would write a missing number out as "nan" or as the
    // digits of kMissingInteger.
    if (!HasValue(row))
        return {};
    char buffer[32];
    // The float is formatted as a float: widened to double first, -82.6f would show its long
    // binary tail.
    const auto result = m_kind == LogColumnKind::Float ? std::to_chars(buffer, buffer + sizeof buffer, m_floats[row])
                        : m_kind == LogColumnKind::Integer
                            ? std::to_chars(buffer, buffer + sizeof buffer, m_integers[row])
                            : std::to_chars(buffer, buffer + sizeof buffer, m_doubles[row]);
    return std::string(buffer, result.ptr);
}
