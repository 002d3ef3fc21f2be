// The layer manager's work on the stored layer settings: making the defaults once, applying a
// setting to the map, storing the drawing order and choosing automatic offsets.
#include "mapmgr/CMapMgr.h"

#include "basekit/config/CSystemConfig.h"
#include "basekit/naming/LayerName.h"
#include "basekit/project/CProject.h"
#include "layers/CMapLayerBase.h"
#include "layers/ViewAccess.h"
#include "mapctl/CMap1Ex.h"
#include "mapctl/MapLayerFunctions.h"
#include "mapmgr/LayerRegistries.h"

#include <algorithm>
#include <utility>

namespace {

// How many offset steps CalcAutoOffset tries before it gives (0, 0).
constexpr int kAutoOffsetSteps = 65536;

}  // namespace

// Calling this again is harmless: a layer that already has a setting keeps it, and one that is
// missing from the map, or has no layer object there, gets none.
void CMapMgr::EnsureLayerSetting(const CString& name, MapLayerTypeEnum type)
{
    if (!IsLayerInMap(name) || GetMapLayer(name).IsEmpty() || g_project->GetMapLayerSettingByName(name))
        return;
    // The registry that holds the layer's object picks its defaults, the registries tried in
    // value order.
    for (std::size_t index = 0; index < kLayerRegistryCount; ++index) {
        const LayerRegistryRow& row = GetRegistryRow(static_cast<LayerRegistryEnum>(index));
        if (IsInRegistry(row.registry, name)) {
            (this->*row.makeDefaultSetting)(name, type);
            return;
        }
    }
    // Reached when no registry holds the name, so the layer gets the plain defaults.
    InitPlainLayerSetting(name, type);
}

void CMapMgr::ApplyLayerSetting(CString name)
{
    // Without a stored setting the layer stays just as it is.
    const CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(name);
    if (!setting)
        return;
    ClearLayerSelection(name);
    ApplyLabels(name, setting->GetIsLabeled(), FALSE);
    SetLayerOffset(name, setting->GetOffsetX(), setting->GetOffsetY());
    SetLayerVisible(name, setting->GetLayerVisibility(), FALSE);
}

void CMapMgr::ApplyAllLayerSettings()
{
    for (const CString& name : GetMapLayerNames()) {
        ApplyLayerSetting(name);
        SaveLayerIndex(name);
    }
    ViewAccess::GetMapPtr(m_pOwner)->Refresh();
}

void CMapMgr::SaveLayerIndex(const CString& name)
{
    CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(name);
    if (!setting)
        return;
    moLib::CMoMapLayer layer = GetMapLayer(name);
    // -1 marks a layer that has no object on the map; otherwise the index is the one the map
    // itself reports.
    setting->SetLayerIndex(layer.IsEmpty() ? -1 : ViewAccess::GetMapPtr(m_pOwner)->GetLayerIndex(layer.GetDispatch()));
}

void CMapMgr::SaveAllLayerIndexes()
{
    for (const CString& name : GetMapLayerNames())
        SaveLayerIndex(name);
}

void CMapMgr::SaveLayerOrder()
{
    const std::vector<CString> names = GetMapLayerNames();
    for (std::size_t index = 0; index < names.size(); ++index) {
        // The position counts every name, including those without a setting. With A, B and C
        // listed and no setting for B, A stores 0 and C stores 2.
        if (CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(names[index]))
            setting->SetLayerIndex(static_cast<int>(index));
    }
}

// With automatic offsets switched off, x and y keep what the caller put in them, so the caller
// must set them first. Otherwise the result is the first multiple of the configured step that no
// other IE or coverage layer of the same stream uses.
void CMapMgr::CalcAutoOffset(const CString& name, double& x, double& y)
{
    if (!g_systemConfig.GetAutoOffset())
        return;
    x = 0.0;
    y = 0.0;
    const CString stream = GetStreamByLayerName(name);
    std::vector<std::pair<double, double>> taken;
    for (const LayerRegistryEnum registry : {LayerRegistryEnum::IE, LayerRegistryEnum::Coverage}) {
        for (const auto& [layerName, layer] : RegistryOf(registry)) {
            // The layer itself is left out, so its present offset does not count as taken when it
            // is placed again.
            if (layerName == name || GetStreamByLayerName(layerName) != stream)
                continue;
            double takenX = 0.0;
            double takenY = 0.0;
            layer->GetOffset(takenX, takenY);
            taken.emplace_back(takenX, takenY);
        }
    }
    for (int step = 0; step < kAutoOffsetSteps; ++step) {
        const std::pair candidate(step * g_systemConfig.GetXAutoOffset(), step * g_systemConfig.GetYAutoOffset());
        // The comparison is exact. With steps of 0.5 and 0.25 and (0, 0) and (0.5, 0.25) taken,
        // steps 0 and 1 fail and step 2 gives (1.0, 0.5). If both steps are zero, every candidate
        // is (0, 0).
        if (std::find(taken.begin(), taken.end(), candidate) == taken.end()) {
            x = candidate.first;
            y = candidate.second;
            return;
        }
    }
    x = 0.0;
    y = 0.0;
}
