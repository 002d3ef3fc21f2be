// The layer factory: for every layer type the class it makes, the registry that keeps it, whether
// it can be made over a shapefile and whether the host gets its observer; the class tree the
// layer objects stand in; the modes and flags of the coverage zone layers.
#include <gtest/gtest.h>

#include "mapmgr/LayerRegistries.h"

#include "autocover/CAutoCoverLayer.h"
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
#include "checks/CCellCheckLayer.h"
#include "checks/CCodeQueryLayer.h"
#include "checks/CCodeVerifyLayer.h"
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
#include "coverage/CBestServerCoverageLayer.h"
#include "coverage/CCoverageLayer.h"
#include "coverage/CMultiCellCoverageLayer.h"
#include "coverage/CNoDominantCellCoverageLayer.h"
#include "coverage/COverAngleCoverageLayer.h"
#include "coverage/COverDistanceCoverageLayer.h"
#include "coverage/CSecondCellCoverageLayer.h"
#include "coverage/CSingleCellCoverageBase.h"
#include "coverage/CSingleCellCoverageLayer.h"
#include "coverage/CStrongestCellCoverageLayer.h"
#include "coverage/CValidCellCoverageLayer.h"
#include "coverzones/CAllCellCoverZoneLayer.h"
#include "coverzones/CCellCoverZoneLayer.h"
#include "coverzones/COneCellCoverZoneLayer.h"
#include "coverzones/CRectCellCoverZoneLayer.h"
#include "drivetest/CCustomEventLayer.h"
#include "drivetest/CEventLayer.h"
#include "drivetest/CIELayer.h"
#include "drivetest/CLogTraceLayer.h"
#include "drivetest/CMarkLayer.h"
#include "drivetest/CNetLineLayer.h"
#include "mapmgr/LayerFactory.h"
#include "scanner/CNeighborOptimizeLayer.h"
#include "scanner/CPilotPollutionLayer.h"
#include "scanner/CScannerBestCellLineLayer.h"
#include "scanner/CScannerCellCoverLayer.h"
#include "scanner/CScannerCellOverCoverLayer.h"
#include "scanner/CScannerLayer.h"
#include "support/MapWindowFixture.h"
#include "view/CGeopane.h"

#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// Tells whether a layer object is of one class (or derives from it), and names the class.
struct ClassCheck {
    // A lambda without captures converts to this plain function pointer, so checks for different
    // classes fit in one table. A null layer gives false, as dynamic_cast of a null pointer is
    // null.
    bool (*is)(CMapLayerBase* layer);
    // A type_info cannot be copied but lives as long as the program, so a pointer to it can be
    // kept in the tables.
    const std::type_info* type;
};

// Builds both halves of a check from one class, so the cast and the name in the messages cannot
// drift apart.
template <class Layer>
ClassCheck Is()
{
    return {[](CMapLayerBase* layer) { return dynamic_cast<Layer*>(layer) != nullptr; }, &typeid(Layer)};
}

// Layer objects are made for a view, so each test opens a real map window first and takes the view
// from its frame.
class LayerFactoryTest : public MapWindowTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, as the creator and the host application used on the next
        // line belong to its setup. A failed ASSERT in here makes the test framework skip the test
        // body, so the tests can use the view without checking it.
        MapWindowTest::SetUp();
        ASSERT_TRUE(creator->Register(hostApp.get()));
        CMapFrame* frame = Open("地图窗口");
        ASSERT_NE(frame, nullptr);
        view = frame->GetGeopanePtr();
        ASSERT_NE(view, nullptr);
    }

    // Borrowed from the open frame; the fixture never deletes it.
    CGeopane* view = nullptr;
};

