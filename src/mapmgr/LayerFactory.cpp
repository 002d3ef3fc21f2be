/*
 * Holds one table row for each layer type and answers questions about a type from it: which class
 * to build, which registry holds the layer, how its legend behaves and what the map may do with
 * it. Every lookup goes through GetLayerTypeRow, which uses the type's value as the index, so the
 * order of the rows matters and is checked at compile time. CreateLayerObject builds the layer
 * from the row's function unless a ScopedLayerMakerForTesting has put another maker in place for
 * that type.
 */
#include "mapmgr/LayerFactory.h"

#include "mapmgr/LayerRegistries.h"
#include "mapmgr/LayerTypes.h"

#include "autocover/CAutoIndoorLeakageLayer.h"
#include "autocover/CAutoMissingNeighborLayer.h"
#include "autocover/CAutoNoDominantCoverLayer.h"
#include "autocover/CAutoOverCoverLayer.h"
#include "autocover/CAutoPinpointCoverLayer.h"
#include "autocover/CAutoStrongInterferenceLayer.h"
#include "autocover/CAutoWeakCoverLayer.h"
#include "cells/CCellLayer.h"
#include "cells/CCellLayerVariant.h"
#include "cells/CSiteValueLayer.h"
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
#include "checks/CTDGSMNeighbourCellQueryLayer.h"
#include "checks/CTDGSMNeighbourCellVerifyLayer.h"
#include "checks/CUnilateralCellVerifyLayer.h"
#include "coverage/CNoDominantCellCoverageLayer.h"
#include "coverage/COverAngleCoverageLayer.h"
#include "coverage/COverDistanceCoverageLayer.h"
#include "coverage/CSecondCellCoverageLayer.h"
#include "coverage/CSingleCellCoverageLayer.h"
#include "coverage/CStrongestCellCoverageLayer.h"
#include "coverage/CValidCellCoverageLayer.h"
#include "coverzones/CAllCellCoverZoneLayer.h"
#include "coverzones/COneCellCoverZoneLayer.h"
#include "coverzones/CRectCellCoverZoneLayer.h"
#include "drivetest/CCustomEventLayer.h"
#include "drivetest/CEventLayer.h"
#include "drivetest/CIELayer.h"
#include "drivetest/CLogTraceLayer.h"
#include "drivetest/CMarkLayer.h"
#include "drivetest/CNetLineLayer.h"
#include "scanner/CNeighborOptimizeLayer.h"
#include "scanner/CPilotPollutionLayer.h"
#include "scanner/CScannerBestCellLineLayer.h"
#include "scanner/CScannerCellCoverLayer.h"
#include "scanner/CScannerCellOverCoverLayer.h"

#include <array>
#include <cstddef>
#include <map>

