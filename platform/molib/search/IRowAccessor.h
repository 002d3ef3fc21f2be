#pragma once
// What a table offers the where-clause: its field names and the value of a field in a row.

#include "molib/search/FieldValue.h"

#include <cstddef>
#include <string_view>

namespace moLib {

class IRowAccessor {
public:
    virtual ~IRowAccessor() = default;

    [[nodiscard]] virtual int GetFieldCount() const = 0;
    [[nodiscard]] virtual std::string_view GetFieldName(int field) const = 0;
    // field is in [0, GetFieldCount()), row is the table's own record number.
    [[nodiscard]] virtual FieldValue GetValue(std::size_t row, int field) const = 0;
};

}  // namespace moLib