// The rows run without a gap from -1 to 55, so numbers that make no layer are checked as closely
// as the others. For those, all four answers must agree: no object, no registry, no file and no
// observer.
TEST_F(LayerFactoryTest, EveryTypeMakesItsClassForItsRegistryWithItsFileAndObserverUse)
{
    using R = LayerRegistryEnum;
    struct Row {
        // A plain number rather than an enumerator, so the table can also hold values that make no
        // layer.
        int type;
        // Empty when the factory must return null.
        std::optional<ClassCheck> made;
        // Several types may share a registry: 1 and 2 are both kept with the events, and 9 to 18
        // all with the coverage layers.
        std::optional<LayerRegistryEnum> registry;
        // True for the types up to 21 that make a layer and false from 24 on.
        bool fromFile;
        // Not the same as being made: 37 to 44 make layers but get no observer. Each type that can
        // be made over a file does have one.
        bool observer;
    };
    // Types 42 to 44 repeat the classes and the registry of 39 to 41, so the class alone does not
    // tell which type a zone layer was made for.
    const std::vector<Row> rows = {
        {-1, std::nullopt, std::nullopt, false, false},
        {0, Is<CIELayer>(), R::IE, true, true},
        {1, Is<CEventLayer>(), R::Event, true, true},
        {2, Is<CCustomEventLayer>(), R::Event, true, true},
        {3, Is<CCellLayer>(), R::Cell, true, true},
        {4, std::nullopt, std::nullopt, false, false},
        {5, Is<CSiteValueLayer>(), R::SiteValue, true, true},
        {6, std::nullopt, std::nullopt, false, false},
        {7, std::nullopt, std::nullopt, false, false},
        {8, Is<CNetLineLayer>(), R::NetLine, true, true},
        {9, Is<CSingleCellCoverageLayer>(), R::Coverage, true, true},
        {10, Is<CStrongestCellCoverageLayer>(), R::Coverage, true, true},
        {11, Is<CSecondCellCoverageLayer>(), R::Coverage, true, true},
        {12, Is<CValidCellCoverageLayer>(), R::Coverage, true, true},
        {13, Is<COverAngleCoverageLayer>(), R::Coverage, true, true},
        {14, Is<COverDistanceCoverageLayer>(), R::Coverage, true, true},
        {15, Is<CNoDominantCellCoverageLayer>(), R::Coverage, true, true},
        {16, Is<CPilotPollutionLayer>(), R::Coverage, true, true},
        {17, Is<CScannerCellCoverLayer>(), R::Coverage, true, true},
        {18, Is<CScannerCellOverCoverLayer>(), R::Coverage, true, true},
        {19, std::nullopt, std::nullopt, false, false},
        {20, Is<CScannerBestCellLineLayer>(), R::IE, true, true},
        {21, Is<CNeighborOptimizeLayer>(), R::NeighborOptimize, true, true},
        {22, std::nullopt, std::nullopt, false, false},
        {23, std::nullopt, std::nullopt, false, false},
        {24, Is<CNeighbourCellQueryLayer>(), R::CellCheck, false, true},
        {25, Is<CUnilateralCellVerifyLayer>(), R::CellCheck, false, true},
        {26, Is<CLonelyCellVerifyLayer>(), R::CellCheck, false, true},
        {27, Is<CFreqAndCPIQueryLayer>(), R::CellCheck, false, true},
        {28, Is<CFreqAndCPIVerifyLayer>(), R::CellCheck, false, true},
        {29, Is<CFreqAndDownCPIVerifyLayer>(), R::CellCheck, false, true},
        {30, Is<CFreqAndDownCPIQueryLayer>(), R::CellCheck, false, true},
        {31, Is<CFreqAndCustomCPIQueryLayer>(), R::CellCheck, false, true},
        {32, Is<CFreqAndCustomCPIVerifyLayer>(), R::CellCheck, false, true},
        {33, Is<CSameCodeQueryLayer>(), R::CellCheck, false, true},
        {34, Is<CSameCodeVerifyLayer>(), R::CellCheck, false, true},
        {35, Is<CMarkLayer>(), R::Mark, false, true},
        {36, Is<CNeighborAdviceLayer>(), R::NeighborAdvice, false, true},
        {37, Is<CLogTraceLayer>(), R::LogTrace, false, false},
        {38, Is<CCellLayerVariant>(), R::CellVariant, false, false},
        {39, Is<CAllCellCoverZoneLayer>(), R::CoverZone, false, false},
        {40, Is<CRectCellCoverZoneLayer>(), R::CoverZone, false, false},
        {41, Is<COneCellCoverZoneLayer>(), R::CoverZone, false, false},
        {42, Is<CAllCellCoverZoneLayer>(), R::CoverZone, false, false},
        {43, Is<CRectCellCoverZoneLayer>(), R::CoverZone, false, false},
        {44, Is<COneCellCoverZoneLayer>(), R::CoverZone, false, false},
        {45, std::nullopt, std::nullopt, false, false},
        {46, Is<CTDGSMNeighbourCellVerifyLayer>(), R::CellCheck, false, true},
        {47, Is<CTDGSMNeighbourCellQueryLayer>(), R::CellCheck, false, true},
        {48, Is<CAutoWeakCoverLayer>(), R::AutoCover, false, true},
        {49, Is<CAutoOverCoverLayer>(), R::AutoCover, false, true},
        {50, Is<CAutoStrongInterferenceLayer>(), R::AutoCover, false, true},
        {51, Is<CAutoPinpointCoverLayer>(), R::AutoCover, false, true},
        {52, Is<CAutoNoDominantCoverLayer>(), R::AutoCover, false, true},
        {53, Is<CAutoMissingNeighborLayer>(), R::AutoCover, false, true},
        {54, Is<CAutoIndoorLeakageLayer>(), R::AutoCover, false, true},
        {55, std::nullopt, std::nullopt, false, false},
    };
    for (const Row& row : rows) {
        // Adds the type number to each failure inside the loop body, where the checks read the
        // same for all rows.
        SCOPED_TRACE("type " + std::to_string(row.type));
        const auto type = static_cast<MapLayerTypeEnum>(row.type);
        // The object belongs to this pass of the loop and is destroyed at its end, so no row sees
        // the layer of another.
        std::unique_ptr<CMapLayerBase> layer = CreateLayerObject(type, view);
        if (row.made) {
            // Must stop here on null, because typeid of a dereferenced null pointer throws. This
            // ends the whole test, while the EXPECT checks let the remaining rows run.
            ASSERT_NE(layer, nullptr);
            // Passes for derived classes too: a CCustomEventLayer made for type 1 would get
            // through here as a CEventLayer and be caught only by the comparison of types below.
            EXPECT_TRUE(row.made->is(layer.get()));
            // Exactly that class, not one derived from it.
            EXPECT_EQ(typeid(*layer), *row.made->type);
        }
        else {
            EXPECT_EQ(layer, nullptr);
        }
        // Two empty optionals compare equal, so the rows without a registry need no branch of
        // their own.
        EXPECT_EQ(GetLayerRegistry(type), row.registry);
        EXPECT_EQ(CanCreateLayerFromFile(type), row.fromFile);
        EXPECT_EQ(HasLayerObserver(type), row.observer);
    }
}

