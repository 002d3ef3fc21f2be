// The image object: depth changes through palettes, transforms at every depth, loading that
// keeps the old image on failure, checked sizes, files, drawing and copies.
#include "../../support/DibFixtures.h"
#include "afx/gdi/CBitmap.h"
#include "afx/gdi/CDC.h"
#include "pictolib/PicErrors.h"
#include "raster/CImageObject.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace dibtest;

namespace {

// An image object holding a new block made as MakeDib makes it.
void Fill(CImageObject& image, int width, int height, int bits, const std::vector<RGBQUAD>& palette,
          const std::function<std::uint32_t(int, int)>& pixel)
{
    // After success the block belongs to the image, so nothing frees it here; a refused block
    // stays the caller's. The assertion returns from Fill alone: the test is marked as failed but
    // its body goes on.
    ASSERT_TRUE(image.SetDib(MakeDib(width, height, bits, palette, pixel)));
}

// Gives the colour as 0xRRGGBB, looked up in the palette where there is one, so images of
// different depths can be compared. Row 0 is the top row.
std::uint32_t ColourOf(const CImageObject& image, int x, int y)
{
    return ColourAt(image.GetDib(), x, y);
}

// RGBQUAD stores blue first; this takes the usual red, green, blue order and sets the reserved
// byte to 0.
constexpr RGBQUAD Rgb(BYTE red, BYTE green, BYTE blue)
{
    return RGBQUAD{blue, green, red, 0};
}

// A test pattern whose channels step differently along x and y, so that shifted or transposed
// pixels show up. Walk(2, 1) has red 74 + 11 = 85, green 10 + 71 = 81 and blue 2, which is
// 0x555102.
std::uint32_t Walk(int x, int y)
{
    return static_cast<std::uint32_t>((x * 37 + y * 11) % 256) << 16 |
           static_cast<std::uint32_t>((x * 5 + y * 71) % 256) << 8 | static_cast<std::uint32_t>((x * y) % 256);
}

}  // namespace