namespace {

// Each use in the table yields an ordinary function for one class, so its address can stand in a
// constant row. Layer must derive from CMapLayerBase and have a constructor that takes the view.
template <class Layer>
std::unique_ptr<CMapLayerBase> Make(CGeopane* view)
{
    return std::make_unique<Layer>(view);
}

using R = LayerRegistryEnum;
using Suffix = LegendSuffix;
using Classes = LegendClasses;
using Menu = LegendMenu;
using Edit = LegendEdit;
using Swatch = LegendSwatch;
using SwatchSize = LegendSwatchSize;
using Tip = HoverTip;

// Whether CreateLayerFromFile may make the type's layer over an existing shapefile.
constexpr bool kFromFile = true;
// This does not stop CreateLayerObject, which never looks at the flag. A type with this value can
// still have a class, as the check and cover zone layers do; the rows without a class carry it
// too.
constexpr bool kCreateOnly = false;
// Whether SetLayerOffset moves the layer.
constexpr bool kMovable = true;
// Stands in the rows of the network lines, shapefiles, images and MapLayerReserved22. The other
// rows made by NoLayer are movable although they have no class.
constexpr bool kStays = false;
// Whether the identify tool shows the cells of the layer's features.
constexpr bool kCells = true;
// The check layers differ here: the frequency and same-code ones have kCells, while the neighbour,
// unilateral and lonely cell ones have kNoCells.
constexpr bool kNoCells = false;
// Whether a producer feeds the layer.
constexpr bool kProduced = true;
// Only pilot pollution and neighbour optimisation have kProduced; every other row has this value.
constexpr bool kNotProduced = false;

// The legend of the types without a legend group.
constexpr LegendTraits kNoLegend{Suffix::None,    Classes::None,     Menu::None, Edit::None,
                                 Swatch::Default, SwatchSize::Eight, false};
// IE layers and the scanner best-cell lines: the classes of the measured parameter.
constexpr LegendTraits kParameterLegend{Suffix::ParameterUnit,
                                        Classes::Parameter,
                                        Menu::Parameter,
                                        Edit::Parameter,
                                        Swatch::ParameterOrTable,
                                        SwatchSize::Parameter,
                                        true};
// The values are positional: suffix, classes, menu, edit, swatch, swatch size, and last whether
// editing needs a known parameter. A value put in the wrong place may still compile if the types
// agree.
constexpr LegendTraits kEventLegend{Suffix::Event,   Classes::Event,    Menu::Event, Edit::Event,
                                    Swatch::Default, SwatchSize::Eight, true};
// The same as the event legend except for Edit::None, so a change to one usually has to be weighed
// for the other.
constexpr LegendTraits kCustomEventLegend{Suffix::Event,   Classes::Event,    Menu::Event, Edit::None,
                                          Swatch::Default, SwatchSize::Eight, true};
// For MapLayerCell alone. The check layers share its suffix, classes and swatch through
// CheckLegend, but differ in where the colours are edited and in the swatch size.
constexpr LegendTraits kCellLegend{Suffix::ColourFieldIE, Classes::CellGroups,     Menu::Cell, Edit::CellColour,
                                   Swatch::DataTable,     SwatchSize::DefaultSize, false};
// Used by a single row. It takes the analysis menu, as the coverage legends do, but its classes
// come from a colour table rather than from an analysis.
constexpr LegendTraits kNeighborOptimizeLegend{Suffix::NotApplicable,
                                               Classes::ColourTable,
                                               Menu::AnalysisClasses,
                                               Edit::DataColour,
                                               Swatch::RegistryTable,
                                               SwatchSize::Eight,
                                               false};
// Shared by all the types in the AutoCover registry, so a change here reaches each of those rows.
constexpr LegendTraits kAutoCoverLegend{Suffix::ColourField,
                                        Classes::Analysis,
                                        Menu::AnalysisClasses,
                                        Edit::RegistryTable,
                                        Swatch::Segments,
                                        SwatchSize::Eight,
                                        false};

// Cell check layers and the cell variant: cell groups, edited in the type's registry.
constexpr LegendTraits CheckLegend(Menu menu)
{
    // Only the menu varies between the callers. Menu::CellFixedRender goes to most of the verify
    // layers but also to the neighbour cell query, so the choice cannot be derived from whether a
    // type is a query or a verification.
    return {Suffix::ColourFieldIE, Classes::CellGroups, menu, Edit::RegistryColour,
            Swatch::DataTable,     SwatchSize::Eight,   false};
}

// Layers without classes.
constexpr LegendTraits PlainLegend(Suffix suffix, Menu menu)
{
    // With neither classes nor an edit target, a caller chooses just the suffix and the menu. The
    // menu decides how the offset is offered: Plain, PlainOffsetGreyed or PlainWithoutOffset.
    return {suffix, Classes::None, menu, Edit::None, Swatch::Default, SwatchSize::Eight, false};
}

// Coverage and scanner analyses: their class breaks or value table, edited in the coverage registry.
constexpr LegendTraits CoverageLegend(Suffix suffix, Swatch swatch, bool editNeedsKnownParameter = false)
{
    // The last argument is false unless given. Pilot pollution is the one row that passes true, so
    // its legend needs a known parameter before it can be edited.
    return {suffix, Classes::Analysis, Menu::AnalysisClasses,  Edit::RegistryColour,
            swatch, SwatchSize::Eight, editNeedsKnownParameter};
}

// For values that have no layer class here, such as shapefiles and images. They still need a row,
// because leaving one out would shift every later row away from its index.
constexpr LayerTypeRow NoLayer(MapLayerTypeEnum type, bool movable = kMovable)
{
    // The null function makes CreateLayerObject return null, and the empty registry makes
    // GetLayerRegistry return nullopt and HasLayerObserver return false.
    return {type, nullptr, std::nullopt, kCreateOnly, kNoLegend, Tip::None, movable, kNoCells, kNotProduced};
}

// The common case for coverage and scanner analyses. Valid cell, no dominant cell and pilot
// pollution build their own legend instead, because their swatches come from the registry's table.
constexpr LegendTraits kCoverageLegend = CoverageLegend(Suffix::ColourFieldUnit, Swatch::ParameterOrTable);
// Used by the six cover zone rows. The three reserved types build the same classes as their plain
// counterparts, so both sets look alike in the legend.
constexpr LegendTraits kCoverZoneLegend = PlainLegend(Suffix::NotApplicable, Menu::PlainWithoutOffset);

// One row per value, in value order (checked below): type, class, registry, from file, legend,
// tip, movable, cells for the identify tool, fed by a producer.
constexpr std::array kLayerTypes = {
    LayerTypeRow{MapLayerIE, &Make<CIELayer>, R::IE, kFromFile, kParameterLegend, Tip::IdentifyValue, kMovable,
                 kNoCells, kNotProduced},
    LayerTypeRow{MapLayerEvent, &Make<CEventLayer>, R::Event, kFromFile, kEventLegend, Tip::None, kMovable, kNoCells,
                 kNotProduced},
    LayerTypeRow{MapLayerCustomEvent, &Make<CCustomEventLayer>, R::Event, kFromFile, kCustomEventLegend, Tip::None,
                 kMovable, kNoCells, kNotProduced},
    LayerTypeRow{MapLayerCell, &Make<CCellLayer>, R::Cell, kFromFile, kCellLegend, Tip::None, kMovable, kCells,
                 kNotProduced},
    NoLayer(MapLayerNoCheck),
    LayerTypeRow{MapLayerSiteValue, &Make<CSiteValueLayer>, R::SiteValue, kFromFile,
                 PlainLegend(Suffix::ColourFieldIE, Menu::Plain), Tip::None, kMovable, kNoCells, kNotProduced},
    NoLayer(MapLayerShapefile, kStays),
    NoLayer(MapLayerImage, kStays),
    // The network-wide lines are listed as a layer without classes, so that the legend hides and
    // removes them as it does every other layer it draws.
    LayerTypeRow{MapLayerNetLine, &Make<CNetLineLayer>, R::NetLine, kFromFile,
                 PlainLegend(Suffix::NotApplicable, Menu::PlainWithoutOffset), Tip::None, kStays, kNoCells,
                 kNotProduced},
    LayerTypeRow{MapLayerSingleCellCoverage, &Make<CSingleCellCoverageLayer>, R::Coverage, kFromFile, kCoverageLegend,
                 Tip::IdentifyValue, kMovable, kNoCells, kNotProduced},
    LayerTypeRow{MapLayerStrongestCellCoverage, &Make<CStrongestCellCoverageLayer>, R::Coverage, kFromFile,
                 kCoverageLegend, Tip::IdentifyValue, kMovable, kNoCells, kNotProduced},
    LayerTypeRow{MapLayerSecondCellCoverage, &Make<CSecondCellCoverageLayer>, R::Coverage, kFromFile, kCoverageLegend,
                 Tip::IdentifyValue, kMovable, kNoCells, kNotProduced},
    LayerTypeRow{MapLayerValidCellCoverage, &Make<CValidCellCoverageLayer>, R::Coverage, kFromFile,
                 CoverageLegend(Suffix::Count, Swatch::RegistryTable), Tip::IdentifyCount, kMovable, kNoCells,
                 kNotProduced},
    LayerTypeRow{MapLayerOverAngleCoverage, &Make<COverAngleCoverageLayer>, R::Coverage, kFromFile, kCoverageLegend,
                 Tip::IdentifyValue, kMovable, kNoCells, kNotProduced},
    LayerTypeRow{MapLayerOverDistanceCoverage, &Make<COverDistanceCoverageLayer>, R::Coverage, kFromFile,
                 kCoverageLegend, Tip::IdentifyValue, kMovable, kNoCells, kNotProduced},
    LayerTypeRow{MapLayerNoDominantCellCoverage, &Make<CNoDominantCellCoverageLayer>, R::Coverage, kFromFile,
                 CoverageLegend(Suffix::ColourFieldUnit, Swatch::RegistryTable), Tip::IdentifyCount, kMovable, kNoCells,
                 kNotProduced},
    LayerTypeRow{MapLayerPilotPollution, &Make<CPilotPollutionLayer>, R::Coverage, kFromFile,
                 CoverageLegend(Suffix::Count, Swatch::RegistryTable, true), Tip::IdentifyValue, kMovable, kNoCells,
                 kProduced},
    LayerTypeRow{MapLayerScannerCellCover, &Make<CScannerCellCoverLayer>, R::Coverage, kFromFile, kCoverageLegend,
                 Tip::IdentifyScannedLevel, kMovable, kNoCells, kNotProduced},
    LayerTypeRow{MapLayerScannerCellOverCover, &Make<CScannerCellOverCoverLayer>, R::Coverage, kFromFile,
                 kCoverageLegend, Tip::IdentifyScannedLevel, kMovable, kNoCells, kNotProduced},
    NoLayer(MapLayerNoVerifyLayer),
    LayerTypeRow{MapLayerScannerBestCellLine, &Make<CScannerBestCellLineLayer>, R::IE, kFromFile, kParameterLegend,
                 Tip::IdentifyValue, kMovable, kNoCells, kNotProduced},
    LayerTypeRow{MapLayerNeighborOptimize, &Make<CNeighborOptimizeLayer>, R::NeighborOptimize, kFromFile,
                 kNeighborOptimizeLegend, Tip::IdentifyValue, kMovable, kNoCells, kProduced},
    NoLayer(MapLayerReserved22, kStays),
    NoLayer(MapLayerCellVerify),
    LayerTypeRow{MapLayerNeighbourCellQuery, &Make<CNeighbourCellQueryLayer>, R::CellCheck, kCreateOnly,
                 CheckLegend(Menu::CellFixedRender), Tip::None, kMovable, kNoCells, kNotProduced},
    LayerTypeRow{MapLayerUnilateralCellVerify, &Make<CUnilateralCellVerifyLayer>, R::CellCheck, kCreateOnly,
                 CheckLegend(Menu::Cell), Tip::None, kMovable, kNoCells, kNotProduced},
    LayerTypeRow{MapLayerLonelyCellVerify, &Make<CLonelyCellVerifyLayer>, R::CellCheck, kCreateOnly,
                 CheckLegend(Menu::Cell), Tip::None, kMovable, kNoCells, kNotProduced},
    LayerTypeRow{MapLayerFreqAndCPIQuery, &Make<CFreqAndCPIQueryLayer>, R::CellCheck, kCreateOnly,
                 CheckLegend(Menu::Cell), Tip::None, kMovable, kCells, kNotProduced},
    LayerTypeRow{MapLayerFreqAndCPIVerify, &Make<CFreqAndCPIVerifyLayer>, R::CellCheck, kCreateOnly,
                 CheckLegend(Menu::CellFixedRender), Tip::None, kMovable, kCells, kNotProduced},
    LayerTypeRow{MapLayerFreqAndDownCPIVerify, &Make<CFreqAndDownCPIVerifyLayer>, R::CellCheck, kCreateOnly,
                 CheckLegend(Menu::CellFixedRender), Tip::None, kMovable, kCells, kNotProduced},
    LayerTypeRow{MapLayerFreqAndDownCPIQuery, &Make<CFreqAndDownCPIQueryLayer>, R::CellCheck, kCreateOnly,
                 CheckLegend(Menu::Cell), Tip::None, kMovable, kCells, kNotProduced},
    LayerTypeRow{MapLayerFreqAndCustomCPIQuery, &Make<CFreqAndCustomCPIQueryLayer>, R::CellCheck, kCreateOnly,
                 CheckLegend(Menu::Cell), Tip::None, kMovable, kCells, kNotProduced},
    LayerTypeRow{MapLayerFreqAndCustomCPIVerify, &Make<CFreqAndCustomCPIVerifyLayer>, R::CellCheck, kCreateOnly,
                 CheckLegend(Menu::CellFixedRender), Tip::None, kMovable, kCells, kNotProduced},
    LayerTypeRow{MapLayerSameCodeQuery, &Make<CSameCodeQueryLayer>, R::CellCheck, kCreateOnly, CheckLegend(Menu::Cell),
                 Tip::None, kMovable, kCells, kNotProduced},
    LayerTypeRow{MapLayerSameCodeVerify, &Make<CSameCodeVerifyLayer>, R::CellCheck, kCreateOnly,
                 CheckLegend(Menu::CellFixedRender), Tip::None, kMovable, kCells, kNotProduced},
    LayerTypeRow{MapLayerMark, &Make<CMarkLayer>, R::Mark, kCreateOnly, PlainLegend(Suffix::ColourFieldIE, Menu::Plain),
                 Tip::None, kMovable, kNoCells, kNotProduced},
    LayerTypeRow{MapLayerNeighborAdvice, &Make<CNeighborAdviceLayer>, R::NeighborAdvice, kCreateOnly,
                 PlainLegend(Suffix::NotApplicable, Menu::PlainOffsetGreyed), Tip::None, kMovable, kNoCells,
                 kNotProduced},
    LayerTypeRow{MapLayerLogTrace, &Make<CLogTraceLayer>, R::LogTrace, kCreateOnly,
                 PlainLegend(Suffix::NotApplicable, Menu::PlainWithoutOffset), Tip::None, kMovable, kNoCells,
                 kNotProduced},
    LayerTypeRow{MapLayerCellVariant, &Make<CCellLayerVariant>, R::CellVariant, kCreateOnly, CheckLegend(Menu::Cell),
                 Tip::None, kMovable, kCells, kNotProduced},
    LayerTypeRow{MapLayerAllCellCoverZone, &Make<CAllCellCoverZoneLayer>, R::CoverZone, kCreateOnly, kCoverZoneLegend,
                 Tip::None, kMovable, kNoCells, kNotProduced},
    LayerTypeRow{MapLayerRectCellCoverZone, &Make<CRectCellCoverZoneLayer>, R::CoverZone, kCreateOnly, kCoverZoneLegend,
                 Tip::None, kMovable, kNoCells, kNotProduced},
    LayerTypeRow{MapLayerOneCellCoverZone, &Make<COneCellCoverZoneLayer>, R::CoverZone, kCreateOnly, kCoverZoneLegend,
                 Tip::None, kMovable, kNoCells, kNotProduced},
    LayerTypeRow{MapLayerAllCellCoverZoneReserved, &Make<CAllCellCoverZoneLayer>, R::CoverZone, kCreateOnly,
                 kCoverZoneLegend, Tip::None, kMovable, kNoCells, kNotProduced},
    LayerTypeRow{MapLayerRectCellCoverZoneReserved, &Make<CRectCellCoverZoneLayer>, R::CoverZone, kCreateOnly,
                 kCoverZoneLegend, Tip::None, kMovable, kNoCells, kNotProduced},
    LayerTypeRow{MapLayerOneCellCoverZoneReserved, &Make<COneCellCoverZoneLayer>, R::CoverZone, kCreateOnly,
                 kCoverZoneLegend, Tip::None, kMovable, kNoCells, kNotProduced},
    NoLayer(MapLayerAntennaJudge),
    LayerTypeRow{MapLayerTDGSMNeighbourCellVerify, &Make<CTDGSMNeighbourCellVerifyLayer>, R::CellCheck, kCreateOnly,
                 CheckLegend(Menu::CellFixedRender), Tip::None, kMovable, kNoCells, kNotProduced},
    LayerTypeRow{MapLayerTDGSMNeighbourCellQuery, &Make<CTDGSMNeighbourCellQueryLayer>, R::CellCheck, kCreateOnly,
                 CheckLegend(Menu::CellRenderGreyed), Tip::None, kMovable, kNoCells, kNotProduced},
    LayerTypeRow{MapLayerAutoWeakCover, &Make<CAutoWeakCoverLayer>, R::AutoCover, kCreateOnly, kAutoCoverLegend,
                 Tip::EveryField, kMovable, kNoCells, kNotProduced},
    LayerTypeRow{MapLayerAutoOverCover, &Make<CAutoOverCoverLayer>, R::AutoCover, kCreateOnly, kAutoCoverLegend,
                 Tip::EveryField, kMovable, kNoCells, kNotProduced},
    LayerTypeRow{MapLayerAutoStrongInterference, &Make<CAutoStrongInterferenceLayer>, R::AutoCover, kCreateOnly,
                 kAutoCoverLegend, Tip::EveryField, kMovable, kNoCells, kNotProduced},
    LayerTypeRow{MapLayerAutoPinpointCover, &Make<CAutoPinpointCoverLayer>, R::AutoCover, kCreateOnly, kAutoCoverLegend,
                 Tip::EveryField, kMovable, kNoCells, kNotProduced},
    LayerTypeRow{MapLayerAutoNoDominantCover, &Make<CAutoNoDominantCoverLayer>, R::AutoCover, kCreateOnly,
                 kAutoCoverLegend, Tip::EveryField, kMovable, kNoCells, kNotProduced},
    LayerTypeRow{MapLayerAutoMissingNeighbor, &Make<CAutoMissingNeighborLayer>, R::AutoCover, kCreateOnly,
                 kAutoCoverLegend, Tip::EveryField, kMovable, kNoCells, kNotProduced},
    LayerTypeRow{MapLayerAutoIndoorLeakage, &Make<CAutoIndoorLeakageLayer>, R::AutoCover, kCreateOnly, kAutoCoverLegend,
                 Tip::EveryField, kMovable, kNoCells, kNotProduced},
};

// Evaluated by the compiler, so a misplaced row stops the build. If the MapLayerNoCheck row were
// removed, MapLayerSiteValue, whose value is 5, would stand at index 4 and the check would fail.
constexpr bool IsInValueOrder()
{
    // The loop runs over the rows, not over the enum. A value added after the last row therefore
    // passes the check and is answered with kNoType until it gets a row of its own.
    for (std::size_t index = 0; index < kLayerTypes.size(); ++index)
        if (kLayerTypes[index].type != static_cast<int>(index))
            return false;
    return true;
}
static_assert(IsInValueOrder(), "the row of a layer type stands at the index of its value");

// The row of a value outside the enum.
constexpr LayerTypeRow kNoType = NoLayer(static_cast<MapLayerTypeEnum>(-1));

// The replacement makers by type, shared by CreateLayerObject and the scoped objects. A type has
// an entry only while a ScopedLayerMakerForTesting for it is in force, so the map is normally
// empty.
std::map<MapLayerTypeEnum, ScopedLayerMakerForTesting::Maker>& MakersForTesting()
{
    // Created at the first call and kept until the program ends, so the returned reference stays
    // valid between calls.
    static std::map<MapLayerTypeEnum, ScopedLayerMakerForTesting::Maker> makers;
    return makers;
}

}  // namespace

