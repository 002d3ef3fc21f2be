#pragma once
// CParameters: a project's IE table. Each IE has a unique name, a unique map name (the
// shapefile column it is stored under, at most 10 bytes) and a unique numeric id, so a
// name, its map name and its id always reach the same definition. Look-ups are exact
// (case-sensitive) and cheap; unknown names answer the "none" value of each getter.

#include "afx/core/CString.h"
#include "afx/core/Types.h"
#include "basekit/project/CIEItem.h"

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

class CParameters {
public:
    static constexpr int kMaxMapNameBytes = 10;

    CParameters() = default;
    CParameters(const CParameters& other);
    CParameters& operator=(const CParameters& other);
    CParameters(CParameters&&) noexcept = default;
    CParameters& operator=(CParameters&&) noexcept = default;
    ~CParameters() = default;

    // Adds a copy. Fails (false, with the reason) when the name, map name or id is taken,
    // or the map name is empty or longer than kMaxMapNameBytes.
    bool AddIE(const CIEItem& item, CString* pError = nullptr);
    void Clear();
    [[nodiscard]] int GetCount() const { return static_cast<int>(m_vecItems.size()); }
    // Every IE in the order added.
    [[nodiscard]] std::vector<const CIEItem*> GetAllIEs() const;

    [[nodiscard]] CIEItem* GetParameterByIEName(const CString& strIEName) const;
    [[nodiscard]] CIEItem* GetParameterByMapName(const CString& strMapName) const;
    [[nodiscard]] CIEItem* GetParameterByID(int nID) const;

    // Empty / -1 / 0 when the IE is unknown.
    [[nodiscard]] CString GetMapNameByIEName(const CString& strIEName) const;
    [[nodiscard]] CString GetIENameByMapName(const CString& strMapName) const;
    [[nodiscard]] CString GetIENameByID(int nID) const;
    [[nodiscard]] int GetIEID(const CString& strIEName) const;
    [[nodiscard]] int GetIEMemType(const CString& strIEName) const;
    [[nodiscard]] int GetIEValueTypeByName(const CString& strIEName) const;
    [[nodiscard]] CString GetIEUnitByIEName(const CString& strIEName) const;

    // The IE's classes: the map receives pointers to the table's own segments.
    BOOL GetIESegment(const CString& strIEName, std::map<int, CSegment*>& segments) const;
    // Stores copies of the given classes (the caller keeps its objects).
    BOOL SetIESegment(const CString& strIEName, const std::map<int, CSegment*>& segments);

    // Colour and size of class nIndex of the IE stored under a map name; an unknown IE or
    // class answers the defaults of a new segment and is not written.
    [[nodiscard]] COLORREF GetSegmentColorByMapName(const CString& strMapName, int nIndex) const;
    BOOL SetSegmentColorByMapName(const CString& strMapName, int nIndex, COLORREF crColor);
    [[nodiscard]] int GetSegmentSizeByMapName(const CString& strMapName, int nIndex) const;
    BOOL SetSegmentSizeByMapName(const CString& strMapName, int nIndex, int nSize);

private:
    [[nodiscard]] CSegment* FindSegment(const CString& strMapName, int nIndex) const;

    std::vector<std::unique_ptr<CIEItem>> m_vecItems;
    std::unordered_map<CString, CIEItem*> m_byName;
    std::unordered_map<CString, CIEItem*> m_byMapName;
    std::unordered_map<int, CIEItem*> m_byID;
};
