#include "feedsource/log/LogColumn.h"

#include <algorithm>
#include <charconv>
#include <limits>

LogColumn::LogColumn(std::string name, int ieId, LogColumnKind kind)
    : m_name(std::move(name)), m_ieId(ieId), m_kind(kind)
{}

namespace {
std::int32_t AsInteger(double value)
{
    return LogColumn::FitsInteger(value) && !std::isnan(value) ? static_cast<std::int32_t>(value)
                                                               : LogColumn::kMissingInteger;
}
}  // namespace

double LogColumn::ShortestDecimal(float value)
{
    // NaN and the infinities come back as themselves.
    if (!std::isfinite(value))
        return value;
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double number = value;
    std::from_chars(buffer, written.ptr, number);
    return number;
}

void LogColumn::AppendNumber(double value)
{
    if (m_kind == LogColumnKind::Double)
        m_doubles.push_back(value);
    else if (m_kind == LogColumnKind::Integer)
        m_integers.push_back(AsInteger(value));
    else
        m_floats.push_back(static_cast<float>(value));
}

void LogColumn::AppendText(std::string_view text)
{
    m_textBlob.append(text);
    m_textEnds.push_back(m_textBlob.size());
}

void LogColumn::Reserve(size_t rows)
{
    switch (m_kind) {
    case LogColumnKind::Float: m_floats.reserve(rows); break;
    case LogColumnKind::Double: m_doubles.reserve(rows); break;
    case LogColumnKind::Integer: m_integers.reserve(rows); break;
    case LogColumnKind::Text: m_textEnds.reserve(rows); break;
    }
}

void LogColumn::FillTo(size_t rows)
{
    constexpr float kMissing = std::numeric_limits<float>::quiet_NaN();
    switch (m_kind) {
    case LogColumnKind::Float: m_floats.resize(std::max(rows, m_floats.size()), kMissing); break;
    case LogColumnKind::Double:
        m_doubles.resize(std::max(rows, m_doubles.size()), std::numeric_limits<double>::quiet_NaN());
        break;
    case LogColumnKind::Integer: m_integers.resize(std::max(rows, m_integers.size()), kMissingInteger); break;
    case LogColumnKind::Text: m_textEnds.resize(std::max(rows, m_textEnds.size()), m_textBlob.size()); break;
    }
}

void LogColumn::SetNumber(size_t row, double value)
{
    if (m_kind == LogColumnKind::Float && row < m_floats.size())
        m_floats[row] = static_cast<float>(value);
    else if (m_kind == LogColumnKind::Double && row < m_doubles.size())
        m_doubles[row] = value;
    else if (m_kind == LogColumnKind::Integer && row < m_integers.size())
        m_integers[row] = AsInteger(value);
}

std::string_view LogColumn::Text(size_t row) const
{
    if (row >= m_textEnds.size())
        return {};
    const size_t begin = row == 0 ? 0 : m_textEnds[row - 1];
    return std::string_view(m_textBlob).substr(begin, m_textEnds[row] - begin);
}

std::string LogColumn::Format(size_t row) const
{
    if (m_kind == LogColumnKind::Text)
        return std::string(Text(row));
    if (!HasValue(row))
        return {};
    char buffer[32];
    const auto result = m_kind == LogColumnKind::Float ? std::to_chars(buffer, buffer + sizeof buffer, m_floats[row])
                        : m_kind == LogColumnKind::Integer
                            ? std::to_chars(buffer, buffer + sizeof buffer, m_integers[row])
                            : std::to_chars(buffer, buffer + sizeof buffer, m_doubles[row]);
    return std::string(buffer, result.ptr);
}