// Each case fills an image, changes its depth and compares the resulting colours pixel by pixel,
// so it does not matter which index a colour lands on.
TEST(ImageObjectTest, DepthChangesKeepColoursThroughTheirPalettes)
{
    // White comes before red, so a conversion that took a 1-bit image for plain black and white
    // would give wrong colours.
    const std::vector<RGBQUAD> whiteRed{Rgb(255, 255, 255), Rgb(255, 0, 0)};
    // Sixteen distinct entries, so a wrong index shows as a wrong colour. Entry 15, for one, is
    // (240, 15, 45).
    std::vector<RGBQUAD> sixteen;
    for (int i = 0; i < 16; ++i)
        sixteen.push_back(Rgb(static_cast<BYTE>(i * 16), static_cast<BYTE>(255 - i * 16), static_cast<BYTE>(i * 3)));
    const std::vector<RGBQUAD> none;
    // Three colours fit into 16 or 256 entries, so the popularity and median cut palettes are
    // expected to return them exactly.
    const std::vector<std::uint32_t> three{0xFF0000, 0x00FF00, 0x0000FF};
    // Two expected values differ from their input. Half red 0x80 becomes 0x7F because the fixed
    // palette holds 255 * 8 / 16, cut to 127. At 16 bits each channel keeps its upper five bits,
    // hence the mask 0xF8, which turns 85 into 80.
    const struct {
        const char* name;
        int from;
        // A pointer to one of the lists above, which must therefore outlive the table; true-colour
        // sources point to the empty one.
        const std::vector<RGBQUAD>* palette;
        std::function<std::uint32_t(int, int)> pixel;  // the stored value
        int to;
        // Says how a palette is made for a true-colour source. Sources with a palette keep their
        // own entries even under PALETTE_FIXED, as the first four cases show.
        int creation;
        std::function<std::uint32_t(int, int)> expected;  // the colour after the change
    } cases[] = {
        {"1 to 8 keeps an odd pair of colours", 1, &whiteRed, [](int x, int) { return x % 2u; }, 8, PALETTE_FIXED,
         [](int x, int) { return x % 2 ? 0xFF0000u : 0xFFFFFFu; }},
        {"1 to 24 likewise", 1, &whiteRed, [](int x, int) { return x % 2u; }, 24, PALETTE_FIXED,
         [](int x, int) { return x % 2 ? 0xFF0000u : 0xFFFFFFu; }},
        {"4 to 8 keeps all sixteen", 4, &sixteen, [](int x, int y) { return (x + y) % 16u; }, 8, PALETTE_FIXED,
         [&](int x, int y) { return afx::RgbOf(sixteen[static_cast<std::size_t>((x + y) % 16)]); }},
        {"8 to 4 keeps the first sixteen entries", 8, &sixteen, [](int x, int) { return x % 16u; }, 4, PALETTE_FIXED,
         [&](int x, int) { return afx::RgbOf(sixteen[static_cast<std::size_t>(x % 16)]); }},
        {"24 to 8 fixed: red and a half red", 24, &none, [](int x, int) { return x % 2 ? 0xFF0000u : 0x800000u; }, 8,
         PALETTE_FIXED, [](int x, int) { return x % 2 ? 0xFF0000u : 0x7F0000u; }},
        {"24 to 1 fixed: white and black", 24, &none, [](int x, int) { return x % 2 ? 0xC8C8C8u : 0x101010u; }, 1,
         PALETTE_FIXED, [](int x, int) { return x % 2 ? 0xFFFFFFu : 0u; }},
        {"24 to 8 by popularity", 24, &none, [&](int x, int y) { return three[static_cast<std::size_t>((x + y) % 3)]; },
         8, PALETTE_POPULARITY, [&](int x, int y) { return three[static_cast<std::size_t>((x + y) % 3)]; }},
        {"24 to 4 by median cut", 24, &none, [&](int x, int y) { return three[static_cast<std::size_t>((x * y) % 3)]; },
         4, PALETTE_MEDIAN_CUT, [&](int x, int y) { return three[static_cast<std::size_t>((x * y) % 3)]; }},
        {"24 to 16 keeps five bits", 24, &none, Walk, 16, PALETTE_FIXED,
         [](int x, int y) { return Walk(x, y) & 0xF8F8F8u; }},
        {"16 to 24", 16, &none, Walk, 24, PALETTE_FIXED, [](int x, int y) { return Walk(x, y) & 0xF8F8F8u; }},
        {"24 to 32", 24, &none, Walk, 32, PALETTE_FIXED, Walk},
        {"32 to 24", 32, &none, Walk, 24, PALETTE_FIXED, Walk},
        {"8 to 24", 8, &sixteen, [](int x, int y) { return (x * y) % 16u; }, 24, PALETTE_FIXED,
         [&](int x, int y) { return afx::RgbOf(sixteen[static_cast<std::size_t>((x * y) % 16)]); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CImageObject image;
        // The width of 13 does not fill whole bytes at 1 and 4 bits, so the ends of rows are
        // tested too: at 1 bit the second byte holds just five pixels.
        Fill(image, 13, 7, c.from, *c.palette, c.pixel);
        // This has to come before ChangeFormat, which builds the palette.
        image.SetPaletteCreationType(c.creation);
        ASSERT_TRUE(image.ChangeFormat(c.to)) << image.GetLastError();
        EXPECT_EQ(image.GetNumBits(), c.to);
        // Up to 8 bits the table is full size, 1 << 8 = 256 entries for example; deeper images
        // have none. Each entry is a 4-byte RGBQUAD.
        EXPECT_EQ(image.GetNumColors(), c.to <= 8 ? 1 << c.to : 0);
        EXPECT_EQ(image.GetPaletteBytes(), image.GetNumColors() * 4);
        // Counting the misses gives one failure per case instead of up to 91.
        int wrong = 0;
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 13; ++x)
                wrong += ColourOf(image, x, y) != c.expected(x, y);
        EXPECT_EQ(wrong, 0);
    }
}

// Going from 4 to 8 bits copies 16 entries into a table of 256. The other 240 must be black and
// not whatever lies in memory after the old table.
TEST(ImageObjectTest, AWiderTableTakesOnlyTheEntriesTheOldOneHas)
{
    CImageObject image;
    Fill(image, 4, 1, 4, std::vector<RGBQUAD>(16, Rgb(9, 9, 9)), [](int, int) { return 0u; });
    ASSERT_TRUE(image.ChangeFormat(8));
    const std::unique_ptr<RGBQUAD[]> table = image.GetPaletteData();
    ASSERT_TRUE(table);
    EXPECT_EQ(afx::RgbOf(table[15]), 0x090909u);
    for (int i = 16; i < 256; ++i)
        ASSERT_EQ(afx::RgbOf(table[static_cast<std::size_t>(i)]), 0u) << i;
    // 2 bits is not a supported depth. The call reports it and leaves the image at the 8 bits it
    // already had.
    EXPECT_FALSE(image.ChangeFormat(2));
    EXPECT_EQ(image.GetLastError(), IMAGE_ERR_DEPTH);
    EXPECT_EQ(image.GetNumBits(), 8);
}

// Entry i is base colour i % 16 at strength (16 - i / 16) / 16, cut to whole numbers. Entry 16 is
// white at 255 * 15 / 16 = 239 (0xEF), and entry 255 is 90 / 16 = 5.
TEST(ImageObjectTest, FixedPaletteIsSixteenLevelsOfSixteenBaseColours)
{
    CImageObject image;
    Fill(image, 2, 2, 24, {}, [](int, int) { return 0xFF0000u; });
    ASSERT_TRUE(image.ChangeFormat(8));
    const std::unique_ptr<RGBQUAD[]> table = image.GetPaletteData();
    ASSERT_TRUE(table);
    EXPECT_EQ(afx::RgbOf(table[0]), 0xFFFFFFu);
    EXPECT_EQ(afx::RgbOf(table[2]), 0xFF0000u);
    EXPECT_EQ(afx::RgbOf(table[16]), 0xEFEFEFu);  // white at 15/16
    EXPECT_EQ(afx::RgbOf(table[255]), 0x050505u);  // the last base colour (90) at 1/16
    // The logical palette has to match the colour table after the change, so it also holds 256
    // entries.
    ASSERT_NE(image.GetLogPal(), nullptr);
    EXPECT_EQ(image.GetLogPal()->palNumEntries, 256);
}

TEST(ImageObjectTest, NearestIndexTakesTheFirstCloseEntry)
{
    const RGBQUAD palette[] = {Rgb(0, 0, 0), Rgb(10, 10, 10), Rgb(10, 10, 10), Rgb(200, 0, 0)};
    // Entries 1 and 2 are equal and the lower index wins, so a later entry must be strictly nearer
    // to replace an earlier one.
    EXPECT_EQ(CImageObject::GetNearestIndex(10, 10, 10, palette, 4), 1);
    EXPECT_EQ(CImageObject::GetNearestIndex(11, 10, 10, palette, 4), 1);  // distance 1
    EXPECT_EQ(CImageObject::GetNearestIndex(190, 0, 0, palette, 4), 3);
    // As a sum of squares, white to black is 3 * 255 * 255 = 195075. That is over the starting
    // limit, so no entry is taken and the initial index 0 comes back.
    EXPECT_EQ(CImageObject::GetNearestIndex(255, 255, 255, palette, 1), 0);  // nothing nearer than 100000
    // With a count of 0 no entry is looked at, and the result is still 0. A caller cannot tell
    // that from a real match on entry 0.
    EXPECT_EQ(CImageObject::GetNearestIndex(5, 5, 5, palette, 0), 0);
}

TEST(ImageObjectTest, CropsAreExactAtEveryDepth)
{
    for (const int bits : {1, 4, 8, 16, 24, 32}) {
        SCOPED_TRACE(bits);
        const auto pixel = [bits](int x, int y) {
            // Up to 8 bits the value is a palette index and must stay below 1 << bits; deeper
            // images take the colour itself.
            return bits <= 8 ? static_cast<std::uint32_t>((x + 2 * y) % (1 << bits)) : Walk(x, y);
        };
        CImageObject image;
        Fill(image, 21, 13, bits, GreyPalette(bits <= 8 ? 1 << bits : 0), pixel);
        HGLOBAL before = image.GetDib();
        // Four times -1 asks for no crop: the call succeeds and the same handle shows that no new
        // block was made.
        EXPECT_TRUE(image.Crop(-1, -1, -1, -1));
        EXPECT_EQ(image.GetDib(), before);
        // Reversed corners: the 6 x 6 rectangle from (5, 5) to (10, 10).
        ASSERT_TRUE(image.Crop(10, 10, 5, 5));
        // Both corners belong to the rectangle, so the side is 10 - 5 + 1 = 6. Column 5 starts
        // inside a byte at 1 and 4 bits, so the crop has to shift pixels there and cannot just
        // copy bytes.
        ASSERT_EQ(image.GetWidth(), 6);
        ASSERT_EQ(image.GetHeight(), 6);
        CImageObject expected;
        Fill(expected, 6, 6, bits, GreyPalette(bits <= 8 ? 1 << bits : 0),
             [&](int x, int y) { return pixel(x + 5, y + 5); });
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x)
                ASSERT_EQ(ColourOf(image, x, y), ColourOf(expected, x, y)) << x << "," << y;
    }
}

