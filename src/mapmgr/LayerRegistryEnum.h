#pragma once
// The registries of the layer manager, one per kind of layer object, and the two groups they form.

#include <cstddef>

// The values number the manager's registries: keep them dense, kLayerRegistryCount last.
enum class LayerRegistryEnum {
    IE,
    Event,
    Cell,
    SiteValue,
    CellCheck,
    Mark,
    NeighborAdvice,
    NeighborOptimize,
    CellVariant,
    LogTrace,
    NetLine,
    Coverage,
    CoverZone,
    AutoCover,
};

inline constexpr std::size_t kLayerRegistryCount = static_cast<std::size_t>(LayerRegistryEnum::AutoCover) + 1;

enum class LayerGroupEnum {
    Data,
    Analysis,
};

// The network-wide lines, the coverage and scanner analyses, the coverage zones and the automatic
// coverage problems are analysis layers; every other registry holds data layers.
constexpr LayerGroupEnum GetLayerGroup(LayerRegistryEnum registry)
{
    switch (registry) {
    case LayerRegistryEnum::NetLine:
    case LayerRegistryEnum::Coverage:
    case LayerRegistryEnum::CoverZone:
    case LayerRegistryEnum::AutoCover:
        return LayerGroupEnum::Analysis;
    default:
        return LayerGroupEnum::Data;
    }
}

// The host gets the observers of the layers of every registry but the log trace, cell variant and
// coverage zone ones, whose layers are fed by the map window itself.
constexpr bool HasRegistryObserver(LayerRegistryEnum registry)
{
    switch (registry) {
    case LayerRegistryEnum::LogTrace:
    case LayerRegistryEnum::CellVariant:
    case LayerRegistryEnum::CoverZone:
        return false;
    default:
        return true;
    }
}
