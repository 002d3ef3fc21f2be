#pragma once
// Base of every map-engine object that a wrapper can hold.

#include <memory>
#include <string_view>

namespace moLib {

// An engine object, always owned through std::shared_ptr. Wrappers share it; a raw pointer handed
// around as LPDISPATCH can be turned back into a shared reference (enable_shared_from_this).
class CDispatchObject : public std::enable_shared_from_this<CDispatchObject> {
public:
    virtual ~CDispatchObject() = default;

    // The ProgID this kind of object is created by ("MapObjects2.Point", ...).
    [[nodiscard]] virtual std::string_view GetProgID() const = 0;

protected:
    CDispatchObject() = default;
    CDispatchObject(const CDispatchObject&) = default;
    CDispatchObject& operator=(const CDispatchObject&) = default;
};

}  // namespace moLib

// The untyped object pointer the code passes between wrappers; null for "no object".
using LPDISPATCH = moLib::CDispatchObject*;
