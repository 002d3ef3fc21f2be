#pragma once
// CClassDescribe: a record's description of its members by key and type, so that the
// project can store and read records it does not know field by field. A reference holds
// the member's address and its type name ("double", "int", "bool" or "CString").

#include "afx/core/CString.h"

#include <vector>

struct CFakeReference {
    void* m_pAddress = nullptr;
    CString m_strTypeName;
};

// The reference of a member, with its type's stored name.
CFakeReference MakeFakeReference(double& member);
CFakeReference MakeFakeReference(int& member);
CFakeReference MakeFakeReference(bool& member);
CFakeReference MakeFakeReference(CString& member);

class CClassDescribe {
public:
    struct Entry {
        CString m_strKey;
        CFakeReference m_reference;
        CString m_strDefault;
        int m_nFlag = 1;
    };

    void AddDescription(const CString& strKey, const CFakeReference& reference, const CString& strDefault, int nFlag);
    const std::vector<Entry>& GetDescriptions() const { return m_vecEntries; }

private:
    std::vector<Entry> m_vecEntries;
};
