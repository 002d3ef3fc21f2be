#include "mapmgr/LayerFactory.h"

#include "cells/CCellLayer.h"
#include "cells/CCellLayerVariant.h"
#include "checks/CFreqAndCPIQueryLayer.h"
#include "checks/CFreqAndCPIVerifyLayer.h"
#include "checks/CFreqAndCustomCPIQueryLayer.h"
#include "checks/CFreqAndCustomCPIVerifyLayer.h"
#include "checks/CFreqAndDownCPIQueryLayer.h"
#include "checks/CFreqAndDownCPIVerifyLayer.h"
#include "checks/CLonelyCellVerifyLayer.h"
#include "checks/CNeighborAdviceLayer.h"
#include "checks/CNeighbourCellQueryLayer.h"
#include "checks/CSameCodeQueryLayer.h"
#include "checks/CSameCodeVerifyLayer.h"
#include "cells/CSiteValueLayer.h"
#include "checks/CTDGSMNeighbourCellQueryLayer.h"
#include "checks/CTDGSMNeighbourCellVerifyLayer.h"
#include "checks/CUnilateralCellVerifyLayer.h"
#include "coverzones/CAllCellCoverZoneLayer.h"
#include "autocover/CAutoIndoorLeakageLayer.h"
#include "autocover/CAutoMissingNeighborLayer.h"
#include "autocover/CAutoNoDominantCoverLayer.h"
#include "autocover/CAutoOverCoverLayer.h"
#include "autocover/CAutoPinpointCoverLayer.h"
#include "autocover/CAutoStrongInterferenceLayer.h"
#include "autocover/CAutoWeakCoverLayer.h"
#include "scanner/CNeighborOptimizeLayer.h"
#include "coverage/CNoDominantCellCoverageLayer.h"
#include "coverzones/COneCellCoverZoneLayer.h"
#include "coverage/COverAngleCoverageLayer.h"
#include "coverage/COverDistanceCoverageLayer.h"
#include "scanner/CPilotPollutionLayer.h"
#include "coverzones/CRectCellCoverZoneLayer.h"
#include "scanner/CScannerBestCellLineLayer.h"
#include "scanner/CScannerCellCoverLayer.h"
#include "scanner/CScannerCellOverCoverLayer.h"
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
#include <map>

