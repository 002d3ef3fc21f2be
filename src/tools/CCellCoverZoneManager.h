#pragma once
// The cell coverage zones of one view: which cells' zones are shown (one clicked cell, the cells
// in a dragged rectangle, or every cell with samples in the stream), the zone layers that show
// them, and their rebuild when the zone settings change or their log closes.

#include "afx/core/CString.h"
#include "coverzones/CellZoneKey.h"
#include "layers/MapLayerTypeEnum.h"
#include "molib/geometry/CMoPolygon.h"
#include "molib/geometry/CMoShape.h"

#include <memory>
#include <vector>

class CCellCoverZoneData;
class CCellLayer;
class CMapMgr;
class IDataStream;
namespace moLib {
class CMap1Ex;
}

class CCellCoverZoneManager {
public:
    CCellCoverZoneManager(moLib::CMap1Ex* map, CMapMgr* mapMgr);
    ~CCellCoverZoneManager();
    CCellCoverZoneManager(const CCellCoverZoneManager&) = delete;
    CCellCoverZoneManager& operator=(const CCellCoverZoneManager&) = delete;

    // The stream the next selection is computed from (null: none).
    void SetDataStream(IDataStream* stream);
    // The cell layer that gives the cells' sectors and the zone layer's network.
    void SetCellLayer(CCellLayer* layer) noexcept { m_pCellLayer = layer; }

    // The zones of one cell (mode 1), of the listed cells in order (mode 2), or of every cell
    // with samples in the stream in key order (mode 3); without a stream only the mode changes.
    void SelectCell(const CellZoneKey& key);
    void SelectCellsInRect(const std::vector<CellZoneKey>& keys);
    void SelectAllCells();
    // The selection in the zone layer of its mode (41, 40, 39), made anew; nothing in mode 0.
    void ShowZones();

    // Every 100 ms: when the settings of a stream's network changed since its zones were
    // computed, every zone layer of that stream is computed again from the kept samples and
    // keeps its visibility. A comparison per stream while nothing changed.
    void Refresh();
    // Before the host closes these log files: the zone layers computed from their streams leave
    // the map with their files, and the streams' samples and zones are dropped.
    void OnCloseLogFiles(const std::vector<CString>& closedFiles);

    [[nodiscard]] int GetMode() const noexcept { return m_nMode; }
    [[nodiscard]] CCellCoverZoneData& GetData() noexcept { return *m_pData; }

private:
    struct ZoneEntry {
        CellZoneKey key;
        moLib::CMoShape cell;  // empty without a cell layer
        moLib::CMoPolygon zone;  // empty when none could be built
    };

    // The entries of the keys with their zones.
    void SetEntries(const std::vector<CellZoneKey>& keys, const std::vector<moLib::CMoPolygon>& zones);
    // The zone layer of the type recreated and filled with the entries.
    void BuildZoneLayer(const std::vector<ZoneEntry>& entries, MapLayerTypeEnum type);

    std::unique_ptr<CCellCoverZoneData> m_pData;
    moLib::CMap1Ex* m_pMap;
    CMapMgr* m_pMapMgr;
    CCellLayer* m_pCellLayer = nullptr;
    int m_nMode = 0;
    std::vector<ZoneEntry> m_vecEntries;
};
