#pragma once
// One attribute field of a layer's shapefile as a layer describes it: its position in the
// table, name and ADO type with the sizes the type needs. The layers write the members directly.

#include "afx/core/CString.h"

class CTableDescItem {
public:
    CTableDescItem() = default;
    CTableDescItem(const CTableDescItem&) = default;
    CTableDescItem& operator=(const CTableDescItem&) = default;
    virtual ~CTableDescItem() = default;

    // Position of the field in the attribute table (not the item's place in its list).
    int m_nIndex = -1;
    CString m_strName;
    // ADO data type code (AdoDataTypeEnum: 3 integer, 5 double, 129 char, 135 timestamp, ...).
    int m_nType = -1;
    // Declared length of a character field.
    int m_nDefinedSize = -1;
    // Digits of a numeric field.
    int m_nPrecision = -1;
    // Digits after the decimal point; the shapefile's doubles always get 6.
    int m_nScale = -1;
};
