#pragma once
// The fields of a coverage layer's table that its rule computes per point (the value, the list of
// cells), apart from the others, which are read from the sample as every layer reads its fields.

#include "afx/core/CString.h"
#include "molib/data/wrappers/CMoField.h"
#include "molib/data/wrappers/CMoFields.h"

#include <vector>

class OwnFields {
public:
    // own, in the order the layer writes them, among the table's names; the others keep their order.
    void Name(const std::vector<CString>& tableNames, std::vector<CString> own);
    [[nodiscard]] bool IsEmpty() const noexcept { return m_own.empty(); }
    [[nodiscard]] const std::vector<CString>& Others() const noexcept { return m_others; }
    // The own fields of fields, in the order named (empty where fields has none), found once per
    // fields collection.
    std::vector<moLib::CMoField>& In(const moLib::CMoFields& fields);

private:
    std::vector<CString> m_own;
    std::vector<CString> m_others;
    moLib::CMoFields m_fields;
    std::vector<moLib::CMoField> m_targets;
};