// Takes a plain int, so a number that is no layer type can be passed as well. The row returned is
// a constant that lives as long as the program, and callers may keep the reference.
const LayerTypeRow& GetLayerTypeRow(int type)
{
    // Both ends are checked, so the index below always lies inside the table. A value of -1, or
    // one equal to the number of rows, gives kNoType: no class, no registry, but movable.
    if (type < 0 || static_cast<std::size_t>(type) >= kLayerTypes.size())
        return kNoType;
    return kLayerTypes[static_cast<std::size_t>(type)];
}

// Returns a new layer that the caller owns, or null for a type without a class. It does not enter
// the layer in a registry; that is left to the caller.
std::unique_ptr<CMapLayerBase> CreateLayerObject(MapLayerTypeEnum type, CGeopane* view)
{
    const LayerTypeRow& row = GetLayerTypeRow(type);
    // Tested before the replacement makers, so a maker registered for a type without a class, such
    // as MapLayerImage, is never called.
    if (row.make == nullptr)
        return nullptr;
    const auto forTesting = MakersForTesting().find(type);
    // A replacement wins over the row's own function and receives the same view.
    return forTesting != MakersForTesting().end() ? forTesting->second(view) : row.make(view);
}

// nullopt means that layers of this type are held in no registry, which is also the answer for a
// value outside the table. Callers must test the result before they use it.
std::optional<LayerRegistryEnum> GetLayerRegistry(MapLayerTypeEnum type)
{
    return GetLayerTypeRow(type).registry;
}

