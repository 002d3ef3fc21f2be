/*
 * Keeps one selection of cells with their shapes and coverage polygons and turns it into a map
 * layer. A Select call computes the entries from the current stream and sets the mode; ShowZones
 * then draws them in the layer type of that mode. The stream and the cell layer have to be set
 * before selecting, as the entries draw on both. Refresh borrows the same members to rebuild the
 * layers of changed streams.
 */
#include "tools/CCellCoverZoneManager.h"

#include "afx/window/Cursors.h"
#include "basekit/progress/CProgressWnd.h"
#include "cells/CCellLayer.h"
#include "coverzones/CCellCoverZoneData.h"
#include "coverzones/CCellCoverZoneLayer.h"
#include "feedsource/IDataStream.h"
#include "layers/LoadProgress.h"
#include "mapctl/CMap1Ex.h"
#include "mapmgr/CMapMgr.h"
#include "network/ProtocolNames.h"

#include <algorithm>

namespace {

// The zone layer type of a selection mode; none for mode 0.
MapLayerTypeEnum TypeOfMode(int mode)
{
    switch (mode) {
    case 1: return MapLayerOneCellCoverZone;
    case 2: return MapLayerRectCellCoverZone;
    case 3: return MapLayerAllCellCoverZone;
    default: return MapLayerNoCheck;
    }
}

}  // namespace

CCellCoverZoneManager::CCellCoverZoneManager(moLib::CMap1Ex* map, CMapMgr* mapMgr)
    : m_pData(std::make_unique<CCellCoverZoneData>()), m_pMap(map), m_pMapMgr(mapMgr)
{}

CCellCoverZoneManager::~CCellCoverZoneManager() = default;

void CCellCoverZoneManager::SetDataStream(IDataStream* stream)
{
    m_pData->SetCurrentStream(stream);
}

void CCellCoverZoneManager::SetEntries(const std::vector<CellZoneKey>& keys,
                                       const std::vector<moLib::CMoPolygon>& zones)
{
    m_vecEntries.clear();
    m_vecEntries.reserve(keys.size());
    // The two vectors run in parallel: zone i belongs to key i, so zones must hold at least as
    // many elements as keys.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        moLib::CMoShape cell =
            m_pCellLayer ? m_pCellLayer->FindCellShape(keys[i].first, keys[i].second) : moLib::CMoShape();
        m_vecEntries.push_back({keys[i], std::move(cell), zones[i]});
    }
}

void CCellCoverZoneManager::SelectCell(const CellZoneKey& key)
{
    if (m_pData->GetCurrentStream()) {
        m_pData->PreAnalyseCurrent();
        SetEntries({key}, {m_pData->GetZone(key)});
    }
    m_nMode = 1;
}

void CCellCoverZoneManager::SelectCellsInRect(const std::vector<CellZoneKey>& keys)
{
    if (m_pData->GetCurrentStream()) {
        m_pData->PreAnalyseCurrent();
        SetEntries(keys, m_pData->GetZones(keys));
    }
    m_nMode = 2;
}

void CCellCoverZoneManager::SelectAllCells()
{
    if (m_pData->GetCurrentStream()) {
        m_pData->PreAnalyseCurrent();
        std::vector<CellZoneKey> keys;
        std::vector<moLib::CMoPolygon> zones;
        m_pData->GetAllZones(keys, zones);
        SetEntries(keys, zones);
    }
    m_nMode = 3;
}

void CCellCoverZoneManager::ShowZones()
{
    if (const MapLayerTypeEnum type = TypeOfMode(m_nMode); type != MapLayerNoCheck)
        BuildZoneLayer(m_vecEntries, type);
}