namespace {

using LayerMaker = std::unique_ptr<CMapLayerBase> (*)(CGeopane* view);

template <class Layer>
std::unique_ptr<CMapLayerBase> Make(CGeopane* view)
{
    return std::make_unique<Layer>(view);
}

// Whether CreateLayerFromFile may make the type's layer over an existing shapefile.
constexpr bool kFromFile = true;
constexpr bool kCreateOnly = false;

struct LayerTypeEntry {
    MapLayerTypeEnum type;
    LayerMaker make;  // null: the type makes no layer object
    std::optional<LayerRegistryEnum> registry;
    bool fromFile;
};

constexpr LayerTypeEntry NoLayer(MapLayerTypeEnum type)
{
    return {type, nullptr, std::nullopt, kCreateOnly};
}

using R = LayerRegistryEnum;

// One entry per value, in value order (checked below).
constexpr std::array kLayerTypes = {
    LayerTypeEntry{MapLayerIE, &Make<CIELayer>, R::IE, kFromFile},
    LayerTypeEntry{MapLayerEvent, &Make<CEventLayer>, R::Event, kFromFile},
    LayerTypeEntry{MapLayerCustomEvent, &Make<CCustomEventLayer>, R::Event, kFromFile},
    LayerTypeEntry{MapLayerCell, &Make<CCellLayer>, R::Cell, kFromFile},
    NoLayer(MapLayerNoCheck),
    LayerTypeEntry{MapLayerSiteValue, &Make<CSiteValueLayer>, R::SiteValue, kFromFile},
    NoLayer(MapLayerShapefile),
    NoLayer(MapLayerImage),
    LayerTypeEntry{MapLayerNetLine, &Make<CNetLineLayer>, R::NetLine, kFromFile},
    LayerTypeEntry{MapLayerSingleCellCoverage, &Make<CSingleCellCoverageLayer>, R::Coverage, kFromFile},
    LayerTypeEntry{MapLayerStrongestCellCoverage, &Make<CStrongestCellCoverageLayer>, R::Coverage,
                   kFromFile},
    LayerTypeEntry{MapLayerSecondCellCoverage, &Make<CSecondCellCoverageLayer>, R::Coverage, kFromFile},
    LayerTypeEntry{MapLayerValidCellCoverage, &Make<CValidCellCoverageLayer>, R::Coverage, kFromFile},
    LayerTypeEntry{MapLayerOverAngleCoverage, &Make<COverAngleCoverageLayer>, R::Coverage, kFromFile},
    LayerTypeEntry{MapLayerOverDistanceCoverage, &Make<COverDistanceCoverageLayer>, R::Coverage,
                   kFromFile},
    LayerTypeEntry{MapLayerNoDominantCellCoverage, &Make<CNoDominantCellCoverageLayer>, R::Coverage,
                   kFromFile},
    LayerTypeEntry{MapLayerPilotPollution, &Make<CPilotPollutionLayer>, R::Coverage, kFromFile},
    LayerTypeEntry{MapLayerScannerCellCover, &Make<CScannerCellCoverLayer>, R::Coverage, kFromFile},
    LayerTypeEntry{MapLayerScannerCellOverCover, &Make<CScannerCellOverCoverLayer>, R::Coverage,
                   kFromFile},
    NoLayer(MapLayerNoVerifyLayer),
    LayerTypeEntry{MapLayerScannerBestCellLine, &Make<CScannerBestCellLineLayer>, R::IE, kFromFile},
    LayerTypeEntry{MapLayerNeighborOptimize, &Make<CNeighborOptimizeLayer>, R::NeighborOptimize,
                   kFromFile},
    NoLayer(MapLayerReserved22),
    NoLayer(MapLayerCellVerify),
    LayerTypeEntry{MapLayerNeighbourCellQuery, &Make<CNeighbourCellQueryLayer>, R::CellCheck, kCreateOnly},
    LayerTypeEntry{MapLayerUnilateralCellVerify, &Make<CUnilateralCellVerifyLayer>, R::CellCheck, kCreateOnly},
    LayerTypeEntry{MapLayerLonelyCellVerify, &Make<CLonelyCellVerifyLayer>, R::CellCheck, kCreateOnly},
    LayerTypeEntry{MapLayerFreqAndCPIQuery, &Make<CFreqAndCPIQueryLayer>, R::CellCheck, kCreateOnly},
    LayerTypeEntry{MapLayerFreqAndCPIVerify, &Make<CFreqAndCPIVerifyLayer>, R::CellCheck, kCreateOnly},
    LayerTypeEntry{MapLayerFreqAndDownCPIVerify, &Make<CFreqAndDownCPIVerifyLayer>, R::CellCheck, kCreateOnly},
    LayerTypeEntry{MapLayerFreqAndDownCPIQuery, &Make<CFreqAndDownCPIQueryLayer>, R::CellCheck, kCreateOnly},
    LayerTypeEntry{MapLayerFreqAndCustomCPIQuery, &Make<CFreqAndCustomCPIQueryLayer>, R::CellCheck, kCreateOnly},
    LayerTypeEntry{MapLayerFreqAndCustomCPIVerify, &Make<CFreqAndCustomCPIVerifyLayer>, R::CellCheck, kCreateOnly},
    LayerTypeEntry{MapLayerSameCodeQuery, &Make<CSameCodeQueryLayer>, R::CellCheck, kCreateOnly},
    LayerTypeEntry{MapLayerSameCodeVerify, &Make<CSameCodeVerifyLayer>, R::CellCheck, kCreateOnly},
    LayerTypeEntry{MapLayerMark, &Make<CMarkLayer>, R::Mark, kCreateOnly},
    LayerTypeEntry{MapLayerNeighborAdvice, &Make<CNeighborAdviceLayer>, R::NeighborAdvice, kCreateOnly},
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
                   kCreateOnly},
    LayerTypeEntry{MapLayerTDGSMNeighbourCellQuery, &Make<CTDGSMNeighbourCellQueryLayer>, R::CellCheck, kCreateOnly},
    LayerTypeEntry{MapLayerAutoWeakCover, &Make<CAutoWeakCoverLayer>, R::AutoCover, kCreateOnly},
    LayerTypeEntry{MapLayerAutoOverCover, &Make<CAutoOverCoverLayer>, R::AutoCover, kCreateOnly},
    LayerTypeEntry{MapLayerAutoStrongInterference, &Make<CAutoStrongInterferenceLayer>, R::AutoCover, kCreateOnly},
    LayerTypeEntry{MapLayerAutoPinpointCover, &Make<CAutoPinpointCoverLayer>, R::AutoCover, kCreateOnly},
    LayerTypeEntry{MapLayerAutoNoDominantCover, &Make<CAutoNoDominantCoverLayer>, R::AutoCover, kCreateOnly},
    LayerTypeEntry{MapLayerAutoMissingNeighbor, &Make<CAutoMissingNeighborLayer>, R::AutoCover, kCreateOnly},
    LayerTypeEntry{MapLayerAutoIndoorLeakage, &Make<CAutoIndoorLeakageLayer>, R::AutoCover, kCreateOnly},
};

