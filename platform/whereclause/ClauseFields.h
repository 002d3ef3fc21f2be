#pragma once
// The fields a where-clause may name: the table's columns, in the order the tree's field
// indices refer to.

#include <string_view>

namespace whereclause {

class IClauseFields {
public:
    virtual ~IClauseFields() = default;

    [[nodiscard]] virtual int GetFieldCount() const = 0;
    [[nodiscard]] virtual std::string_view GetFieldName(int field) const = 0;
};

}  // namespace whereclause
