// The layer manager's removals: one layer with its setting and files, every layer, and the cell
// layers of one technology.
#include "mapmgr/CMapMgr.h"

#include "afx/core/ProductCaption.h"
#include "basekit/project/CProject.h"
#include "coverzones/CCellCoverZoneLayer.h"
#include "feedsource/IDataStream.h"
#include "layers/CMapLayerBase.h"
#include "layers/ViewAccess.h"

namespace {

// The technology suffixes of cell layer names.
constexpr const char* kGsmSuffix = "_GSM";
constexpr const char* kWcdmaSuffix = "_WCDMA";
constexpr const char* kCdmaSuffix = "_CDMA";
constexpr const char* kLteSuffix = "_LTE";

bool Contains(const CString& name, const char* part)
{
    return name.Find(part) >= 0;
}

// The layer name marks a layer of that protocol; no protocol but those listed matches.
bool IsOfProtocol(const CString& name, ProtocolTypeEnum protocol)
{
    const bool others = Contains(name, kWcdmaSuffix) || Contains(name, kCdmaSuffix) || Contains(name, kLteSuffix);
    switch (protocol) {
    case GSM: return Contains(name, kGsmSuffix);
    case WCDMA: return Contains(name, kWcdmaSuffix);
    case CDMA: return Contains(name, kCdmaSuffix);
    case LTE: return Contains(name, kLteSuffix);
    case TDSCDMA: return !others && !Contains(name, kGsmSuffix);
    case DOUBLEPROTOCOL: return !others;
    default: return false;
    }
}

}  // namespace

BOOL CMapMgr::RemoveLayer(CString name, BOOL deleteFiles)
{
    return TakeLayerAway(name, deleteFiles, SettingFate::Drop);
}

BOOL CMapMgr::TakeLayerAway(const CString& name, BOOL deleteFiles, SettingFate fate)
{
    const CMapLayerBase* layer = FindLayer(name);
    if (!layer)
        layer = GetRegistryLayer(LayerRegistryEnum::Mark, name);
    if (!layer && !IsLayerInMap(name)) {
        ViewAccess::MessageBox(m_pOwner, "图层\"" + name + "\"不在地图上，无法移除", kProductCaption, MB_ICONSTOP);
        return FALSE;
    }
    // The layer's update is still running further up this thread's stack: its object must stay.
    if (layer && layer->IsBusy()) {
        ViewAccess::MessageBox(m_pOwner, "图层\"" + name + "\"正在更新数据，现在无法移除，请稍后再试", kProductCaption,
                               MB_ICONSTOP);
        return FALSE;
    }
    // Its files are whole, or their failure told, before the layer and its files go.
    WaitForLayerFiles(name);
    ClearLayerSelection(name);
    RemoveMapLayer(name);
    Unregister(name, fate);
    if (fate == SettingFate::Drop)
        g_project->RemoveMapLayerSetting(name);
    ForgetLayerFiles(name, deleteFiles);
    g_project->SetModifiedFlag(TRUE);
    return TRUE;
}

void CMapMgr::ForgetLayerFiles(const CString& name, BOOL deleteFiles)
{
    const auto file = m_mapLayerFile.find(name);
    if (file == m_mapLayerFile.end())
        return;
    // Only the sets the factory made are the manager's to delete; opened files are the user's.
    if (deleteFiles && m_setMadeLayerFiles.contains(name))
        DeleteShapeFiles(file->second);
    m_setMadeLayerFiles.erase(name);
    m_mapLayerFile.erase(file);
}

BOOL CMapMgr::RemoveLayerWithLegend(CString name)
{
    return TakeLayerAwayWithLegend(name, SettingFate::Drop);
}

BOOL CMapMgr::TakeLayerAwayWithLegend(CString name, SettingFate fate)
{
    if (!TakeLayerAway(name, FALSE, fate))
        return FALSE;
    RemoveLegendGroup(name);
    return TRUE;
}

void CMapMgr::CloseAllLayers(BOOL deleteFiles)
{
    // The settings outlive the window: the saved window state names these layers again.
    // A layer can take another with it (an optimisation layer its advice layer): skip what is gone.
    for (const CString& name : GetMapLayerNames()) {
        if (IsLayerInMap(name))
            TakeLayerAway(name, deleteFiles, SettingFate::Keep);
    }
    g_project->SetModifiedFlag(TRUE);
}

void CMapMgr::RemoveAllBSAnalyMapLayers(ProtocolTypeEnum protocol)
{
    using R = LayerRegistryEnum;
    const std::vector<CString> names = MapLayerNamesWhere([this](const CString& name) {
        return IsInRegistry(R::CellCheck, name) || IsInRegistry(R::NeighborAdvice, name) ||
               IsInRegistry(R::CellVariant, name) || IsInRegistry(R::Cell, name) || IsInRegistry(R::SiteValue, name);
    });
    for (const CString& name : names) {
        if (IsOfProtocol(name, protocol))
            RemoveLayerWithLegend(name);
    }
}

void CMapMgr::RemoveAllMapLayers()
{
    for (const CString& name : GetMapLayerNames()) {
        RemoveMapLayer(name);
        Unregister(name, SettingFate::Keep);
        ForgetLayerFiles(name, FALSE);
        RemoveLegendGroup(name);
    }
}

void CMapMgr::RemoveClosedLogLayers(const CString& streamName)
{
    std::vector<CString> closing;
    for (const auto& [name, layer] : RegistryOf(LayerRegistryEnum::CoverZone)) {
        const auto* zones = dynamic_cast<const CCellCoverZoneLayer*>(layer.get());
        if (zones && zones->GetZoneStream() && zones->GetZoneStream()->GetName() == streamName)
            closing.push_back(name);
    }
    for (const CString& name : closing) {
        RemoveLayer(name, TRUE);
        RemoveLegendGroup(name);
    }
}
