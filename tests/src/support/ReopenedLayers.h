#pragma once
// A map window's layers saved and reopened as a project opens again: every layer taken off the map
// and out of the legend with its files and settings kept, the logs closed (no system state, no
// stream services), then each opened again from its file, top first, as the host reopens them.

#include "basekit/SystemState.h"
#include "basekit/project/CProject.h"
#include "legend/CLegendView.h"
#include "mapmgr/CMapMgr.h"
#include "view/CGeopane.h"

#include <vector>

inline void ReopenWithoutLogs(CGeopane& view)
{
    struct Saved {
        CString name;
        CString file;
        MapLayerTypeEnum type;
    };
    CMapMgr& manager = view.GetMapMgr();
    std::vector<Saved> saved;
    for (const CString& name : manager.GetMapLayerNames()) {
        if (const CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(name))
            saved.push_back(
                {name, manager.GetLayerFilePath(name), static_cast<MapLayerTypeEnum>(setting->GetLayerType())});
    }
    manager.CloseAllLayers(FALSE);
    for (const Saved& layer : saved)
        view.GetLegendViewPtr()->RemoveLayer(layer.name);
    g_eSysState = SYS_STATE_IDLE;
    view.InitServiceMgr(nullptr);
    for (const Saved& layer : saved)
        view.ReopenLayer(layer.name, layer.file, layer.type);
}

// The layers as the legend lists them, top first.
inline std::vector<CString> LegendLayers(CGeopane& view)
{
    CLegend& legend = view.GetLegendViewPtr()->m_wndLegend;
    std::vector<CString> names;
    for (HTREEITEM root = legend.GetRootItem(); root; root = legend.GetNextSiblingItem(root))
        names.push_back(legend.GetItemLayerName(root));
    return names;
}
