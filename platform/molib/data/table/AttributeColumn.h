#pragma once
// One attribute of every feature of a layer, in one typed array.

#include "molib/data/table/AttributeValue.h"
#include "molib/data/table/FieldDef.h"
#include "afx/core/ValueArray.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <variant>
#include <vector>

namespace moLib {

// Longs are 32-bit (DBF integer fields hold at most 9 digits); null is kLongNull. Doubles use NaN
// for null. Texts (and dates, kept as their 8 DBF characters) are UTF-8, cut when they are set so
// that their GBK form fits the field's width without splitting a character (a character GBK
// lacks becomes '?', as it will in the file); the DBF cannot tell an empty text from a null one,
// so both read as empty. Booleans use -1 for null. Numeric columns keep their values in the least
// room that gives them back exactly (ValueArray.h).
class AttributeColumn {
public:
    static constexpr std::int32_t kLongNull = INT32_MIN;

    // width and decimals: the DBF layout of the field.
    AttributeColumn(FieldDef def, int width, int decimals);

    [[nodiscard]] const FieldDef& Def() const noexcept { return m_def; }
    [[nodiscard]] int Width() const noexcept { return m_width; }
    [[nodiscard]] int Decimals() const noexcept { return m_decimals; }
    [[nodiscard]] std::size_t Size() const noexcept;
    [[nodiscard]] bool IsText() const noexcept { return std::holds_alternative<TextStore>(m_values); }

    void Reserve(std::size_t features, std::size_t textBytes);
    void AppendNull();
    // count nulls at once, as as many AppendNull calls would store them.
    void AppendNulls(std::size_t count);
    // Converts the value to the column's type; a value that does not convert stores null.
    // Inline for the common case of bulk inserts, a number into a numeric column.
    void Append(const AttributeValue& value)
    {
        if (const double* number = std::get_if<double>(&value)) {
            if (auto* doubles = std::get_if<Doubles>(&m_values)) {
                doubles->push_back(*number);
                return;
            }
            if (auto* longs = std::get_if<Longs>(&m_values)) {
                longs->push_back(LongOf(*number));
                return;
            }
        }
        AppendConverted(value);
    }
    // Appends number(i) for each i in [0, count), each stored as Append stores it; the column's
    // kind is looked at once.
    template <class Number>
    void AppendNumbers(std::size_t count, const Number& number)
    {
        if (auto* doubles = std::get_if<Doubles>(&m_values)) {
            for (std::size_t i = 0; i < count; ++i)
                doubles->push_back(number(i));
        }
        else if (auto* longs = std::get_if<Longs>(&m_values)) {
            for (std::size_t i = 0; i < count; ++i)
                longs->push_back(LongOf(number(i)));
        }
        else {
            for (std::size_t i = 0; i < count; ++i)
                AppendConverted(number(i));
        }
    }
    // A number as a long: rounded, null when it is not finite or does not fit.
    static std::int32_t LongOf(double number)
    {
        if (!std::isfinite(number))
            return kLongNull;
        const double rounded = std::round(number);
        if (rounded <= static_cast<double>(INT32_MIN) || rounded > static_cast<double>(INT32_MAX))
            return kLongNull;
        return static_cast<std::int32_t>(rounded);
    }
    void Set(std::size_t feature, const AttributeValue& value);
    [[nodiscard]] AttributeValue Get(std::size_t feature) const;
    [[nodiscard]] bool IsNull(std::size_t feature) const;

    // Typed access for the bulk readers, writers and indexes.
    [[nodiscard]] std::int32_t LongAt(std::size_t feature) const { return std::get<Longs>(m_values)[feature]; }
    // A long as a number, NaN for null as in double columns.
    [[nodiscard]] double LongNumberAt(std::size_t feature) const
    {
        const std::int32_t value = LongAt(feature);
        return value == kLongNull ? std::numeric_limits<double>::quiet_NaN() : value;
    }
    [[nodiscard]] double DoubleAt(std::size_t feature) const { return std::get<Doubles>(m_values)[feature]; }
    [[nodiscard]] std::int8_t BoolAt(std::size_t feature) const { return std::get<Bools>(m_values)[feature]; }
    [[nodiscard]] std::string_view TextAt(std::size_t feature) const;
    void AppendLong(std::int32_t value) { std::get<Longs>(m_values).push_back(value); }
    void AppendDouble(double value) { std::get<Doubles>(m_values).push_back(value); }
    void AppendBool(std::int8_t value) { std::get<Bools>(m_values).push_back(value); }
    // A text read from a file whose field has this width: stored as it is.
    void AppendText(std::string_view utf8);

    void Compact(const std::vector<bool>& keep);

private:
    struct TextStore {
        std::vector<char> bytes;
        ValueArray<std::uint32_t> begin;
        ValueArray<std::uint16_t> length;  // 255 GBK bytes take at most 383 UTF-8 bytes
    };
    using Longs = ValueArray<std::int32_t>;
    using Doubles = ValueArray<double>;
    using Bools = ValueArray<std::int8_t>;

    // Append for the values of other kinds and columns.
    void AppendConverted(const AttributeValue& value);
    [[nodiscard]] std::string CutText(const AttributeValue& value) const;
    void StoreText(TextStore& store, std::size_t feature, std::string_view utf8);

    FieldDef m_def;
    int m_width;
    int m_decimals;
    std::variant<Longs, Doubles, Bools, TextStore> m_values;
};

}  // namespace moLib