void CCellCoverZoneManager::BuildZoneLayer(const std::vector<ZoneEntry>& entries, MapLayerTypeEnum type)
{
    if (!m_pCellLayer)
        return;
    // The cast gives null both when no layer came back and when it is of another class, so one
    // test covers both.
    auto* layer = dynamic_cast<CCellCoverZoneLayer*>(m_pMapMgr->RecreateLayer(type, m_pCellLayer->GetProtocolType()));
    if (!layer)
        return;
    // The layer remembers its stream so that Refresh can later tell whether it belongs to a
    // changed one.
    layer->SetZoneStream(m_pData->GetCurrentStream());
    const CWaitCursor wait;
    layer->Clear();
    CProgressWnd window(FALSE);
    window.GoModal("初始化小区覆盖数据...");
    window.SetText("初始化小区覆盖数据...");
    window.SetRange(0, static_cast<int>(entries.size()), 1);
    {
        LoadProgress progress(window);
        layer->BeginAdd();
        for (const ZoneEntry& entry : entries) {
            layer->AddZone(entry.key, entry.cell, entry.zone);
            progress.Step();
        }
        layer->EndAdd();
    }
    layer->InitRender();
    m_pMap->Refresh();
}

void CCellCoverZoneManager::Refresh()
{
    // Zones computed under the old settings are dropped here, so the selections further down
    // compute them afresh.
    const std::set<IDataStream*> changed = m_pData->DropZonesOfChangedSettings();
    if (changed.empty())
        return;
    // What each layer of a changed stream shows, taken before the layers are made anew; the
    // highest on the map first, so that the order on the map stays.
    struct Shown {
        CString name;
        int index;
        int mode;
        IDataStream* stream;
        std::vector<CellZoneKey> cells;
    };
    std::vector<CMapLayerBase*> layers;
    m_pMapMgr->GetCoverZoneLayers(layers);
    std::vector<Shown> shown;
    for (CMapLayerBase* layer : layers) {
        const auto* zones = dynamic_cast<const CCellCoverZoneLayer*>(layer);
        if (zones && changed.contains(zones->GetZoneStream()))
            shown.push_back({layer->GetLayerName(), m_pMapMgr->GetMapLayerIndex(layer->GetLayerName()),
                             zones->GetZoneMode(), zones->GetZoneStream(), zones->GetCellKeys()});
    }
    // Descending by index: layers at 2, 7 and 5 are rebuilt in the order 7, 5, 2.
    std::sort(shown.begin(), shown.end(), [](const Shown& a, const Shown& b) { return a.index > b.index; });
    // The loop below overwrites the current stream, cell layer and mode for each layer, so they
    // are saved here and put back after it.
    const int mode = m_nMode;
    IDataStream* current = m_pData->GetCurrentStream();
    CCellLayer* cellLayer = m_pCellLayer;
    for (const Shown& layer : shown) {
        // Read before the rebuild, because BuildZoneLayer replaces the layer; the state is then
        // applied to the new layer and its legend entry.
        const BOOL visible = CMapMgr::IsLayerVisibleInSetting(layer.name);
        // Each layer with its own stream and the cells of that stream's network.
        m_pData->SetCurrentStream(layer.stream);
        m_pCellLayer = m_pMapMgr->GetCellLayerByProtocol(GetProtocolTypeByName(layer.stream->GetProtocolName()));
        // The rectangle selection serves all modes here because the list of cells is already
        // known. It sets m_nMode to 2, so the layer type has to come from the mode recorded for
        // the layer.
        SelectCellsInRect(layer.cells);
        if (const MapLayerTypeEnum type = TypeOfMode(layer.mode); type != MapLayerNoCheck)
            BuildZoneLayer(m_vecEntries, type);
        m_pMapMgr->SetLayerVisible(layer.name, visible, FALSE);
        m_pMapMgr->SetLegendCheck(layer.name, visible);
    }
    m_pData->SetCurrentStream(current);
    m_pCellLayer = cellLayer;
    m_nMode = mode;
}

void CCellCoverZoneManager::OnCloseLogFiles(const std::vector<CString>& closedFiles)
{
    for (const CString& name : closedFiles) {
        // Has to run before m_pData drops the log, while the current stream can still be asked for
        // its name. With the cell layer cleared, ShowZones draws nothing until SetCellLayer gives
        // a new one.
        if (const IDataStream* current = m_pData->GetCurrentStream(); current && current->GetName() == name)
            m_pCellLayer = nullptr;
        m_pMapMgr->RemoveClosedLogLayers(name);
        m_pData->OnCloseLogFile(name);
    }
}
