#pragma once
// Base of the typed wrappers: a shared reference to one engine object, or nothing.

#include "afx/core/Types.h"
#include "molib/core/CDispatchObject.h"

#include <initializer_list>
#include <memory>
#include <string_view>

namespace moLib {

// Copying a wrapper shares the object; an empty wrapper holds nothing (GetDispatch() == nullptr).
// Members of a typed wrapper called on an empty wrapper throw std::logic_error: the code tests
// for emptiness first, so reaching one is a programming error.
class CMoDispatch {
public:
    CMoDispatch() = default;
    // Shares any object (no type check); typed wrappers check the kind.
    explicit CMoDispatch(LPDISPATCH object);

    [[nodiscard]] LPDISPATCH GetDispatch() const noexcept { return m_object.get(); }
    [[nodiscard]] bool IsEmpty() const noexcept { return !m_object; }
    explicit operator bool() const noexcept { return static_cast<bool>(m_object); }

    // Drops this wrapper's reference; the object lives on while other wrappers hold it.
    void ReleaseDispatch() noexcept { m_object.reset(); }

    // The same object (not equal contents).
    [[nodiscard]] bool IsSameObject(const CMoDispatch& other) const noexcept { return m_object == other.m_object; }

    [[nodiscard]] const std::shared_ptr<CDispatchObject>& GetObject() const noexcept { return m_object; }

protected:
    explicit CMoDispatch(std::shared_ptr<CDispatchObject> object) noexcept : m_object(std::move(object)) {}

    // Creates the object of progID through the Factory when progID is one of `accepted` kinds
    // (exact, case-sensitive). FALSE leaves the wrapper empty.
    BOOL CreateAccepted(const char* progID, std::initializer_list<std::string_view> accepted);
    // Shares object when its kind is one of `accepted`; otherwise the wrapper becomes empty.
    void AttachAccepted(LPDISPATCH object, std::initializer_list<std::string_view> accepted);

    // The held object; throws std::logic_error when empty.
    [[nodiscard]] CDispatchObject& Object() const;

    std::shared_ptr<CDispatchObject> m_object;
};

}  // namespace moLib
