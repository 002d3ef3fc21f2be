/*
 * Answers every question about a layer type from one constexpr table indexed by the type's value.
 * Each public function goes through FindEntry, which turns a value outside the table into null, so
 * a caller may pass an unchecked integer cast to the enum and gets null, none or false. Creation
 * then calls the row's maker, the registry query copies a field, and the two yes/no queries test a
 * bit through HasUse. The table is immutable, so the queries share no changing state and need no
 * order of calls. A static_assert ties row position to enum value, which the direct indexing
 * depends on.
 */
#include "layers/LayerFactory.h"

#include "cells/CCellLayer.h"
#include "cells/CCellLayerVariant.h"
#include "cells/CFreqAndCPIQueryLayer.h"
#include "cells/CFreqAndCPIVerifyLayer.h"
#include "cells/CFreqAndCustomCPIQueryLayer.h"
#include "cells/CFreqAndCustomCPIVerifyLayer.h"
#include "cells/CFreqAndDownCPIQueryLayer.h"
#include "cells/CFreqAndDownCPIVerifyLayer.h"
#include "cells/CLonelyCellVerifyLayer.h"
#include "cells/CNeighborAdviceLayer.h"
#include "cells/CNeighbourCellQueryLayer.h"
#include "cells/CSameCodeQueryLayer.h"
#include "cells/CSameCodeVerifyLayer.h"
#include "cells/CSiteValueLayer.h"
#include "cells/CTDGSMNeighbourCellQueryLayer.h"
#include "cells/CTDGSMNeighbourCellVerifyLayer.h"
#include "cells/CUnilateralCellVerifyLayer.h"
#include "coverage/CAllCellCoverZoneLayer.h"
#include "coverage/CAutoIndoorLeakageLayer.h"
#include "coverage/CAutoMissingNeighborLayer.h"
#include "coverage/CAutoNoDominantCoverLayer.h"
#include "coverage/CAutoOverCoverLayer.h"
#include "coverage/CAutoPinpointCoverLayer.h"
#include "coverage/CAutoStrongInterferenceLayer.h"
#include "coverage/CAutoWeakCoverLayer.h"
#include "coverage/CNeighborOptimizeLayer.h"
#include "coverage/CNoDominantCellCoverageLayer.h"
#include "coverage/COneCellCoverZoneLayer.h"
#include "coverage/COverAngleCoverageLayer.h"
#include "coverage/COverDistanceCoverageLayer.h"
#include "coverage/CPilotPollutionLayer.h"
#include "coverage/CRectCellCoverZoneLayer.h"
#include "coverage/CScannerBestCellLineLayer.h"
#include "coverage/CScannerCellCoverLayer.h"
#include "coverage/CScannerCellOverCoverLayer.h"
#include "coverage/CSecondCellCoverageLayer.h"
#include "coverage/CSingleCellCoverageLayer.h"
#include "coverage/CStrongestCellCoverageLayer.h"
#include "coverage/CValidCellCoverageLayer.h"
#include "drivetest/CCustomEventLayer.h"
#include "drivetest/CEventLayer.h"
#include "drivetest/CIELayer.h"
#include "drivetest/CLogTraceLayer.h"
#include "drivetest/CMarkLayer.h"
#include "drivetest/CNetLineLayer.h"

#include <array>
#include <cstddef>

