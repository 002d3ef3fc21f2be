/*
 * Fills wrappers with shared references to engine objects, either new from the factory or already
 * existing, after checking the ProgID against the kinds the typed wrapper accepts.
 */
#include "molib/core/CMoDispatch.h"

#include "molib/core/Factory.h"

#include <algorithm>
#include <stdexcept>

namespace moLib {

namespace {

bool IsAccepted(std::string_view progID, std::initializer_list<std::string_view> accepted)
{
    return std::find(accepted.begin(), accepted.end(), progID) != accepted.end();
}

}  // namespace

CMoDispatch::CMoDispatch(LPDISPATCH object)
{
    if (object)
        m_object = object->shared_from_this();
}

BOOL CMoDispatch::CreateAccepted(const char* progID, std::initializer_list<std::string_view> accepted)
{
    // The old object goes first, so a refused ProgID cannot leave it attached.
    m_object.reset();
    if (!progID || !IsAccepted(progID, accepted))
        return FALSE;
    m_object = Factory::Create(progID);
    return m_object ? TRUE : FALSE;
}

void CMoDispatch::AttachAccepted(LPDISPATCH object, std::initializer_list<std::string_view> accepted)
{
    // shared_from_this joins the existing ownership instead of starting a second count, so the
    // object must already belong to a shared_ptr.
    if (object && IsAccepted(object->GetProgID(), accepted))
        m_object = object->shared_from_this();
    else
        m_object.reset();
}

CDispatchObject& CMoDispatch::Object() const
{
    if (!m_object)
        throw std::logic_error("member called on an empty MapObjects wrapper");
    return *m_object;
}

}  // namespace moLib
