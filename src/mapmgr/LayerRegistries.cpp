/*
 * Keeps one constant table of what the layer manager knows about its registries and answers the
 * lookups from it. The group and observer queries read fields of the row that GetRegistryRow finds
 * by plain indexing. GetUnregisterOrder inverts the rank column once, turning rank by registry
 * into registry by rank. Both depend on the table's shape, so a compile-time check guards the row
 * order and the ranks.
 */
#include "mapmgr/LayerRegistries.h"

#include "mapmgr/CMapMgr.h"

namespace {

using R = LayerRegistryEnum;
using G = LayerGroupEnum;

// Whether the host gets the observers of the registry's layers.
constexpr bool kObserved = true;
constexpr bool kFedByTheWindow = false;

}  // namespace

// The enum value is used directly as the index, so a value outside the enum would read past the
// table. The reference stays valid for the whole run because the rows are static.
const LayerRegistryRow& GetRegistryRow(LayerRegistryEnum registry)
{
    // One row per registry, in value order (checked below).
    static constexpr std::array<LayerRegistryRow, kLayerRegistryCount> kRows = {{
        {R::IE, G::Data, kObserved, 0, &CMapMgr::InitIELayerSetting},
        {R::Event, G::Data, kObserved, 1, &CMapMgr::InitEventLayerSetting},
        {R::Cell, G::Data, kObserved, 2, &CMapMgr::InitCellLayerSetting},
        {R::SiteValue, G::Data, kObserved, 3, &CMapMgr::InitSiteValueLayerSetting},
        {R::CellCheck, G::Data, kObserved, 6, &CMapMgr::InitCheckLayerSetting},
        {R::Mark, G::Data, kObserved, 7, &CMapMgr::InitMarkLayerSetting},
        {R::NeighborAdvice, G::Data, kObserved, 8, &CMapMgr::InitNeighborAdviceLayerSetting},
        {R::NeighborOptimize, G::Data, kObserved, 9, &CMapMgr::InitNeighborOptimizeLayerSetting},
        {R::CellVariant, G::Data, kFedByTheWindow, 11, &CMapMgr::InitCellLayerSetting},
        {R::LogTrace, G::Data, kFedByTheWindow, 10, &CMapMgr::InitLogTraceLayerSetting},
        {R::NetLine, G::Analysis, kObserved, 4, &CMapMgr::InitNetLineLayerSetting},
        {R::Coverage, G::Analysis, kObserved, 5, &CMapMgr::InitCoverageLayerSetting},
        {R::CoverZone, G::Analysis, kFedByTheWindow, 12, &CMapMgr::InitCoverZoneLayerSetting},
        {R::AutoCover, G::Analysis, kObserved, 13, &CMapMgr::InitAutoCoverLayerSetting},
    }};
    // A row in the wrong place would hand out another registry's group and setting maker, and a
    // repeated rank would drop a registry from the search order; either stops the build here.
    static_assert(
        [] {
            std::array<bool, kLayerRegistryCount> ranked{};
            for (std::size_t index = 0; index < kRows.size(); ++index) {
                // A negative rank turns into a huge unsigned number, so the single upper bound
                // test below rejects it too, before ranked is indexed.
                const auto rank = static_cast<std::size_t>(kRows[index].unregisterRank);
                if (kRows[index].registry != static_cast<R>(index) || rank >= ranked.size() || ranked[rank])
                    return false;
                ranked[rank] = true;
            }
            return true;
        }(),
        "the row of a registry stands at the index of its value, and each has its own rank");
    return kRows[static_cast<std::size_t>(registry)];
}

const std::array<LayerRegistryEnum, kLayerRegistryCount>& GetUnregisterOrder()
{
    // Built on the first call and then shared. Ranks need not follow the enum: LogTrace has value
    // 9 and rank 10, CellVariant value 8 and rank 11, so LogTrace lands in order[10], ahead of
    // CellVariant in order[11]. Distinct ranks below the count fill every slot exactly once.
    static const std::array<LayerRegistryEnum, kLayerRegistryCount> kOrder = [] {
        std::array<LayerRegistryEnum, kLayerRegistryCount> order{};
        for (std::size_t index = 0; index < kLayerRegistryCount; ++index) {
            const auto registry = static_cast<LayerRegistryEnum>(index);
            order[static_cast<std::size_t>(GetRegistryRow(registry).unregisterRank)] = registry;
        }
        return order;
    }();
    return kOrder;
}

LayerGroupEnum GetLayerGroup(LayerRegistryEnum registry)
{
    return GetRegistryRow(registry).group;
}

bool HasRegistryObserver(LayerRegistryEnum registry)
{
    return GetRegistryRow(registry).hostObserver;
}
