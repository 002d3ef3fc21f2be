#pragma once
// The cell coverage zones of one view: which cells' zones are shown and when they are rebuilt.

#include "afx/core/CString.h"

#include <vector>

class CMapLayerBase;
class CMapMgr;
namespace moLib {
class CMap1Ex;
}

class CCellCoverZoneManager {
public:
    CCellCoverZoneManager(moLib::CMap1Ex* map, CMapMgr* mapMgr) : m_pMap(map), m_pMapMgr(mapMgr) {}
    CCellCoverZoneManager(const CCellCoverZoneManager&) = delete;
    CCellCoverZoneManager& operator=(const CCellCoverZoneManager&) = delete;

    // Not built yet: no zone data exists, so nothing is ever rebuilt.
    void Refresh() {}
    // Not built yet: no zone data exists, so no file has layers or samples to drop.
    void OnCloseLogFiles(std::vector<CString> /*closedFiles*/) {}
    // Not built yet: the zone data comes with the cell coverage zones.
    void SetDataLayer(CMapLayerBase* /*layer*/) {}

private:
    moLib::CMap1Ex* m_pMap;
    CMapMgr* m_pMapMgr;
};