// The exact classes are checked above; here the same factory objects are cast to the classes they
// inherit from, which code handling a whole family of layers relies on.
TEST_F(LayerFactoryTest, LayerObjectsStandOnTheirBaseClasses)
{
    struct Row {
        MapLayerTypeEnum type;
        // Only the listed classes are checked. One left out means nothing: CCellLayer is named for
        // MapLayerFreqAndCPIQuery but not for MapLayerFreqAndDownCPIQuery, though both are
        // CCellCheckLayer objects.
        std::vector<ClassCheck> bases;
    };
    // The class tree and the registries are separate matters. CNeighborAdviceLayer stands on
    // CCellCheckLayer yet has a registry of its own, and CNeighborOptimizeLayer is a
    // CCoverageLayer kept apart from the coverage registry.
    const std::vector<Row> rows = {
        {MapLayerCustomEvent, {Is<CEventLayer>()}},
        {MapLayerScannerBestCellLine, {Is<CIELayer>()}},
        {MapLayerCellVariant, {Is<CCellLayer>()}},
        {MapLayerNeighbourCellQuery, {Is<CCellCheckLayer>(), Is<CCellLayer>()}},
        {MapLayerUnilateralCellVerify, {Is<CCellCheckLayer>(), Is<CCellLayer>()}},
        {MapLayerLonelyCellVerify, {Is<CCellCheckLayer>(), Is<CCellLayer>()}},
        {MapLayerNeighborAdvice, {Is<CCellCheckLayer>(), Is<CCellLayer>()}},
        {MapLayerTDGSMNeighbourCellVerify, {Is<CCellCheckLayer>(), Is<CCellLayer>()}},
        {MapLayerTDGSMNeighbourCellQuery, {Is<CCellCheckLayer>(), Is<CCellLayer>()}},
        {MapLayerFreqAndCPIQuery, {Is<CCodeQueryLayer>(), Is<CCellCheckLayer>(), Is<CCellLayer>()}},
        {MapLayerFreqAndDownCPIQuery, {Is<CCodeQueryLayer>(), Is<CCellCheckLayer>()}},
        {MapLayerFreqAndCustomCPIQuery, {Is<CCodeQueryLayer>(), Is<CCellCheckLayer>()}},
        {MapLayerSameCodeQuery, {Is<CCodeQueryLayer>(), Is<CCellCheckLayer>()}},
        {MapLayerFreqAndCPIVerify, {Is<CCodeVerifyLayer>(), Is<CCellCheckLayer>(), Is<CCellLayer>()}},
        {MapLayerFreqAndDownCPIVerify, {Is<CCodeVerifyLayer>(), Is<CCellCheckLayer>()}},
        {MapLayerFreqAndCustomCPIVerify, {Is<CCodeVerifyLayer>(), Is<CCellCheckLayer>()}},
        {MapLayerSameCodeVerify, {Is<CCodeVerifyLayer>(), Is<CCellCheckLayer>()}},
        {MapLayerSingleCellCoverage, {Is<CSingleCellCoverageBase>(), Is<CCoverageLayer>()}},
        {MapLayerStrongestCellCoverage,
         {Is<CBestServerCoverageLayer>(), Is<CMultiCellCoverageLayer>(), Is<CCoverageLayer>()}},
        {MapLayerSecondCellCoverage, {Is<CBestServerCoverageLayer>(), Is<CMultiCellCoverageLayer>()}},
        {MapLayerValidCellCoverage, {Is<CMultiCellCoverageLayer>(), Is<CCoverageLayer>()}},
        {MapLayerNoDominantCellCoverage, {Is<CMultiCellCoverageLayer>(), Is<CCoverageLayer>()}},
        {MapLayerOverAngleCoverage, {Is<CMultiCellCoverageLayer>(), Is<CCoverageLayer>()}},
        {MapLayerOverDistanceCoverage, {Is<CMultiCellCoverageLayer>(), Is<CCoverageLayer>()}},
        {MapLayerPilotPollution, {Is<CScannerLayer>(), Is<CCoverageLayer>()}},
        {MapLayerScannerCellCover, {Is<CScannerLayer>(), Is<CCoverageLayer>()}},
        {MapLayerScannerCellOverCover, {Is<CScannerLayer>(), Is<CCoverageLayer>()}},
        {MapLayerNeighborOptimize, {Is<CScannerLayer>(), Is<CCoverageLayer>()}},
        {MapLayerAutoWeakCover, {Is<CAutoCoverLayer>(), Is<CCoverageLayer>()}},
        {MapLayerAutoOverCover, {Is<CAutoCoverLayer>(), Is<CCoverageLayer>()}},
        {MapLayerAutoStrongInterference, {Is<CAutoCoverLayer>(), Is<CCoverageLayer>()}},
        {MapLayerAutoPinpointCover, {Is<CAutoCoverLayer>(), Is<CCoverageLayer>()}},
        {MapLayerAutoNoDominantCover, {Is<CAutoCoverLayer>(), Is<CCoverageLayer>()}},
        {MapLayerAutoMissingNeighbor, {Is<CAutoCoverLayer>(), Is<CCoverageLayer>()}},
        {MapLayerAutoIndoorLeakage, {Is<CAutoCoverLayer>(), Is<CCoverageLayer>()}},
        {MapLayerAllCellCoverZone, {Is<CCellCoverZoneLayer>()}},
        {MapLayerRectCellCoverZone, {Is<CCellCoverZoneLayer>()}},
        {MapLayerOneCellCoverZone, {Is<CCellCoverZoneLayer>()}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("type " + std::to_string(row.type));
        std::unique_ptr<CMapLayerBase> layer = CreateLayerObject(row.type, view);
        // A null layer would answer false to each cast below and be reported as having the wrong
        // bases, so it is ruled out first.
        ASSERT_NE(layer, nullptr);
        // All bases of a row are tried even after one fails, and the message names the class that
        // was missing.
        for (const ClassCheck& base : row.bases)
            EXPECT_TRUE(base.is(layer.get())) << "not a " << base.type->name();
    }
    // The layers of the other families are no coverage, cell or IE layers.
    for (MapLayerTypeEnum type : {MapLayerIE, MapLayerCell, MapLayerSiteValue, MapLayerNetLine, MapLayerMark,
                                  MapLayerLogTrace, MapLayerAllCellCoverZone}) {
        std::unique_ptr<CMapLayerBase> layer = CreateLayerObject(type, view);
        // None of the seven types may be a coverage layer, the cover zone layer included, in spite
        // of its name.
        EXPECT_FALSE(Is<CCoverageLayer>().is(layer.get())) << type;
        // The expected answer is worked out from the type: true for MapLayerCell itself and false
        // for the other six. The next line does the same for MapLayerIE.
        EXPECT_EQ(Is<CCellLayer>().is(layer.get()), type == MapLayerCell) << type;
        EXPECT_EQ(Is<CIELayer>().is(layer.get()), type == MapLayerIE) << type;
    }
}

// The mode tells which cells a zone layer covers: 3 for all, 2 for a rectangle, 1 for one cell.
// The reserved types give the same modes as their plain counterparts.
TEST_F(LayerFactoryTest, ZoneLayersAnswerTheirModeAndStartWithBothFlagsOff)
{
    const std::vector<std::pair<MapLayerTypeEnum, int>> modes = {
        {MapLayerAllCellCoverZone, 3},          {MapLayerRectCellCoverZone, 2},
        {MapLayerOneCellCoverZone, 1},          {MapLayerAllCellCoverZoneReserved, 3},
        {MapLayerRectCellCoverZoneReserved, 2}, {MapLayerOneCellCoverZoneReserved, 1},
    };
    for (const auto& [type, mode] : modes) {
        std::unique_ptr<CMapLayerBase> layer = CreateLayerObject(type, view);
        // Points into the object that layer owns, so it is valid only within this pass of the
        // loop.
        auto* zone = dynamic_cast<CCellCoverZoneLayer*>(layer.get());
        // Without this stop a layer of another class would lead to calls through a null pointer.
        ASSERT_NE(zone, nullptr) << type;
        EXPECT_EQ(zone->GetZoneMode(), mode) << type;
        EXPECT_FALSE(zone->GetAlternateColor()) << type;
        EXPECT_FALSE(zone->GetReservedFlag()) << type;
    }
    // The base of no mode starts with both flags on; the mode layers turn them off.
    CCellCoverZoneLayer base(view);
    // The base can be made directly, without the factory. Its mode 0 lies outside 1 to 3, so a
    // derived layer that failed to set its own mode would not pass the loop above.
    EXPECT_EQ(base.GetZoneMode(), 0);
    // Since both flags start on here, the false answers above come from the derived layers and are
    // not just a default. A new mode layer has to turn them off as well.
    EXPECT_TRUE(base.GetAlternateColor());
    EXPECT_TRUE(base.GetReservedFlag());
}

// Needs no window, because the group follows from the registry value alone. Together with the
// first table this leads from a type to its group: 16 is kept in Coverage and so counts as
// analysis, while 21 is kept in NeighborOptimize and counts as data.
TEST(LayerRegistryTest, NetLinesCoverageZonesAndAutomaticCoverageAreAnalysisLayersTheRestData)
{
    using R = LayerRegistryEnum;
    // All fourteen registries named in the first table appear here, ten as data and four as
    // analysis. The group does not follow the class: CNeighborOptimizeLayer derives from
    // CCoverageLayer, but its registry belongs to the data layers.
    const std::vector<std::pair<LayerRegistryEnum, LayerGroupEnum>> groups = {
        {R::IE, LayerGroupEnum::Data},
        {R::Event, LayerGroupEnum::Data},
        {R::Cell, LayerGroupEnum::Data},
        {R::SiteValue, LayerGroupEnum::Data},
        {R::CellCheck, LayerGroupEnum::Data},
        {R::Mark, LayerGroupEnum::Data},
        {R::NeighborAdvice, LayerGroupEnum::Data},
        {R::NeighborOptimize, LayerGroupEnum::Data},
        {R::CellVariant, LayerGroupEnum::Data},
        {R::LogTrace, LayerGroupEnum::Data},
        {R::NetLine, LayerGroupEnum::Analysis},
        {R::Coverage, LayerGroupEnum::Analysis},
        {R::CoverZone, LayerGroupEnum::Analysis},
        {R::AutoCover, LayerGroupEnum::Analysis},
    };
    // The registry is printed as its number, so a failing row is found by its value in the
    // enumeration.
    for (const auto& [registry, group] : groups)
        EXPECT_EQ(GetLayerGroup(registry), group) << static_cast<int>(registry);
}

}  // namespace