TEST(ImageObjectTest, TurnsFlipsAndMirrorsMovePixelsAndOnlyPixels)
{
    for (const int bits : {1, 4, 8, 24}) {
        SCOPED_TRACE(bits);
        // Zero marks a depth without a palette. The lambda tests it before the remainder, which
        // would otherwise divide by zero.
        const std::uint32_t levels = bits <= 8 ? 1u << bits : 0;
        const auto pixel = [&](int x, int y) {
            return levels ? static_cast<std::uint32_t>(x * 3 + y) % levels : Walk(x, y);
        };
        CImageObject image;
        Fill(image, 5, 3, bits, GreyPalette(static_cast<int>(levels)), pixel);
        // Taken before the first turn and not changed afterwards; the comparisons below depend on
        // the copy having its own pixels.
        CImageObject original = image;

        ASSERT_TRUE(image.Rotate(90));
        ASSERT_EQ(image.GetWidth(), 3);
        ASSERT_EQ(image.GetHeight(), 5);
        // A quarter turn clockwise: the old lower-left corner is the new upper-left one.
        EXPECT_EQ(ColourOf(image, 0, 0), ColourOf(original, 0, 2));
        EXPECT_EQ(ColourOf(image, 2, 0), ColourOf(original, 0, 0));
        EXPECT_EQ(ColourOf(image, 0, 4), ColourOf(original, 4, 2));
        // The second quarter turn makes image a half turn of the original, which is why it is
        // compared at (4 - x, 2 - y) and with halfTurn.
        ASSERT_TRUE(image.Rotate(90));

        CImageObject halfTurn = original;
        ASSERT_TRUE(halfTurn.Rotate(180));
        CImageObject backAgain = image;
        // Starting from the half turn, two turns of 270 add up to 180 + 540 = 720 degrees, so the
        // original must come back exactly.
        ASSERT_TRUE(backAgain.Rotate(270));
        ASSERT_TRUE(backAgain.Rotate(270));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) {
                EXPECT_EQ(ColourOf(image, x, y), ColourOf(original, 4 - x, 2 - y));
                EXPECT_EQ(ColourOf(halfTurn, x, y), ColourOf(image, x, y));
                EXPECT_EQ(ColourOf(backAgain, x, y), ColourOf(original, x, y));
            }

        // The middle row of an odd height stays; a width that does not fill its last byte keeps
        // its fill bits where they were.
        CImageObject flipped = original;
        // Invert swaps rows and Reverse swaps columns. After both, row 1 of 3 is still in its
        // place but runs backwards, so x reads from 4 - x.
        ASSERT_TRUE(flipped.Invert());
        ASSERT_TRUE(flipped.Reverse());
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(ColourOf(flipped, x, 1), ColourOf(original, 4 - x, 1));
    }
    CImageObject image;
    Fill(image, 2, 2, 8, GreyPalette(256), [](int, int) { return 0u; });
    // Quarter, half and three-quarter turns are accepted above; 45 degrees is refused with its own
    // code.
    EXPECT_FALSE(image.Rotate(45));
    EXPECT_EQ(image.GetLastError(), IMAGE_ERR_ANGLE);
}

