// The colour selections of palette reduction: the most frequent colours, and median cut's boxes.
#include "../support/DibFixtures.h"
#include "pictolib/Pictolib.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace dibtest;

namespace {

using Triple = std::array<int, 3>;

Triple At(const BYTE (*triples)[3], int i)
{
    return {triples[i][0], triples[i][1], triples[i][2]};
}

int Cell(int red, int green, int blue)
{
    return (blue >> 3) * 1024 + (green >> 3) * 32 + (red >> 3);
}

}  // namespace

TEST(ColourSelectionTest, PopularityOrdersColoursByHowOftenTheyOccur)
{
    // 3 pixels of blue, 2 of red, 1 of a grey whose low bits are lost at five bits a channel.
    const std::uint32_t pixels[] = {0x0000FF, 0xFF0000, 0x0000FF, 0x808080, 0xFF0000, 0x0000FF};
    for (const int bits : {16, 24, 32}) {
        SCOPED_TRACE(bits);
        const DibHolder dib(MakeDib(3, 2, bits, {}, [&](int x, int y) { return pixels[y * 3 + x]; }));
        const afx::DibGeometry geometry = GeometryOf(dib.dib);
        BYTE triples[256][3];
        const BYTE* block = static_cast<const BYTE*>(GlobalLock(dib.dib));
        ASSERT_TRUE(Popularity(block + geometry.PixelOffset(), bits, 3, 2, triples));
        GlobalUnlock(dib.dib);
        EXPECT_EQ(At(triples, 0), (Triple{0, 0, 255}));
        EXPECT_EQ(At(triples, 1), (Triple{255, 0, 0}));
        EXPECT_EQ(At(triples, 2), (Triple{132, 132, 132}));  // 0x80 >> 3 widened back
        EXPECT_EQ(At(triples, 3), (Triple{0, 0, 0}));  // unused
    }
    BYTE triples[256][3];
    EXPECT_FALSE(Popularity(nullptr, 24, 3, 2, triples));
    const BYTE one[4] = {};
    EXPECT_FALSE(Popularity(one, 8, 1, 1, triples));
}

TEST(ColourSelectionTest, MedianCutSplitsTheCountedColoursIntoBoxesAndTakesTheirMeans)
{
    std::vector<WORD> histogram(32768, 0);
    histogram[static_cast<std::size_t>(Cell(0, 0, 0))] = 10;
    histogram[static_cast<std::size_t>(Cell(16, 0, 0))] = 10;
    histogram[static_cast<std::size_t>(Cell(255, 255, 255))] = 5;

    BYTE triples[4][3];
    ASSERT_TRUE(MedianCut(histogram.data(), triples, 1));
    // One box: the weighted mean of the 5-bit levels, 175 / 25 = 7 in red and 155 / 25 = 6 in
    // green and blue, widened to 8 bits.
    EXPECT_EQ(At(triples, 0), (Triple{57, 49, 49}));

    ASSERT_TRUE(MedianCut(histogram.data(), triples, 2));
    EXPECT_EQ(At(triples, 0), (Triple{8, 0, 0}));  // the dark pair: levels 0 and 2 -> 1
    EXPECT_EQ(At(triples, 1), (Triple{255, 255, 255}));

    // Three colours cannot fill four boxes: the fourth stays black.
    ASSERT_TRUE(MedianCut(histogram.data(), triples, 4));
    std::vector<Triple> chosen{At(triples, 0), At(triples, 1), At(triples, 2)};
    std::sort(chosen.begin(), chosen.end());
    EXPECT_EQ(chosen, (std::vector<Triple>{{0, 0, 0}, {16, 0, 0}, {255, 255, 255}}));
    EXPECT_EQ(At(triples, 3), (Triple{0, 0, 0}));

    EXPECT_FALSE(MedianCut(histogram.data(), triples, 0));
    EXPECT_FALSE(MedianCut(nullptr, triples, 2));
}
