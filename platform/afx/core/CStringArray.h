/*
 * Wraps a vector of strings behind signed indexes. Reading and assigning by index are checked,
 * while inserting and removing rely on the caller's range.
 */
#pragma once
// An ordered array of strings with the collection API the code uses.

#include <vector>

#include "afx/core/CString.h"

class CStringArray {
public:
    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_items.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    BOOL IsEmpty() const { return m_items.empty(); }

    // at() throws std::out_of_range for a bad index; a negative one becomes a huge unsigned value
    // and throws too.
    const CString& GetAt(INT_PTR nIndex) const { return m_items.at(static_cast<std::size_t>(nIndex)); }
    void SetAt(INT_PTR nIndex, const CString& newElement) { m_items.at(static_cast<std::size_t>(nIndex)) = newElement; }
    CString& operator[](INT_PTR nIndex) { return m_items.at(static_cast<std::size_t>(nIndex)); }
    const CString& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }

    INT_PTR Add(const CString& newElement)
    {
        m_items.push_back(newElement);
        return GetSize() - 1;
    }
    // Needs 0 <= nIndex <= GetSize(); the array is not extended to reach a larger index.
    void InsertAt(INT_PTR nIndex, const CString& newElement) { m_items.insert(m_items.begin() + nIndex, newElement); }
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1)
    {
        // The whole range nIndex to nIndex + nCount must lie within the array.
        m_items.erase(m_items.begin() + nIndex, m_items.begin() + nIndex + nCount);
    }
    void RemoveAll() { m_items.clear(); }

private:
    std::vector<CString> m_items;
};