constexpr bool IsInValueOrder()
{
    for (std::size_t index = 0; index < kLayerTypes.size(); ++index)
        if (kLayerTypes[index].type != static_cast<int>(index))
            return false;
    return true;
}
static_assert(IsInValueOrder(), "the entry of a layer type stands at the index of its value");

// The entry of the type; null for a value outside the table.
const LayerTypeEntry* FindEntry(MapLayerTypeEnum type)
{
    if (type < 0 || static_cast<std::size_t>(type) >= kLayerTypes.size())
        return nullptr;
    return &kLayerTypes[static_cast<std::size_t>(type)];
}

std::map<MapLayerTypeEnum, ScopedLayerMakerForTesting::Maker>& MakersForTesting()
{
    static std::map<MapLayerTypeEnum, ScopedLayerMakerForTesting::Maker> makers;
    return makers;
}

}  // namespace

std::unique_ptr<CMapLayerBase> CreateLayerObject(MapLayerTypeEnum type, CGeopane* view)
{
    const LayerTypeEntry* entry = FindEntry(type);
    if (entry == nullptr || entry->make == nullptr)
        return nullptr;
    const auto forTesting = MakersForTesting().find(type);
    return forTesting != MakersForTesting().end() ? forTesting->second(view) : entry->make(view);
}

std::optional<LayerRegistryEnum> GetLayerRegistry(MapLayerTypeEnum type)
{
    const LayerTypeEntry* entry = FindEntry(type);
    return entry != nullptr ? entry->registry : std::nullopt;
}

bool CanCreateLayerFromFile(MapLayerTypeEnum type)
{
    const LayerTypeEntry* entry = FindEntry(type);
    return entry != nullptr && entry->fromFile;
}

bool HasLayerObserver(MapLayerTypeEnum type)
{
    const std::optional<LayerRegistryEnum> registry = GetLayerRegistry(type);
    return registry && HasRegistryObserver(*registry);
}

ScopedLayerMakerForTesting::ScopedLayerMakerForTesting(MapLayerTypeEnum type, Maker maker) : m_type(type)
{
    auto& makers = MakersForTesting();
    if (const auto it = makers.find(type); it != makers.end())
        m_previous = std::move(it->second);
    makers[type] = std::move(maker);
}

ScopedLayerMakerForTesting::~ScopedLayerMakerForTesting()
{
    auto& makers = MakersForTesting();
    if (m_previous)
        makers[m_type] = std::move(m_previous);
    else
        makers.erase(m_type);
}
