/*
 * Defines the root's class record, whose null base link ends the walk that IsDerivedFrom makes by
 * address.
 */
#include "afx/core/CObject.h"

const CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), nullptr, nullptr};

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    for (const CRuntimeClass* cls = this; cls; cls = cls->m_pfnGetBaseClass ? cls->m_pfnGetBaseClass() : nullptr) {
        if (cls == base)
            return TRUE;
    }
    return FALSE;
}
