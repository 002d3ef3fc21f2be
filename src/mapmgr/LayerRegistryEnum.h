#pragma once
// The registries of the layer manager, one per kind of layer object, and the two groups they form.
// What the manager knows about each registry is its row in LayerRegistries.h.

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