TEST(ImageObjectTest, StretchPicksTheNearestPixelAndRefusesSizesBeyondAnImage)
{
    CImageObject image;
    Fill(image, 3, 2, 24, {}, Walk);
    HGLOBAL before = image.GetDib();
    // The size asked for is the present one, so the call succeeds and keeps the same block.
    EXPECT_TRUE(image.Stretch(3, 2));
    EXPECT_EQ(image.GetDib(), before);
    // Each new pixel is traced back with whole-number division: (5, 4) comes from 15 / 6 = 2 and 8
    // / 5 = 1, and (1, 2) from 3 / 6 = 0 and 4 / 5 = 0.
    ASSERT_TRUE(image.Stretch(6, 5));
    EXPECT_EQ(ColourOf(image, 5, 4), Walk(2, 1));  // 3 * 5 / 6, 2 * 4 / 5
    EXPECT_EQ(ColourOf(image, 1, 2), Walk(0, 0));  // 3 * 1 / 6, 2 * 2 / 5
    // 70000 x 70000 at 24 bits is 14.7 GB, more than a DIB's 32-bit sizes hold.
    EXPECT_FALSE(image.Stretch(70000, 70000));
    EXPECT_EQ(image.GetLastError(), IMAGE_ERR_MEMORY);
    // The refusal must come before the old block is given up: the 6 x 5 image from the step above
    // is still there and readable.
    EXPECT_EQ(image.GetWidth(), 6);
    EXPECT_EQ(ColourOf(image, 5, 4), Walk(2, 1));
}

