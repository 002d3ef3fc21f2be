// The marker font's glyph table drawn into small images, directly and as text through a CDC.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <set>
#include <string>

#include "../support/ImageInk.h"
#include "../support/MarkerFontCanvas.h"
#include "afx/controls/CComboBox.h"
#include "afx/dialogs/CFontDialog.h"
#include "afx/dialogs/DialogTesting.h"
#include "afx/gdi/CDC.h"
#include "afx/gdi/MarkerGlyphs.h"

namespace {

// Draws each glyph black on white into a small image and judges it by its pixels: how many are
// dark, which box holds the ink, and whether two images are equal. The direct tests get their
// images from Glyph, while the text test draws through a memory DC and measures the ink the same
// way. The last test picks the marker font in a font dialog worked by a driver, which has to be
// set before DoModal and taken off afterwards.
constexpr int kCanvas = 32;
// Leaves (32 - 24) / 2 = 4 white pixels on each side, so ink that strays out of the glyph's box
// still lands where a test can see it.
constexpr double kSize = 24;

// The glyph of code, kSize pixels across, black on white in the middle of the canvas, turned
// clockwise on screen by degrees.
QImage Glyph(int code, double degrees = 0)
{
    QImage image(kCanvas, kCanvas, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The origin moves to the centre before the turn. The other way round the offset itself would
    // be turned, and at 90 degrees the glyph's centre would land at (-16, 16), off the canvas.
    painter.translate(kCanvas / 2.0, kCanvas / 2.0);
    painter.rotate(degrees);
    afx::DrawMarkerGlyph(painter, code, QPointF(0, 0), kSize, Qt::black);
    return image;
}

int DarkPixels(const QImage& image)
{
    return InkPixels(image, 128);
}

TEST(MarkerGlyphsTest, EveryOfferedCodeHasItsOwnShapeInsideItsBox)
{
    // 4 - 1 = 3, so the box covers pixels 3 to 28 in both directions.
    const int margin = static_cast<int>((kCanvas - kSize) / 2) - 1;  // one pixel for antialiased edges
    const QRect box(margin, margin, kCanvas - 2 * margin, kCanvas - 2 * margin);
    std::set<std::string> pictures;
    for (int code = 33; code <= 63; ++code) {
        const QImage image = Glyph(code);
        const QRect ink = InkBox(image);
        EXPECT_GT(DarkPixels(image), 20) << "code " << code;
        EXPECT_TRUE(box.contains(ink)) << "code " << code;
        // The raw pixel bytes serve as the key, so two codes with the same picture make one entry
        // and the count falls below 31.
        pictures.insert(std::string(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
    }
    EXPECT_EQ(pictures.size(), 31u);
}

TEST(MarkerGlyphsTest, DotIsAFilledDiscAcrossTheSize)
{
    const QImage dot = Glyph(35);
    EXPECT_EQ(dot.pixel(16, 16), qRgb(0, 0, 0));
    EXPECT_EQ(InkBox(dot), QRect(4, 4, 24, 24));
    // A radius of 12 gives about 452 pixels, with some 23 either way for the edge.
    const double area = std::numbers::pi * (kSize / 2) * (kSize / 2);
    EXPECT_NEAR(DarkPixels(dot), area, area * 0.05);
}

TEST(MarkerGlyphsTest, BlankAndUnknownCodes)
{
    EXPECT_TRUE(InkBox(Glyph(32)).isNull());
    for (const int code : {0, 31, 64, 200})
        EXPECT_EQ(Glyph(code), Glyph(35)) << "code " << code;
}

TEST(MarkerGlyphsTest, GlyphsTurnWithThePainter)
{
    struct Case {
        int code;
        double degrees;
        int same;
    };
    // Exact comparison works because quarter turns about the centre map the pixel grid onto
    // itself. Codes 49 to 52 are one shape in steps of 90 degrees, -90 being the same as 270.
    for (const Case& c : {Case{49, 90, 50}, Case{49, 180, 51}, Case{49, -90, 52}, Case{37, 180, 38}, Case{37, 90, 40}})
        EXPECT_EQ(Glyph(c.code, c.degrees), Glyph(c.same)) << c.code << " turned " << c.degrees;
}

TEST(MarkerGlyphsTest, MarkerFaceMatchesWithoutCase)
{
    EXPECT_TRUE(afx::IsMarkerFontFace("ESRI Geometric Symbols"));
    EXPECT_TRUE(afx::IsMarkerFontFace("esri geometric symbols"));
    EXPECT_FALSE(afx::IsMarkerFontFace("ESRI Geometric"));
    EXPECT_FALSE(afx::IsMarkerFontFace("Arial"));
    EXPECT_FALSE(afx::IsMarkerFontFace(""));
}

// Text in the marker font through a memory DC, as the legend draws its swatches.
TEST(MarkerGlyphsTest, TextInTheMarkerFontDrawsTheGlyphs)
{
    constexpr COLORREF white = RGB(255, 255, 255);
    constexpr COLORREF red = RGB(255, 0, 0);
    MarkerFontCanvas canvas(24, -16, red);
    const CDC& dc = canvas.dc;
    auto draw = [&](const char* text) { canvas.Draw(text, CRect(2, 2, 22, 22)); };
    auto ink = [&] { return InkBox(canvas.Image()); };

    draw("#");
    EXPECT_EQ(dc.GetPixel(10, 10), red);
    // The height of -16 gives a glyph 16 pixels across at the rectangle's top left corner, not
    // stretched to its 20 pixels.
    EXPECT_EQ(ink(), QRect(2, 2, 16, 16));
    draw("!");
    EXPECT_EQ(dc.GetPixel(10, 10), white) << "the ring is hollow";
    EXPECT_EQ(dc.GetPixel(10, 3), red);
    draw(" ");
    EXPECT_TRUE(ink().isNull());
}

// A layer that was switched to another font can be switched back to the marker font.
TEST(MarkerGlyphsTest, FontDialogOffersTheMarkerFont)
{
    LOGFONT initial;
    std::snprintf(initial.lfFaceName, LF_FACESIZE, "%s", "Arial");
    initial.lfHeight = -16;
    const CString marker(afx::kMarkerFontFace);
    afx::testing::SetModalDriver([&](CDialog& dialog) {
        auto* faces = static_cast<CComboBox*>(dialog.GetDlgItem(1136));
        afx::testing::SelectComboItem(faces, faces->FindStringExact(-1, marker));
        afx::testing::PressButton(dialog, IDOK);
    });
    CFontDialog dialog(&initial);
    const INT_PTR result = dialog.DoModal();
    // Taken off before the assertion, which may leave the test while the driver still refers to
    // its locals.
    afx::testing::SetModalDriver(nullptr);
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(dialog.GetFaceName(), marker);
}

}  // namespace
