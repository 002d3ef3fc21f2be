// The R-tree's answers come in slot order, whether they are a few features or most of the layer:
// features are drawn in that order, so it decides which one ends up on top.
#include <gtest/gtest.h>

#include "TestLayers.h"
#include "molib/data/shapefile/ShapefileDataset.h"
#include "molib/data/table/FeatureTable.h"
#include "molib/geometry/CMoPoint.h"

#include <QTemporaryDir>

#include <random>
#include <vector>

using namespace moLib;

TEST(CandidateOrder, SmallAndLargeAnswersAreTheOverlappingSlotsAscending)
{
    QTemporaryDir dir;
    CMoMapLayer layer = MakeLayer(dir.path(), "Points", moShapeTypePoint);
    std::mt19937 random(3);
    std::uniform_real_distribution<double> coordinate(0, 100);
    for (int i = 0; i < 3000; ++i)
        AddShape(layer, CMoShape(CMoPoint::Make(coordinate(random), coordinate(random))));
    FeatureTable& table = layer.GetGeoDataset().GetData()->Table();
    // A sliver (a few features), a quarter, and everything.
    for (const double right : {1.0, 50.0, 100.0}) {
        FeatureBox area;
        area.Add(0, 0);
        area.Add(right, right);
        std::vector<std::uint32_t> expected;
        for (std::uint32_t f = 0; f < table.SlotCount(); ++f) {
            if (area.Overlaps(table.BoxOf(f)))
                expected.push_back(f);
        }
        std::vector<std::uint32_t> found{12345};  // appended to, not replaced
        table.Candidates(area, found);
        expected.insert(expected.begin(), 12345);
        EXPECT_EQ(found, expected) << right;
    }
}
