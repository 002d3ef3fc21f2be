#pragma once
// CIEItem: the definition of one measured parameter (IE) in a project's IE table.

#include "afx/core/CString.h"
#include "basekit/project/CSegment.h"

#include <map>
#include <memory>

// How an IE's values are held; 1 and 2 are read as text, every other kind as a number.
enum IEMemTypeEnum {
    IE_MEM_TEXT = 1,
    IE_MEM_FIXED_TEXT = 2,
    IE_MEM_INTEGER = 3,
    IE_MEM_DOUBLE = 5,
};

// How a layer of the IE classifies its values.
enum IEValueTypeEnum {
    IE_VALUE_UNIQUE = 0,
    IE_VALUE_CLASS_BREAKS = 1,
};

class CIEItem {
public:
    CIEItem() = default;
    CIEItem(const CIEItem& other);
    CIEItem& operator=(const CIEItem& other);
    CIEItem(CIEItem&&) noexcept = default;
    CIEItem& operator=(CIEItem&&) noexcept = default;
    ~CIEItem() = default;

    // Replaces the classes by copies of the given ones, re-keyed 0..n-1 in key order.
    void SetSegments(const std::map<int, CSegment*>& segments);
    // Pointers to the item's own classes; they stay valid until the classes change.
    [[nodiscard]] std::map<int, CSegment*> GetSegments() const;
    [[nodiscard]] CSegment* GetSegment(int nIndex) const;

    CString m_strName;
    CString m_strMapName;  // shapefile column: at most 10 bytes, unique in the table
    int m_nID = -1;
    int m_nMemType = IE_MEM_DOUBLE;
    int m_nValueType = IE_VALUE_UNIQUE;
    CString m_strUnit;
    double m_dMin = -255.0;
    double m_dMax = 65535.0;
    std::map<int, std::unique_ptr<CSegment>> m_mapSegments;
};