TEST(ImageObjectTest, OperationsWithoutAnImageFailWithTheirCode)
{
    CImageObject image;
    EXPECT_FALSE(image.IsLoaded());
    // The calls are wrapped so that one loop can check them. Draw gets a null device context and
    // still reports the missing image, so that check comes before any use of the arguments.
    for (const auto& call : std::vector<std::function<int()>>{
             [&] { return image.Crop(0, 0, 1, 1); }, [&] { return image.Stretch(2, 2); },
             [&] { return image.Rotate(90); }, [&] { return image.Invert(); }, [&] { return image.Reverse(); },
             [&] { return image.ChangeFormat(8); }, [&] { return image.Draw(nullptr); },
             [&] { return image.Save("/tmp/none.bmp"); }}) {
        EXPECT_FALSE(call());
        EXPECT_EQ(image.GetLastError(), IMAGE_ERR_NO_IMAGE);
    }
}

TEST(ImageObjectTest, AFailedLoadKeepsTheImageLoadedBefore)
{
    QTemporaryDir dir;
    const std::string good = dir.filePath("plan.bmp").toStdString();
    CImageObject source;
    Fill(source, 7, 5, 24, {}, Walk);
    ASSERT_TRUE(source.Save(good.c_str()));
    // Save was given no type; after writing a file that ends in .bmp the image reports type 1.
    EXPECT_EQ(source.GetImageType(), 1);

    CImageObject image;
    ASSERT_TRUE(image.Load(good.c_str()));
    EXPECT_EQ(image.GetFileName(), good.c_str());
    {
        // The name promises a picture and the content is text. The inner block closes the file,
        // which writes its content out before Load opens it.
        QFile text(dir.filePath("notes.jpg"));
        text.open(QIODevice::WriteOnly);
        text.write("not a picture");
    }
    // The two failures happen at different stages: one file cannot be opened, the other opens but
    // is not recognised. Their codes come from different sets, and GetLastError returns either.
    const struct {
        std::string path;
        int error;
    } failures[] = {
        {dir.filePath("missing.bmp").toStdString(), pictolib::PIC_ERR_OPEN},
        {dir.filePath("notes.jpg").toStdString(), IMAGE_ERR_TYPE},
    };
    // The same object goes through both failures, so the second also proves that the first left it
    // whole. Load may replace the image and its file name only once the new picture is complete.
    for (const auto& f : failures) {
        EXPECT_FALSE(image.Load(f.path.c_str()));
        EXPECT_EQ(image.GetLastError(), f.error);
        EXPECT_TRUE(image.IsLoaded());
        EXPECT_EQ(image.GetWidth(), 7);
        EXPECT_EQ(image.GetFileName(), good.c_str());
        EXPECT_EQ(ColourOf(image, 6, 4), Walk(6, 4));
    }
    // The colour count starts at -1 because 0 is the expected answer for 24 bits; a call that
    // never wrote it would go unnoticed otherwise.
    int width = 0, height = 0, planes = 0, bits = 0, colours = -1;
    ASSERT_TRUE(image.GetImageInfo(good.c_str(), &width, &height, &planes, &bits, &colours));
    EXPECT_EQ(width, 7);
    EXPECT_EQ(height, 5);
    EXPECT_EQ(bits, 24);
    EXPECT_EQ(colours, 0);
}

