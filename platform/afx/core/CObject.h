/*
 * Gives each class that uses the macros one static CRuntimeClass record, linked to its base's
 * record through a function pointer. The virtual GetRuntimeClass yields the record of the object's
 * own class, and IsKindOf follows the links up from there. A DECLARE_ macro in the class body
 * needs the matching IMPLEMENT_ macro in one source file, which defines the record.
 */
#pragma once
// Root of the framework's class tree with run-time class information and
// creation by class, so that templates can build documents, frames and views.

#include "afx/core/Types.h"

class CObject;

// The records are filled by position, so the field order must match the initialisers in
// AFX_IMPLEMENT_RUNTIMECLASS and in CObject's own record.
struct CRuntimeClass {
    const char* m_lpszClassName;
    int m_nObjectSize;
    CObject* (*m_pfnCreateObject)();
    const CRuntimeClass* (*m_pfnGetBaseClass)();

    // Null when the class is not dynamically creatable.
    CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
    // A class counts as derived from itself; a null base gives FALSE.
    BOOL IsDerivedFrom(const CRuntimeClass* base) const;
};

class CObject {
public:
    virtual ~CObject() = default;
    static const CRuntimeClass classCObject;
    static const CRuntimeClass* GetThisClass() { return &classCObject; }
    // A derived class without a DECLARE_ macro inherits this override and reports its nearest
    // declared base.
    virtual const CRuntimeClass* GetRuntimeClass() const { return &classCObject; }
    BOOL IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }

protected:
    CObject() = default;
};

#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

// Leaves the access level at public for whatever follows it in the class body.
#define DECLARE_DYNAMIC(class_name)                                                                                    \
public:                                                                                                                \
    static const CRuntimeClass class##class_name;                                                                      \
    static const CRuntimeClass* GetThisClass()                                                                         \
    {                                                                                                                  \
        return &class##class_name;                                                                                     \
    }                                                                                                                  \
    const CRuntimeClass* GetRuntimeClass() const override                                                              \
    {                                                                                                                  \
        return &class##class_name;                                                                                     \
    }

#define DECLARE_DYNCREATE(class_name)                                                                                  \
    DECLARE_DYNAMIC(class_name)                                                                                        \
    static CObject* CreateObject();

// Stores the address of the base's GetThisClass without calling it, so the record does not depend
// on the base's being initialised first. For CCmdTarget the link is &CObject::GetThisClass.
#define AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, pfnNew)                                                \
    const CRuntimeClass class_name::class##class_name = {#class_name, static_cast<int>(sizeof(class class_name)),      \
                                                         pfnNew, &base_class_name::GetThisClass};

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, nullptr)

// The class needs a default constructor, which may be protected since CreateObject is a member.
// The caller owns the new object.
#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                                               \
    CObject* class_name::CreateObject()                                                                                \
    {                                                                                                                  \
        return new class_name;                                                                                         \
    }                                                                                                                  \
    AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, class_name::CreateObject)
