#pragma once
// One attribute value of one record, as the where-clause evaluator reads it.

#include <cstdint>
#include <string_view>

namespace moLib {

enum class FieldValueType : std::uint8_t { Null, Long, Double, Bool, Text };

// A small value; Text views UTF-8 bytes owned by the table (or by the clause for constants) and
// is valid only as long as its owner is unchanged.
struct FieldValue {
    FieldValueType type = FieldValueType::Null;
    std::int64_t longValue = 0;
    double doubleValue = 0.0;
    bool boolValue = false;
    std::string_view text;

    static FieldValue Null() { return {}; }
    static FieldValue Long(std::int64_t v) { return {FieldValueType::Long, v, 0.0, false, {}}; }
    static FieldValue Double(double v) { return {FieldValueType::Double, 0, v, false, {}}; }
    static FieldValue Bool(bool v) { return {FieldValueType::Bool, 0, 0.0, v, {}}; }
    static FieldValue Text(std::string_view v) { return {FieldValueType::Text, 0, 0.0, false, v}; }
};

}  // namespace moLib