namespace {

using LayerMaker = std::unique_ptr<CMapLayerBase> (*)(CGeopane* view);

// One instance per layer class, all with the signature of LayerMaker, so that the table can hold
// their addresses side by side. The return converts the pointer to the base class, so Layer must
// derive publicly from CMapLayerBase, and the object is later deleted through that base.
template <class Layer>
std::unique_ptr<CMapLayerBase> Make(CGeopane* view)
{
    return std::make_unique<Layer>(view);
}

// What the manager may do with a layer of the type besides creating it.
enum Uses : unsigned {
    // No bit is set, so this value only fills a row. HasUse called with it would be false for
    // every type, since anything masked with 0 is 0.
    kCreateOnly = 0,
    kFromFile = 1U << 0U,  // CreateLayerFromFile may make it over an existing shapefile
    kObserver = 1U << 1U,  // GetObserver answers for it
};

// A row must stay usable in a constant expression, because the table is constexpr and is checked
// at compile time. For that reason it holds a plain function pointer and not a std::function.
struct LayerTypeEntry {
    MapLayerTypeEnum type;
    LayerMaker make;  // null: the type makes no layer object
    // Several types may share one registry: both MapLayerEvent and MapLayerCustomEvent give Event.
    // A registry therefore does not tell the type of a layer in it.
    std::optional<LayerRegistryEnum> registry;
    // Uses bits joined with |. The field is plain unsigned because a combination such as kFromFile
    // | kObserver, 1 | 2 = 3, is no enumerator of Uses.
    unsigned uses;
};

// A value without a layer object still needs a row, since leaving it out would shift all later
// rows down by one index. With a null maker, no registry and no uses, such a row answers the
// public functions just as a value outside the table does.
constexpr LayerTypeEntry NoLayer(MapLayerTypeEnum type)
{
    return {type, nullptr, std::nullopt, kCreateOnly};
}

using R = LayerRegistryEnum;

// One entry per value, in value order (checked below).
constexpr std::array kLayerTypes = {
    LayerTypeEntry{MapLayerIE, &Make<CIELayer>, R::IE, kFromFile | kObserver},
    LayerTypeEntry{MapLayerEvent, &Make<CEventLayer>, R::Event, kFromFile | kObserver},
    LayerTypeEntry{MapLayerCustomEvent, &Make<CCustomEventLayer>, R::Event, kFromFile | kObserver},
    LayerTypeEntry{MapLayerCell, &Make<CCellLayer>, R::Cell, kFromFile | kObserver},
    NoLayer(MapLayerNoCheck),
    LayerTypeEntry{MapLayerSiteValue, &Make<CSiteValueLayer>, R::SiteValue, kFromFile | kObserver},
    NoLayer(MapLayerShapefile),
    NoLayer(MapLayerImage),
    LayerTypeEntry{MapLayerNetLine, &Make<CNetLineLayer>, R::NetLine, kFromFile | kObserver},
    LayerTypeEntry{MapLayerSingleCellCoverage, &Make<CSingleCellCoverageLayer>, R::Coverage, kFromFile | kObserver},
    LayerTypeEntry{MapLayerStrongestCellCoverage, &Make<CStrongestCellCoverageLayer>, R::Coverage,
                   kFromFile | kObserver},
    LayerTypeEntry{MapLayerSecondCellCoverage, &Make<CSecondCellCoverageLayer>, R::Coverage, kFromFile | kObserver},
    LayerTypeEntry{MapLayerValidCellCoverage, &Make<CValidCellCoverageLayer>, R::Coverage, kFromFile | kObserver},
    LayerTypeEntry{MapLayerOverAngleCoverage, &Make<COverAngleCoverageLayer>, R::Coverage, kFromFile | kObserver},
    LayerTypeEntry{MapLayerOverDistanceCoverage, &Make<COverDistanceCoverageLayer>, R::Coverage,
                   kFromFile | kObserver},
    LayerTypeEntry{MapLayerNoDominantCellCoverage, &Make<CNoDominantCellCoverageLayer>, R::Coverage,
                   kFromFile | kObserver},
    LayerTypeEntry{MapLayerPilotPollution, &Make<CPilotPollutionLayer>, R::Coverage, kFromFile | kObserver},
    LayerTypeEntry{MapLayerScannerCellCover, &Make<CScannerCellCoverLayer>, R::Coverage, kFromFile | kObserver},
    LayerTypeEntry{MapLayerScannerCellOverCover, &Make<CScannerCellOverCoverLayer>, R::Coverage,
                   kFromFile | kObserver},
    NoLayer(MapLayerNoVerifyLayer),
    LayerTypeEntry{MapLayerScannerBestCellLine, &Make<CScannerBestCellLineLayer>, R::IE, kFromFile | kObserver},
    LayerTypeEntry{MapLayerNeighborOptimize, &Make<CNeighborOptimizeLayer>, R::NeighborOptimize,
                   kFromFile | kObserver},
    NoLayer(MapLayerReserved22),
    NoLayer(MapLayerCellVerify),
    LayerTypeEntry{MapLayerNeighbourCellQuery, &Make<CNeighbourCellQueryLayer>, R::CellCheck, kObserver},
    LayerTypeEntry{MapLayerUnilateralCellVerify, &Make<CUnilateralCellVerifyLayer>, R::CellCheck, kObserver},
    LayerTypeEntry{MapLayerLonelyCellVerify, &Make<CLonelyCellVerifyLayer>, R::CellCheck, kObserver},
    LayerTypeEntry{MapLayerFreqAndCPIQuery, &Make<CFreqAndCPIQueryLayer>, R::CellCheck, kObserver},
    LayerTypeEntry{MapLayerFreqAndCPIVerify, &Make<CFreqAndCPIVerifyLayer>, R::CellCheck, kObserver},
    LayerTypeEntry{MapLayerFreqAndDownCPIVerify, &Make<CFreqAndDownCPIVerifyLayer>, R::CellCheck, kObserver},
    LayerTypeEntry{MapLayerFreqAndDownCPIQuery, &Make<CFreqAndDownCPIQueryLayer>, R::CellCheck, kObserver},
    LayerTypeEntry{MapLayerFreqAndCustomCPIQuery, &Make<CFreqAndCustomCPIQueryLayer>, R::CellCheck, kObserver},
    LayerTypeEntry{MapLayerFreqAndCustomCPIVerify, &Make<CFreqAndCustomCPIVerifyLayer>, R::CellCheck, kObserver},
    LayerTypeEntry{MapLayerSameCodeQuery, &Make<CSameCodeQueryLayer>, R::CellCheck, kObserver},
    LayerTypeEntry{MapLayerSameCodeVerify, &Make<CSameCodeVerifyLayer>, R::CellCheck, kObserver},
    LayerTypeEntry{MapLayerMark, &Make<CMarkLayer>, R::Mark, kObserver},
    LayerTypeEntry{MapLayerNeighborAdvice, &Make<CNeighborAdviceLayer>, R::NeighborAdvice, kObserver},
    LayerTypeEntry{MapLayerLogTrace, &Make<CLogTraceLayer>, R::LogTrace, kCreateOnly},
    LayerTypeEntry{MapLayerCellVariant, &Make<CCellLayerVariant>, R::CellVariant, kCreateOnly},
    LayerTypeEntry{MapLayerAllCellCoverZone, &Make<CAllCellCoverZoneLayer>, R::CoverZone, kCreateOnly},
    LayerTypeEntry{MapLayerRectCellCoverZone, &Make<CRectCellCoverZoneLayer>, R::CoverZone, kCreateOnly},
    LayerTypeEntry{MapLayerOneCellCoverZone, &Make<COneCellCoverZoneLayer>, R::CoverZone, kCreateOnly},
    LayerTypeEntry{MapLayerAllCellCoverZoneReserved, &Make<CAllCellCoverZoneLayer>, R::CoverZone, kCreateOnly},
    LayerTypeEntry{MapLayerRectCellCoverZoneReserved, &Make<CRectCellCoverZoneLayer>, R::CoverZone, kCreateOnly},
    LayerTypeEntry{MapLayerOneCellCoverZoneReserved, &Make<COneCellCoverZoneLayer>, R::CoverZone, kCreateOnly},
    NoLayer(MapLayerAntennaJudge),
    LayerTypeEntry{MapLayerTDGSMNeighbourCellVerify, &Make<CTDGSMNeighbourCellVerifyLayer>, R::CellCheck,
                   kObserver},
    LayerTypeEntry{MapLayerTDGSMNeighbourCellQuery, &Make<CTDGSMNeighbourCellQueryLayer>, R::CellCheck, kObserver},
    LayerTypeEntry{MapLayerAutoWeakCover, &Make<CAutoWeakCoverLayer>, R::AutoCover, kObserver},
    LayerTypeEntry{MapLayerAutoOverCover, &Make<CAutoOverCoverLayer>, R::AutoCover, kObserver},
    LayerTypeEntry{MapLayerAutoStrongInterference, &Make<CAutoStrongInterferenceLayer>, R::AutoCover, kObserver},
    LayerTypeEntry{MapLayerAutoPinpointCover, &Make<CAutoPinpointCoverLayer>, R::AutoCover, kObserver},
    LayerTypeEntry{MapLayerAutoNoDominantCover, &Make<CAutoNoDominantCoverLayer>, R::AutoCover, kObserver},
    LayerTypeEntry{MapLayerAutoMissingNeighbor, &Make<CAutoMissingNeighborLayer>, R::AutoCover, kObserver},
    LayerTypeEntry{MapLayerAutoIndoorLeakage, &Make<CAutoIndoorLeakageLayer>, R::AutoCover, kObserver},
};

// Runs at compile time for the static_assert below. If the rows of MapLayerSiteValue (5) and
// MapLayerShapefile (6) were swapped, index 5 would hold type 6 and the result would be false.
constexpr bool IsInValueOrder()
{
    for (std::size_t index = 0; index < kLayerTypes.size(); ++index)
        if (kLayerTypes[index].type != static_cast<int>(index))
            return false;
    return true;
}
// FindEntry indexes without comparing the type again, so a misplaced row would hand out another
// type's class and registry; here it stops the build instead. Only the rows present are checked:
// an enum value added after the last row compiles without one, and is then treated as outside the
// table.
static_assert(IsInValueOrder(), "the entry of a layer type stands at the index of its value");

// The entry of the type; null for a value outside the table.
const LayerTypeEntry* FindEntry(MapLayerTypeEnum type)
{
    // The enum has int as its fixed underlying type, so any int can arrive here. The table has 55
    // rows: 54 passes, while 55 and -1 give null.
    if (type < 0 || static_cast<std::size_t>(type) >= kLayerTypes.size())
        return nullptr;
    // The pointer goes into the static table, so it stays valid for the whole run and nobody has
    // to free it.
    return &kLayerTypes[static_cast<std::size_t>(type)];
}

// Shared by the two yes/no queries, so that an unknown type is handled in one place.
bool HasUse(MapLayerTypeEnum type, Uses use)
{
    const LayerTypeEntry* entry = FindEntry(type);
    // The null test must come first, as && then skips the access to the row. For MapLayerMark,
    // uses is 2: masked with kFromFile (1) it gives 0, so false, and masked with kObserver (2) it
    // gives 2, so true.
    return entry != nullptr && (entry->uses & use) != 0;
}

}  // namespace