// Answers from the flag alone and does not look at any file. It is false for every type without a
// class, since NoLayer sets kCreateOnly.
bool CanCreateLayerFromFile(MapLayerTypeEnum type)
{
    return GetLayerTypeRow(type).fromFile;
}

// Whether a type has an observer depends on its registry alone, so all types that share one, such
// as the cell check layers, get the same answer.
bool HasLayerObserver(MapLayerTypeEnum type)
{
    const std::optional<LayerRegistryEnum> registry = GetLayerRegistry(type);
    // The registry is read only after it is known to be there; a type without one gives false.
    return registry && HasRegistryObserver(*registry);
}

// Replaces the type's maker for the lifetime of this object. Objects for the same type must end in
// the reverse order of their creation: an inner one saves the maker of the outer one and puts it
// back, and the outer one then removes the entry.
ScopedLayerMakerForTesting::ScopedLayerMakerForTesting(MapLayerTypeEnum type, Maker maker) : m_type(type)
{
    auto& makers = MakersForTesting();
    // The maker in force is moved out and kept here. What is left in the entry does not matter,
    // because the assignment below overwrites it.
    if (const auto it = makers.find(type); it != makers.end())
        m_previous = std::move(it->second);
    makers[type] = std::move(maker);
}

// Brings back the state found by the constructor, so that layers created afterwards no longer use
// this object's maker.
ScopedLayerMakerForTesting::~ScopedLayerMakerForTesting()
{
    auto& makers = MakersForTesting();
    // An empty m_previous means that no maker was in force before. The entry is then erased rather
    // than left empty, because CreateLayerObject calls whatever it finds under the type.
    if (m_previous)
        makers[m_type] = std::move(m_previous);
    else
        makers.erase(m_type);
}
