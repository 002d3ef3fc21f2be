#pragma once
// A subject whose records are rows held in memory: a reader of all its records may read them by
// row and column instead of moving the cursor, on several threads at once. Row r (counted among
// the records, from 0) of a column answers what GetFieldValue and GetFieldText answer under the
// column's name with the cursor on record r.

#include "afx/core/CString.h"

#include <cstddef>

class IQueryRowReader {
public:
    virtual ~IQueryRowReader() = default;
    // The column the record readers read under that name; -1 when there is none.
    [[nodiscard]] virtual int FindColumn(const CString& name) const = 0;
    // Nonzero when the value was read; value is left as it was otherwise. column is one that
    // FindColumn gave, or -1, which reads nothing.
    virtual int RowFieldValue(std::size_t row, int column, double& value) const = 0;
    virtual int RowFieldText(std::size_t row, int column, CString& value) const = 0;
};
