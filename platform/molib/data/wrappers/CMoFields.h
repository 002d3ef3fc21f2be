#pragma once
// The fields of a recordset: its attribute fields in table order, then "Shape".

#include "molib/core/CMoDispatch.h"
#include "molib/data/wrappers/CMoField.h"

#include <memory>

namespace moLib {

class RecordsetObject;

class CMoFields : public CMoDispatch {
public:
    CMoFields() = default;
    explicit CMoFields(LPDISPATCH object) { AttachDispatch(object); }
    [[nodiscard]] static CMoFields Make(std::shared_ptr<RecordsetObject> records);

    void AttachDispatch(LPDISPATCH object);

    [[nodiscard]] long GetCount() const;
    // By name (ASCII case ignored) or by index; an empty wrapper when there is no such field.
    [[nodiscard]] CMoField Item(const char* name) const;
    [[nodiscard]] CMoField Item(long index) const;
};

}  // namespace moLib
