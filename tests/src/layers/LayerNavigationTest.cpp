// The feature index by message id and what moves along it: lookups with their fallbacks,
// keyboard navigation, and bringing a position into view.
#include "support/LayerTestSupport.h"

#include "layers/FeatureIndex.h"

#include <optional>
#include <random>

namespace {

using Record = TableSubject::Record;

// std::to_string writes six decimals, so 121.1 travels as "121.100000" and parses back to the same
// double. That is why the position checks below can compare exactly.
Record At(int id, double lon, double lat)
{
    return {id, {{"Longitude", std::to_string(lon)}, {"Latitude", std::to_string(lat)}}};
}

// An empty point becomes nullopt, so a lookup that finds nothing can be compared like any other
// result, without reading coordinates from an empty point.
std::optional<std::pair<double, double>> Where(const moLib::CMoPoint& point)
{
    if (point.IsEmpty())
        return std::nullopt;
    return std::make_pair(point.GetX(), point.GetY());
}

TEST(FeatureIndexTest, KeepsTheFirstEntryOfAnIdWhateverTheOrderOfInsertion)
{
    FeatureIndex index;
    std::vector<int> ids(10000);
    for (int i = 0; i < 10000; ++i)
        ids[static_cast<std::size_t>(i)] = i * 3;
    // The fixed seed keeps the order repeatable from run to run. Sorted input would not show
    // whether the index orders its entries itself.
    std::shuffle(ids.begin(), ids.end(), std::mt19937(5));
    for (int id : ids)
        index.Insert(id, id, -id);
    // If one of these replaced the entry already held, its x would become 1.0 and the check of x
    // against the id below would fail. The three ids are the lowest, one inside and the highest.
    for (int id : {0, 300, 29997})
        index.Insert(id, 1.0, 1.0);  // later entries of known ids are dropped
    ASSERT_EQ(index.GetCount(), 10000u);
    for (std::size_t place = 0; place < index.GetCount(); ++place) {
        const FeatureIndex::Entry& entry = index.At(place);
        ASSERT_EQ(entry.id, static_cast<int>(place) * 3);
        ASSERT_EQ(entry.x, entry.id);
    }
    // Ids are multiples of 3 in ascending order, so id 300 sits at place 100. Find is exact: 301
    // gives nothing, with no fall back to the id below.
    EXPECT_EQ(index.Find(300), std::optional<std::size_t>(100));
    EXPECT_EQ(index.Find(301), std::nullopt);
    // Flat: no object per entry, and no more than a little slack after growing.
    EXPECT_LE(index.GetBytes(), 40u * index.GetCount());
}

class LayerNavigationTest : public LayerWindowTest {
protected:
    // A layer with features 10, 20 and 30 (20 twice: the second one elsewhere).
    SampleLayer* ThreeFeatures()
    {
        SampleLayer* layer = MakeLayer("navigation");
        if (!layer)
            return nullptr;
        // The second 20 lies farther out than 30, so a lookup or key step that landed on it would
        // show as a wrong position. It also sets the far corner of the layer's extent.
        TableSubject subject({At(10, 121.1, 31.1), At(20, 121.2, 31.2), At(20, 121.9, 31.9), At(30, 121.3, 31.3)});
        layer->Update(&subject);
        return layer;
    }
};

TEST_F(LayerNavigationTest, AKeyFindsItsFeatureOrTheOneBelowOrTheFirst)
{
    SampleLayer* layer = ThreeFeatures();
    ASSERT_NE(layer, nullptr);
    // 25 and 35 lie between or above the ids and fall back to 20 and 30. 5 is below them all and
    // takes the first feature, 10.
    const std::pair<int, std::pair<double, double>> cases[] = {
        {20, {121.2, 31.2}}, {25, {121.2, 31.2}}, {5, {121.1, 31.1}}, {35, {121.3, 31.3}}, {10, {121.1, 31.1}},
    };
    for (const auto& [key, position] : cases)
        EXPECT_EQ(Where(layer->GetFeatureByKey(key)), position) << key;
}

TEST_F(LayerNavigationTest, KeysMoveAlongTheFeaturesAndStopAtEitherEnd)
{
    SampleLayer* layer = ThreeFeatures();
    ASSERT_NE(layer, nullptr);
    const std::pair<double, double> first{121.1, 31.1}, second{121.2, 31.2}, third{121.3, 31.3};
    struct Step {
        UINT key;
        std::optional<std::pair<double, double>> reached;
    };
    struct Case {
        const char* what;
        std::vector<int> selected;
        std::vector<Step> steps;
    };
    // One layer serves every case, so a new selection must restart the walk. In the third case
    // Right goes from 20 to 30 and Left comes back to 20. Starting again from the selection at
    // each step would have put Left on 10. Id 15 has no feature and there is no fallback here, so
    // even Home reaches nothing.
    const Case cases[] = {
        {"End then Right stays on the last", {20}, {{VK_END, third}, {VK_RIGHT, third}, {VK_DOWN, third}}},
        {"Home then Left stays on the first", {20}, {{VK_HOME, first}, {VK_LEFT, first}, {VK_UP, first}}},
        {"from the selection's first record", {20, 30}, {{VK_RIGHT, third}, {VK_LEFT, second}, {VK_UP, first}}},
        {"another key goes nowhere", {30}, {{41, std::nullopt}, {VK_LEFT, second}}},
        {"a record without a feature", {15}, {{VK_RIGHT, std::nullopt}, {VK_HOME, std::nullopt}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const Step& step : c.steps)
            EXPECT_EQ(Where(layer->MoveCurrentRecord(step.key, c.selected)), step.reached) << step.key;
    }
}

TEST_F(LayerNavigationTest, ZoomingShowsTheLayerWithAMarginAndNoSelectionIsFollowedWithoutTheSelectTool)
{
    SampleLayer* layer = ThreeFeatures();
    ASSERT_NE(layer, nullptr);
    layer->ZoomToLayer();
    const moLib::CMoRectangle extent = view->GetMapPtr()->GetExtent();
    // The features (the repeated id's too) span 0.8 degrees each way: a margin of 0.08 on every
    // side, the longer side widened to the window's shape.
    EXPECT_NEAR(extent.GetBottom(), 31.02, 1e-9);
    EXPECT_NEAR(extent.GetTop(), 31.98, 1e-9);
    // Longitude is bounded from one side on each edge, because widening to the window's shape may
    // push left and right beyond the margin.
    EXPECT_LE(extent.GetLeft(), 121.02 + 1e-9);
    EXPECT_GE(extent.GetRight(), 121.98 - 1e-9);
    EXPECT_EQ(layer->LocateByMessageID(0, 0), 0);
    EXPECT_TRUE(view->GetMapMgr().GetCurLayerName().IsEmpty());
}

TEST_F(LayerNavigationTest, APositionOutsideTheExtentBecomesItsCentre)
{
    SampleLayer* layer = ThreeFeatures();
    ASSERT_NE(layer, nullptr);
    moLib::CMap1Ex* map = view->GetMapPtr();
    map->SetExtent(moLib::CMoRectangle::Make(121.0, 31.0, 121.4, 31.4));
    // Read back instead of taken from the rectangle above, since the map may fit what it is given
    // to the window's shape.
    const moLib::CMoRectangle before = map->GetExtent();
    layer->FlashPoint(121.2, 31.2);
    EXPECT_EQ(map->GetExtent().GetLeft(), before.GetLeft()) << "inside: nothing moves";
    layer->FlashPoint(122.0, 32.0);
    const moLib::CMoRectangle after = map->GetExtent();
    EXPECT_NEAR(after.GetCenter().GetX(), 122.0, 1e-9);
    EXPECT_NEAR(after.GetCenter().GetY(), 32.0, 1e-9);
    // Width and height stay as they were: the map pans to the position without changing scale.
    EXPECT_NEAR(after.GetWidth(), before.GetWidth(), 1e-9);
    EXPECT_NEAR(after.GetHeight(), before.GetHeight(), 1e-9);
}

}  // namespace
