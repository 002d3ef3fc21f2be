// The numbered pictures of the bitmap symbols: trace arrows pointing their way, event icons that
// tell their numbers apart, and the symbol object made by its ProgID.
#include <gtest/gtest.h>

#include "bitsym/BitmapPictures.h"
#include "bitsym/CBitSym.h"
#include "molib/symbols/BitmapSymbol.h"

#include <QImage>

#include <cmath>
#include <numbers>
#include <set>
#include <string>

namespace {

// The direction (degrees counter-clockwise from east) from the picture's centre to the centre
// of its ink: an arrow's head carries more ink than its tail.
double InkDirection(const QImage& image)
{
    double sx = 0, sy = 0, total = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const double a = qAlpha(image.pixel(x, y));
            sx += a * (x + 0.5 - image.width() / 2.0);
            sy += a * (image.height() / 2.0 - (y + 0.5));
            total += a;
        }
    const double degrees = std::atan2(sy / total, sx / total) * 180.0 / std::numbers::pi;
    return degrees < 0 ? degrees + 360.0 : degrees;
}

double AngleBetween(double a, double b)
{
    const double d = std::fmod(std::abs(a - b), 360.0);
    return d > 180.0 ? 360.0 - d : d;
}

TEST(BitmapPicturesTest, TraceArrowsPointAtFifteenDegreeSteps)
{
    for (int p = 0; p < bitsym::kTraceArrowCount; ++p) {
        const QImage arrow = bitsym::DrawBitmapPicture(bitsym::kFirstTraceArrow + p);
        ASSERT_FALSE(arrow.isNull()) << p;
        EXPECT_EQ(arrow.size(), QSize(bitsym::kPictureSize, bitsym::kPictureSize));
        EXPECT_LT(AngleBetween(InkDirection(arrow), p * 15.0), 10.0) << "picture " << p;
    }
    EXPECT_FALSE(bitsym::IsTraceArrow(bitsym::kFirstTraceArrow - 1));
    EXPECT_FALSE(bitsym::IsTraceArrow(bitsym::kFirstTraceArrow + bitsym::kTraceArrowCount));
}

TEST(BitmapPicturesTest, EventIconsDifferByNumberAndNumbersBelowOneHaveNone)
{
    std::set<std::string> seen;
    for (int number = 1; number <= 48; ++number) {
        const QImage icon = bitsym::DrawBitmapPicture(number).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(icon.isNull());
        seen.emplace(reinterpret_cast<const char*>(icon.constBits()), static_cast<std::size_t>(icon.sizeInBytes()));
    }
    EXPECT_EQ(seen.size(), 48u);
    EXPECT_TRUE(bitsym::DrawBitmapPicture(0).isNull());
    EXPECT_TRUE(bitsym::DrawBitmapPicture(-5).isNull());
}

TEST(BitmapPicturesTest, SymbolObjectCarriesThePictureOfItsNumber)
{
    bitsym::CBitSym symbol;
    EXPECT_FALSE(symbol.CreateDispatch("MapObjects2.Symbol"));
    ASSERT_TRUE(symbol.CreateDispatch("Glyphcast.BitSym"));
    const auto* bitmap = dynamic_cast<const moLib::BitmapSymbol*>(symbol.GetDispatch());
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(symbol.GetBitmapNumber(), 0);
    EXPECT_TRUE(bitmap->Image().isNull());
    symbol.SetBitmapNumber(2094);
    EXPECT_EQ(symbol.GetBitmapNumber(), 2094);
    EXPECT_EQ(bitmap->Image(), bitsym::DrawBitmapPicture(2094));
}

}  // namespace