// Each call makes a separate object and records it nowhere; putting it into the registry named by
// GetLayerRegistry is left to the caller.
std::unique_ptr<CMapLayerBase> CreateLayerObject(MapLayerTypeEnum type, CGeopane* view)
{
    const LayerTypeEntry* entry = FindEntry(type);
    // Both tests are needed: a value outside the table has no row, and a NoLayer row has no maker
    // to call.
    return entry != nullptr && entry->make != nullptr ? entry->make(view) : nullptr;
}

// Returned by value, so the caller's copy is independent of the table. None has to be checked
// before use, since it is the answer both for NoLayer rows and for values outside the table.
std::optional<LayerRegistryEnum> GetLayerRegistry(MapLayerTypeEnum type)
{
    const LayerTypeEntry* entry = FindEntry(type);
    return entry != nullptr ? entry->registry : std::nullopt;
}

// In the present table every type with this use also has kObserver, but not the reverse:
// MapLayerNeighbourCellQuery has an observer and cannot be made from a file.
bool CanCreateLayerFromFile(MapLayerTypeEnum type)
{
    return HasUse(type, kFromFile);
}

// False does not mean that there is no layer class: MapLayerLogTrace and the cover zone types can
// be created but answer false here.
bool HasLayerObserver(MapLayerTypeEnum type)
{
    return HasUse(type, kObserver);
}