TEST(ImageObjectTest, BlocksWhoseHeadersLieAreRefused)
{
    CImageObject image;
    HGLOBAL block = MakeDib(4, 4, 8, GreyPalette(256), [](int, int) { return 1u; });
    BITMAPINFOHEADER* info = afx::DibInfo(GlobalLock(block));
    // At 8 bits such a row rounds up to 2147483648 bytes, one more than a signed 32-bit number
    // holds, so the size check must not overflow on its way to the refusal.
    info->biWidth = 0x7FFFFFFF;  // rows far beyond the block
    GlobalUnlock(block);
    EXPECT_FALSE(image.SetDib(block));
    EXPECT_EQ(image.GetLastError(), IMAGE_ERR_BAD_DIB);
    EXPECT_FALSE(image.IsLoaded());
    GlobalFree(block);  // still the caller's
}

// The dot counts among the four characters and case does not matter. "map.jpeg" ends in "jpeg" and
// fails for lack of the dot; "pcx" and the empty name are too short.
TEST(ImageObjectTest, ExtensionsAreKnownByTheirLastFourCharacters)
{
    const struct {
        const char* name;
        int index;
    } cases[] = {{"map.jpg", 5}, {"MAP.JPG", 5}, {"map.jpeg", -1}, {"a.b.Tif", 6}, {"x.png", 7}, {"pcx", -1}, {"", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(CImageObject::ExtensionIndex(c.name), c.index) << c.name;
    CImageObject image;
    Fill(image, 2, 2, 24, {}, Walk);
    // The type comes from the ending here, so an ending missing from the list stops the save.
    EXPECT_FALSE(image.Save("/tmp/plan.jpeg"));
    EXPECT_EQ(image.GetLastError(), IMAGE_ERR_TYPE);
}

TEST(ImageObjectTest, DrawingScalesByTheZoomAndTruncates)
{
    CImageObject image;
    // The odd width makes the truncation visible: 101 * 1.5 = 151.5, which must give 151 columns
    // and not 152.
    Fill(image, 101, 10, 24, {}, [](int, int) { return 0xFF0000u; });
    image.SetPicZoom(1.5f);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(200, 40, 1, 32, nullptr));
    // A new memory context draws on a 1 x 1 bitmap until another is selected, so this must come
    // before any drawing. The white fill then makes each pixel that Draw leaves alone
    // recognisable.
    dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 200, 40, 0xFFFFFF);
    // With its corner at (3, 2) the picture covers columns 3 to 153 and rows 2 to 16, so (2, 2)
    // and (3, 17) are the nearest pixels outside.
    ASSERT_TRUE(image.Draw(&dc, 3, 2));
    int red = 0;
    // Row 5 crosses the picture. COLORREF keeps red in its low byte, the reverse of the 0xRRGGBB
    // used for the image's own pixels.
    for (int x = 0; x < 200; ++x)
        red += dc.GetPixel(x, 5) == 0x0000FF;  // COLORREF red
    EXPECT_EQ(red, 151);
    EXPECT_EQ(dc.GetPixel(3, 2), 0x0000FFu);
    EXPECT_EQ(dc.GetPixel(2, 2), 0xFFFFFFu);
    EXPECT_EQ(dc.GetPixel(3, 16), 0x0000FFu);  // 10 rows at 1.5: 15
    EXPECT_EQ(dc.GetPixel(3, 17), 0xFFFFFFu);
}

TEST(ImageObjectTest, CopiesAreDeep)
{
    CImageObject image;
    Fill(image, 4, 3, 8, GreyPalette(256), [](int x, int y) { return static_cast<std::uint32_t>(x + 4 * y); });
    // Built empty and assigned afterwards, so that the assignment operator is tested and not the
    // copy constructor.
    CImageObject copy;
    copy = image;
    ASSERT_NE(copy.GetDib(), image.GetDib());
    // Changing the copy must not reach the source: the copy's top left now shows the old bottom
    // row, while the source still has 0 there.
    ASSERT_TRUE(copy.Invert());
    EXPECT_EQ(ColourOf(copy, 0, 0), ColourOf(image, 0, 2));
    EXPECT_EQ(ColourOf(image, 0, 0), 0u);
    EXPECT_EQ(copy.GetNumColors(), 256);
}
