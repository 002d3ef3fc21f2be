// The raster pyramid: levels of 2 x 2 means (odd edges averaged with themselves), the level chosen
// for a scale, reduced levels made when first needed, in spare memory that stays alive as long
// as they do.
#include "molib/data/raster/RasterPyramid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace moLib;

TEST(RasterPyramidTest, LevelsAreMeansOfTwoByTwoBlocksWithOddEdgesKept)
{
    // 5 x 3: grey levels 10 x + 100 y.
    QImage image(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            image.setPixel(x, y, qRgb(10 * x + 50 * y, 0, 0));
    const RasterPyramid pyramid(image);
    const RasterPyramid::Level half = pyramid.LevelFor(0.3);
    ASSERT_EQ(half.shrink, 0.5);
    ASSERT_EQ(half.image.size(), QSize(3, 2));
    const struct {
        int x, y, red;
    } probes[] = {
        {0, 0, 30},  // (0 + 10 + 50 + 60) / 4
        {2, 0, 65},  // the odd column: (40 + 40 + 90 + 90) / 4
        {0, 1, 105},  // the odd row: (100 + 110 + 100 + 110) / 4
        {2, 1, 140},  // the odd corner alone
    };
    for (const auto& p : probes)
        EXPECT_EQ(qRed(half.image.pixel(p.x, p.y)), p.red) << p.x << "," << p.y;
    const RasterPyramid::Level smallest = pyramid.LevelFor(0.01);
    EXPECT_EQ(smallest.image.size(), QSize(2, 1));  // halving stops at one pixel high
    EXPECT_EQ(smallest.shrink, 0.25);
}

TEST(RasterPyramidTest, EachScaleGetsTheLevelDrawnBetweenHalfAndFullSize)
{
    const RasterPyramid pyramid(QImage(64, 64, QImage::Format_RGB32));
    const struct {
        double scale;
        double shrink;
    } cases[] = {
        {4.0, 1.0},       {1.0, 1.0},
        {0.5, 1.0},       {0.49, 0.5},
        {0.25, 0.5},      {0.2, 0.25},
        {1e-9, 1.0 / 64}, {0.0, 1.0 / 64},
        {-1.0, 1.0 / 64}, {std::numeric_limits<double>::quiet_NaN(), 1.0 / 64},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pyramid.LevelFor(c.scale).shrink, c.shrink) << c.scale;
}

// Opening a raster makes no reduced level: a drawing at full size neither, the first reduced
// drawing does.
TEST(RasterPyramidTest, ReducedLevelsAreMadeWhenADrawingFirstNeedsThem)
{
    auto spare = std::make_shared<std::vector<std::uint8_t>>(1000, 0xAB);
    const auto untouched = [&] {
        return std::all_of(spare->begin(), spare->end(), [](std::uint8_t byte) { return byte == 0xAB; });
    };
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(qRgb(40, 80, 120));
    const RasterPyramid pyramid(image, LevelMemory{spare->data(), spare->size(), spare});
    EXPECT_TRUE(untouched());
    EXPECT_EQ(pyramid.LevelFor(0.5).shrink, 1.0);
    EXPECT_TRUE(untouched());
    EXPECT_EQ(pyramid.LevelFor(0.3).image.pixel(9, 4), qRgb(40, 80, 120));
    EXPECT_FALSE(untouched());
}

TEST(RasterPyramidTest, ReducedLevelsUseSpareMemoryAndKeepItAlive)
{
    auto spare = std::make_shared<std::vector<std::uint8_t>>(1000);
    std::weak_ptr<std::vector<std::uint8_t>> watched = spare;
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(qRgb(40, 80, 120));
    {
        // 10 x 5 x 4 = 200 bytes and 5 x 3 x 4 = 60 fit; the levels after them do not all fit.
        const RasterPyramid pyramid(image, LevelMemory{spare->data(), 300, spare});
        const std::uint8_t* first = spare->data();
        const QImage& half = pyramid.LevelFor(0.5 - 1e-9).image;
        EXPECT_GE(half.constBits(), first);
        EXPECT_LT(half.constBits(), first + 300);
        EXPECT_EQ(half.pixel(9, 4), qRgb(40, 80, 120));
        spare.reset();
        EXPECT_FALSE(watched.expired());  // the levels hold it
        EXPECT_EQ(pyramid.LevelFor(0.01).image.pixel(0, 0), qRgb(40, 80, 120));
    }
    EXPECT_TRUE(watched.expired());
}
