// The layer-type table: every value of the enum has its row, and what a row says hangs together
// (a class with a registry, a legend group with its menu, the registry that the legend, the tips
// and the identify tool look in); the registry table that the rows name; and values outside the
// enum, which have nothing.
#include <gtest/gtest.h>

#include "mapmgr/LayerRegistries.h"
#include "mapmgr/LayerTypes.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using R = LayerRegistryEnum;

bool IsOneOf(std::optional<LayerRegistryEnum> registry, std::initializer_list<LayerRegistryEnum> registries)
{
    return registry && std::find(registries.begin(), registries.end(), *registry) != registries.end();
}

TEST(LayerTypesTest, EveryLayerTypeHasACoherentRow)
{
    for (int value = 0; value <= MapLayerAutoIndoorLeakage; ++value) {
        SCOPED_TRACE("type " + std::to_string(value));
        const LayerTypeRow& row = GetLayerTypeRow(value);
        EXPECT_EQ(row.type, value);
        // A layer object lives in a registry, and only a layer object does.
        EXPECT_EQ(row.make != nullptr, row.registry.has_value());
        if (row.fromFile) {
            EXPECT_NE(row.make, nullptr);
        }
        // A legend group has a suffix and a menu, or the type has neither and nothing else.
        const LegendTraits& legend = row.legend;
        const bool grouped = legend.suffix != LegendSuffix::None;
        EXPECT_EQ(legend.menu != LegendMenu::None, grouped);
        if (grouped) {
            EXPECT_TRUE(row.registry) << "a group of a type whose layers the manager never holds";
        }
        else {
            EXPECT_EQ(legend.classes, LegendClasses::None);
            EXPECT_EQ(legend.edit, LegendEdit::None);
            EXPECT_EQ(legend.swatch, LegendSwatch::Default);
        }
        // What the legend looks up in the type's registry is there to be found.
        if (legend.classes == LegendClasses::Analysis) {
            EXPECT_TRUE(IsOneOf(row.registry, {R::Coverage, R::AutoCover}));
        }
        if (legend.edit == LegendEdit::RegistryTable || legend.edit == LegendEdit::RegistryColour ||
            legend.swatch == LegendSwatch::RegistryTable) {
            EXPECT_TRUE(row.registry);
        }
        if (legend.edit == LegendEdit::CellColour) {
            EXPECT_EQ(row.registry, R::Cell);
        }
        // Tips and the identify tool look at the features of layers the manager holds.
        if (row.tip != HoverTip::None) {
            EXPECT_TRUE(row.registry);
        }
        if (row.identifiesCells) {
            EXPECT_TRUE(IsOneOf(row.registry, {R::Cell, R::CellCheck, R::CellVariant}));
        }
        if (row.fedByProducer) {
            EXPECT_NE(row.make, nullptr);
        }
    }
}

TEST(LayerTypesTest, ValuesOutsideTheEnumHaveNothing)
{
    for (const int value : {-1, MapLayerAutoIndoorLeakage + 1, 1000}) {
        SCOPED_TRACE(value);
        const LayerTypeRow& row = GetLayerTypeRow(value);
        EXPECT_EQ(row.make, nullptr);
        EXPECT_FALSE(row.registry);
        EXPECT_FALSE(row.fromFile);
        EXPECT_EQ(row.legend.suffix, LegendSuffix::None);
        EXPECT_EQ(row.tip, HoverTip::None);
        EXPECT_FALSE(row.identifiesCells);
        EXPECT_FALSE(row.fedByProducer);
    }
}

TEST(LayerTypesTest, EveryRegistryHasItsRowAndTheRemovalSearchesThemInItsOrder)
{
    for (std::size_t index = 0; index < kLayerRegistryCount; ++index) {
        const auto registry = static_cast<LayerRegistryEnum>(index);
        const LayerRegistryRow& row = GetRegistryRow(registry);
        EXPECT_EQ(row.registry, registry) << index;
        EXPECT_NE(row.makeDefaultSetting, nullptr) << index;
    }
    const std::vector<LayerRegistryEnum> order(GetUnregisterOrder().begin(), GetUnregisterOrder().end());
    EXPECT_EQ(order, (std::vector<LayerRegistryEnum>{R::IE, R::Event, R::Cell, R::SiteValue, R::NetLine, R::Coverage,
                                                     R::CellCheck, R::Mark, R::NeighborAdvice, R::NeighborOptimize,
                                                     R::LogTrace, R::CellVariant, R::CoverZone, R::AutoCover}));
    // The map window feeds the log traces, cell variants and coverage zones itself.
    for (std::size_t index = 0; index < kLayerRegistryCount; ++index) {
        const auto registry = static_cast<LayerRegistryEnum>(index);
        EXPECT_EQ(HasRegistryObserver(registry), !IsOneOf(registry, {R::LogTrace, R::CellVariant, R::CoverZone}))
            << index;
    }
}

}  // namespace
