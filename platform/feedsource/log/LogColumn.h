#pragma once
// One column of a stream's messages: measured numbers as float, positions as double (they need
// the precision), identities (cell ids, area codes, channels, codes) as 32-bit integers, which
// keep them exactly, each kind in the least room that gives its values back (ValueArray.h);
// texts in one byte blob. A missing number reads as NaN; a missing text is empty.

#include "afx/core/ValueArray.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

enum class LogColumnKind { Float, Double, Integer, Text };

class LogColumn {
public:
    LogColumn(std::string name, int ieId, LogColumnKind kind);

    const std::string& Name() const { return m_name; }
    int IEID() const { return m_ieId; }
    LogColumnKind Kind() const { return m_kind; }
    bool IsNumeric() const { return m_kind != LogColumnKind::Text; }

    // NaN for missing; an Integer column takes integers only. Inline: the reading calls it per field.
    void AppendNumber(double value)
    {
        if (m_kind == LogColumnKind::Float)
            m_floats.push_back(static_cast<float>(value));
        else if (m_kind == LogColumnKind::Integer)
            m_integers.push_back(AsInteger(value));
        else
            m_doubles.push_back(value);
    }
    // What an Integer column stores for a missing value; never a stored integer.
    static constexpr std::int32_t kMissingInteger = std::numeric_limits<std::int32_t>::min();
    // The value fits an Integer column: NaN (missing) or an integer a 32-bit integer holds.
    static bool FitsInteger(double value)
    {
        return std::isnan(value) || (value == std::floor(value) && value > kMissingInteger &&
                                     value <= std::numeric_limits<std::int32_t>::max());
    }
    // A number as an Integer column stores it: missing unless it fits.
    static std::int32_t AsInteger(double value)
    {
        return FitsInteger(value) && !std::isnan(value) ? static_cast<std::int32_t>(value) : kMissingInteger;
    }
    static double IntegerAsNumber(std::int32_t value)
    {
        return value == kMissingInteger ? std::numeric_limits<double>::quiet_NaN() : static_cast<double>(value);
    }
    // A stored float as the double of its shortest decimal form (-82.6f reads as -82.6, not as
    // -82.59999847...): what is shown and written is the number the log held. Inline: record
    // loops call it per field.
    static double FloatAsNumber(float value)
    {
        const double number = value;
        const double magnitude = std::fabs(number);
        // Integers below 2^24 are their own shortest form.
        if (magnitude < 16777216.0 && number == std::trunc(number))
            return number;
        // Below 2^23 the shortest form has decimals: the nearest number of k decimals is it when it
        // reads back as the float, trying k = 1, 2, ... Products and quotients there are exact, and
        // a quotient that lands on a float's midpoint is that decimal exactly.
        if (magnitude < 8388608.0) {
            double scale = 1;
            for (int decimals = 1; decimals <= 8; ++decimals) {
                scale *= 10;
                const double scaled = number * scale;
                const double digits = std::nearbyint(scaled);
                if (std::fabs(scaled - digits) == 0.5)
                    break;  // two nearest: the general way decides
                const double decimal = digits / scale;
                if (static_cast<float>(decimal) == value)
                    return decimal;
            }
        }
        return ShortestDecimal(value);
    }
    void AppendText(std::string_view text);
    // Appends the rows of columns of the same kind in order, emptying each once it is copied.
    void Append(const std::vector<LogColumn*>& later);
    // Room for that many rows in all, and texts of that many bytes.
    void Reserve(size_t rows, size_t textBytes = 0);
    size_t TextBytes() const { return m_textBlob.size(); }
    // Gives back room made for rows or texts that did not come, once the log is read.
    void ReleaseSpareRoom();
    // Appends missing values until the column has `rows` rows.
    void FillTo(size_t rows);

    bool HasValue(size_t row) const
    {
        if (m_kind == LogColumnKind::Float)
            return row < m_floats.size() && !std::isnan(m_floats[row]);
        return m_kind == LogColumnKind::Text ? row < m_textEnds.size() && !Text(row).empty() : !std::isnan(Number(row));
    }
    // The number of a row; NaN when missing or in a text column. Inline: record loops call it per field.
    double Number(size_t row) const
    {
        if (m_kind == LogColumnKind::Float)
            return row < m_floats.size() ? m_floats.AsNumber(row, FloatAsNumber)
                                         : std::numeric_limits<double>::quiet_NaN();
        if (m_kind == LogColumnKind::Double)
            return row < m_doubles.size() ? m_doubles[row] : std::numeric_limits<double>::quiet_NaN();
        if (m_kind == LogColumnKind::Integer)
            return row < m_integers.size() ? IntegerAsNumber(m_integers[row])
                                           : std::numeric_limits<double>::quiet_NaN();
        return std::numeric_limits<double>::quiet_NaN();
    }
    size_t NumberCount() const
    {
        return m_kind == LogColumnKind::Float     ? m_floats.size()
               : m_kind == LogColumnKind::Integer ? m_integers.size()
                                                  : m_doubles.size();
    }
    void SetNumber(size_t row, double value);
    // Adds a number to every number of the column but the missing ones.
    void OffsetNumbers(long by);
    std::string_view Text(size_t row) const;
    // The row's value as text: numbers in their shortest exact form, empty when missing.
    std::string Format(size_t row) const;

private:
    static double ShortestDecimal(float value);

    std::string m_name;
    int m_ieId;
    LogColumnKind m_kind;
    ValueArray<float> m_floats;
    ValueArray<double> m_doubles;
    ValueArray<std::int32_t> m_integers;
    ValueArray<std::uint64_t> m_textEnds;  // end offset of each row's text in m_textBlob
    std::string m_textBlob;
};
