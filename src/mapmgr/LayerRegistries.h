#pragma once
// What the layer manager knows about each of its registries, one row per LayerRegistryEnum value
// (the table is in LayerRegistries.cpp): the group its layers belong to, whether the host gets
// their observers, where UnregisterLayer looks for a name, and the maker of their default
// settings. A layer type names its registry in its own row (LayerTypes.h).

#include "afx/core/CString.h"
#include "layers/MapLayerTypeEnum.h"
#include "mapmgr/LayerRegistryEnum.h"

#include <array>

class CMapMgr;

struct LayerRegistryRow {
    LayerRegistryEnum registry;
    LayerGroupEnum group;
    // The host gets the observers of the registry's layers; the map window itself feeds the
    // others.
    bool hostObserver;
    // The registry's place in UnregisterLayer's search, 0 first.
    int unregisterRank;
    // Stores the default setting of a layer the registry holds; 1 when stored.
    int (CMapMgr::*makeDefaultSetting)(const CString& name, MapLayerTypeEnum type);
};

[[nodiscard]] const LayerRegistryRow& GetRegistryRow(LayerRegistryEnum registry);
// The registries in the order UnregisterLayer searches them.
[[nodiscard]] const std::array<LayerRegistryEnum, kLayerRegistryCount>& GetUnregisterOrder();
[[nodiscard]] LayerGroupEnum GetLayerGroup(LayerRegistryEnum registry);
[[nodiscard]] bool HasRegistryObserver(LayerRegistryEnum registry);
