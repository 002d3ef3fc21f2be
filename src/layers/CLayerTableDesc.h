#pragma once
// The description of a layer's shapefile: its path, shape type and ordered field list.

#include "afx/core/CString.h"
#include "layers/CTableDescItem.h"

#include <vector>

class CLayerTableDesc {
public:
    CLayerTableDesc() = default;
    CLayerTableDesc(const CLayerTableDesc&) = default;
    CLayerTableDesc& operator=(const CLayerTableDesc&) = default;
    virtual ~CLayerTableDesc() = default;

    void SetLayerPath(CString path) { m_strLayerPath = path; }
    CString GetLayerPath() const { return m_strLayerPath; }
    // 21 point, 22 line, 23 polygon.
    void SetSymbolType(int type) { m_nSymbolType = type; }
    int GetSymbolType() const { return m_nSymbolType; }

    void AddItem(CTableDescItem item);
    int GetItemCount() const { return static_cast<int>(m_vecItems.size()); }
    // 1 with the item at that place copied into item; 0 (item untouched) outside the list.
    int GetItem(int index, CTableDescItem& item) const;
    // Empties the field list; path and shape type stay.
    void RemoveAllItems();
    // The items' names in list order.
    const std::vector<CString>& GetFieldNames() const { return m_vecFieldNames; }

private:
    CString m_strLayerPath;
    int m_nSymbolType = 21;
    std::vector<CTableDescItem> m_vecItems;
    // The items' names, kept with them: the record loops ask for them once per record.
    std::vector<CString> m_vecFieldNames;
};
