/*
 * Keeps one constant row per automatic coverage layer and finds it by layer type or by problem
 * category, with a linear search over the few rows. The pointers returned lead into the static
 * table, so they stay valid for the whole run and must not be freed.
 */
#include "autocover/AutoCoverKinds.h"

#include <array>

namespace {

// Types and categories are unique across the rows, so the first match is the only one; a new row
// must keep both so.
constexpr std::array kAutoCoverKinds = {
    AutoCoverKind{MapLayerAutoWeakCover, 0, "弱覆盖", "生成弱覆盖图层...", "PCCPCH_RSCP", AutoCoverColumn::None},
    AutoCoverKind{MapLayerAutoOverCover, 1, "过覆盖", "生成过覆盖图层...", "PCCPCH_RSCP", AutoCoverColumn::None},
    AutoCoverKind{MapLayerAutoStrongInterference, 2, "强干扰", "生成强干扰图层...", "PCCPCH_RSCP",
                  AutoCoverColumn::Interference},
    AutoCoverKind{MapLayerAutoPinpointCover, 3, "针尖覆盖", "生成针尖覆盖图层...", "CI", AutoCoverColumn::None},
    AutoCoverKind{MapLayerAutoNoDominantCover, 4, "下行无主覆盖", "生成无主覆盖图层...", "PCCPCH_RSCP",
                  AutoCoverColumn::None},
    AutoCoverKind{MapLayerAutoMissingNeighbor, 5, "漏加同频邻区", "生成漏加同频邻区图层...", "PCCPCH_RSCP",
                  AutoCoverColumn::None},
    AutoCoverKind{MapLayerAutoIndoorLeakage, 6, "室内信号泄漏", "生成室内信号泄漏图层...", "Indoor",
                  AutoCoverColumn::Indoor},
};

}  // namespace

const AutoCoverKind* FindAutoCoverKind(MapLayerTypeEnum type)
{
    for (const AutoCoverKind& kind : kAutoCoverKinds)
        if (kind.type == type)
            return &kind;
    return nullptr;
}

const AutoCoverKind* FindAutoCoverCategory(int category)
{
    for (const AutoCoverKind& kind : kAutoCoverKinds)
        if (kind.category == category)
            return &kind;
    return nullptr;
}
