// Pictures written and read back through every type at every depth it holds, the PCX writer read
// by FreeImage's own PCX reader, JPEG within its loss, and header-only reads.
#include "../support/DibFixtures.h"
#include "pictolib/DecodedPicture.h"
#include "pictolib/PicErrors.h"
#include "pictolib/Pictolib.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

using namespace dibtest;

namespace {

// A picture whose every pixel differs from its neighbours' in some depth: the colour-table
// index (or colour) walks with x and y.
HGLOBAL Sample(int bits, int width = 37, int height = 21)
{
    std::vector<RGBQUAD> palette;
    const int entries = bits <= 8 ? 1 << bits : 0;
    for (int i = 0; i < entries; ++i)
        palette.push_back(RGBQUAD{static_cast<BYTE>(i * 7), static_cast<BYTE>(255 - i), static_cast<BYTE>(i * 13), 0});
    return MakeDib(width, height, bits, palette, [entries](int x, int y) -> std::uint32_t {
        if (entries)
            return static_cast<std::uint32_t>((x + 3 * y) % entries);
        return static_cast<std::uint32_t>((x * 6) << 16 | (y * 12) << 8 | ((x ^ y) * 5 & 0xFF));
    });
}

struct Writer {
    int type;
    const char* extension;
    int (*save)(const char*, HGLOBAL);
    HGLOBAL (*load)(const char*);
};

int SaveJpgGood(const char* path, HGLOBAL dib)
{
    return SaveJPG(path, dib, 95);
}

const Writer kWriters[] = {
    {PIC_TYPE_BMP, "bmp", SaveBMP, LoadBMP},     {PIC_TYPE_GIF, "gif", SaveGIF, LoadGIF},
    {PIC_TYPE_PCX, "pcx", SavePCX, LoadPCX},     {PIC_TYPE_TGA, "tga", SaveTGA, LoadTGA},
    {PIC_TYPE_JPG, "jpg", SaveJpgGood, LoadJPG}, {PIC_TYPE_TIF, "tif", SaveTIF, LoadTIF},
    {PIC_TYPE_PNG, "png", SavePNG, LoadPNG},
};

const Writer& WriterOf(int type)
{
    for (const Writer& writer : kWriters) {
        if (writer.type == type)
            return writer;
    }
    std::abort();
}

class CodecTest : public ::testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return (m_dir.path() + "/").toStdString() + name; }
    QTemporaryDir m_dir;
};

}  // namespace

TEST_F(CodecTest, LosslessTypesGiveBackEveryPixelAtTheDepthTheyHold)
{
    const struct {
        int type;
        int bits;
        int loadedBits;
    } cases[] = {
        {PIC_TYPE_BMP, 1, 1},   {PIC_TYPE_BMP, 4, 4},   {PIC_TYPE_BMP, 8, 8},   {PIC_TYPE_BMP, 16, 16},
        {PIC_TYPE_BMP, 24, 24}, {PIC_TYPE_BMP, 32, 32}, {PIC_TYPE_PCX, 1, 8},   {PIC_TYPE_PCX, 4, 8},
        {PIC_TYPE_PCX, 8, 8},   {PIC_TYPE_PCX, 16, 24}, {PIC_TYPE_PCX, 24, 24}, {PIC_TYPE_PCX, 32, 24},
        {PIC_TYPE_TGA, 1, 8},   {PIC_TYPE_TGA, 8, 8},   {PIC_TYPE_TGA, 24, 24}, {PIC_TYPE_TGA, 32, 32},
        {PIC_TYPE_TIF, 1, 1},   {PIC_TYPE_TIF, 4, 4},   {PIC_TYPE_TIF, 8, 8},   {PIC_TYPE_TIF, 16, 24},
        {PIC_TYPE_TIF, 24, 24}, {PIC_TYPE_PNG, 1, 1},   {PIC_TYPE_PNG, 4, 4},   {PIC_TYPE_PNG, 8, 8},
        {PIC_TYPE_PNG, 24, 24}, {PIC_TYPE_GIF, 1, 1},   {PIC_TYPE_GIF, 4, 4},   {PIC_TYPE_GIF, 8, 8},
    };
    for (const auto& c : cases) {
        const Writer& writer = WriterOf(c.type);
        SCOPED_TRACE(std::string(writer.extension) + " from " + std::to_string(c.bits) + " bits");
        const DibHolder original(Sample(c.bits));
        const std::string path = PathOf(std::string("sample.") + writer.extension);
        ASSERT_TRUE(writer.save(path.c_str(), original.dib)) << GetLastPicLibError();
        EXPECT_EQ(FileType(path.c_str()), c.type);
        const DibHolder loaded(writer.load(path.c_str()));
        ASSERT_NE(loaded.dib, nullptr) << GetLastPicLibError();
        const afx::DibGeometry geometry = GeometryOf(loaded.dib);
        EXPECT_EQ(geometry.bits, c.loadedBits);
        ASSERT_EQ(geometry.width, 37);
        ASSERT_EQ(geometry.height, 21);
        // A 5-5-5 image widened by the writer keeps its top five bits of each channel.
        const std::uint32_t kept = c.bits == 16 ? 0xF8F8F8 : 0xFFFFFF;
        int differences = 0;
        for (int y = 0; y < 21; ++y)
            for (int x = 0; x < 37; ++x)
                differences += ((ColourAt(loaded.dib, x, y) ^ ColourAt(original.dib, x, y)) & kept) != 0;
        EXPECT_EQ(differences, 0);
    }
}

TEST_F(CodecTest, BlackAndWhitePcxStaysOneBit)
{
    const DibHolder original(MakeDib(37, 5, 1, {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}},
                                     [](int x, int y) { return static_cast<std::uint32_t>((x + y) % 3 == 0); }));
    const std::string path = PathOf("mono.pcx");
    ASSERT_TRUE(SavePCX(path.c_str(), original.dib));
    const DibHolder loaded(LoadPCX(path.c_str()));
    ASSERT_NE(loaded.dib, nullptr);
    EXPECT_EQ(GeometryOf(loaded.dib).bits, 1);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 37; ++x)
            ASSERT_EQ(ColourAt(loaded.dib, x, y), ColourAt(original.dib, x, y)) << x << "," << y;
}

TEST_F(CodecTest, JpegKeepsTheColoursWithinItsLossAndGreyStaysGrey)
{
    const DibHolder colour(MakeDib(
        64, 48, 24, {}, [](int x, int y) { return static_cast<std::uint32_t>((x * 4) << 16 | (y * 5) << 8 | 128); }));
    const std::string path = PathOf("smooth.jpg");
    ASSERT_TRUE(SaveJPG(path.c_str(), colour.dib, 95));
    const DibHolder loaded(LoadJPG(path.c_str()));
    ASSERT_NE(loaded.dib, nullptr);
    EXPECT_EQ(GeometryOf(loaded.dib).bits, 24);
    for (const auto& [x, y] : {std::pair{0, 0}, {31, 20}, {63, 47}}) {
        const std::uint32_t a = ColourAt(loaded.dib, x, y), b = ColourAt(colour.dib, x, y);
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(static_cast<int>(a >> shift & 0xFF), static_cast<int>(b >> shift & 0xFF), 10) << x << "," << y;
    }
    const DibHolder grey(
        MakeDib(16, 16, 8, GreyPalette(256), [](int x, int y) { return static_cast<std::uint32_t>(x * 16 + y); }));
    ASSERT_TRUE(SaveJPG(path.c_str(), grey.dib, 90));
    const DibHolder greyLoaded(LoadJPG(path.c_str()));
    ASSERT_NE(greyLoaded.dib, nullptr);
    EXPECT_EQ(GeometryOf(greyLoaded.dib).bits, 8);
}

TEST_F(CodecTest, HeaderReadersAnswerSizesWithoutDecoding)
{
    const DibHolder original(Sample(4, 300, 7));
    const std::string path = PathOf("info.bmp");
    ASSERT_TRUE(SaveBMP(path.c_str(), original.dib));
    int width = 0, height = 0, planes = 0, bits = 0, colours = 0;
    ASSERT_TRUE(GetBMPInfo(path.c_str(), &width, &height, &planes, &bits, &colours));
    EXPECT_EQ(width, 300);
    EXPECT_EQ(height, 7);
    EXPECT_EQ(planes, 1);
    EXPECT_EQ(bits, 4);
    EXPECT_EQ(colours, 16);
    // A reader of another type refuses the file and leaves the outputs alone.
    width = -1;
    EXPECT_FALSE(GetJPGInfo(path.c_str(), &width, &height, &planes, &bits, &colours));
    EXPECT_EQ(GetLastPicLibError(), pictolib::PIC_ERR_TYPE);
    EXPECT_EQ(width, -1);

    // A GIF's first image is loaded at its own size, however large its logical screen.
    const std::string gif = PathOf("info.gif");
    ASSERT_TRUE(SaveGIF(gif.c_str(), original.dib));
    QFile file(QString::fromStdString(gif));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.seek(6));
    file.write(QByteArray("\x01\x02\x00\x01", 4));  // 513 x 256
    file.close();
    ASSERT_TRUE(GetGIFInfo(gif.c_str(), &width, &height, &planes, &bits, &colours));
    const DibHolder loaded(LoadGIF(gif.c_str()));
    ASSERT_NE(loaded.dib, nullptr);
    EXPECT_EQ(std::pair(width, height), std::pair(GeometryOf(loaded.dib).width, GeometryOf(loaded.dib).height));
    EXPECT_EQ(std::pair(width, height), std::pair(300, 7));

    // Its depth is that of the first image's own colour table (1 bit here), not that of a global
    // table's size field when there is no global table.
    const DibHolder twoColours(MakeDib(5, 3, 1, {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}},
                                       [](int x, int y) { return static_cast<std::uint32_t>((x + y) % 2); }));
    ASSERT_TRUE(SaveGIF(gif.c_str(), twoColours.dib));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.seek(10));
    file.write(QByteArray("\x77", 1));  // no global table, of 256 colours if there were one
    file.close();
    ASSERT_TRUE(GetGIFInfo(gif.c_str(), &width, &height, &planes, &bits, &colours));
    const DibHolder oneBit(LoadGIF(gif.c_str()));
    ASSERT_NE(oneBit.dib, nullptr);
    EXPECT_EQ(bits, GeometryOf(oneBit.dib).bits);
    EXPECT_EQ(bits, 1);
}

TEST_F(CodecTest, DecodedPictureGivesTopDownTrueColourRows)
{
    const DibHolder original(Sample(8, 5, 3));
    const std::string path = PathOf("decoded.png");
    ASSERT_TRUE(SavePNG(path.c_str(), original.dib));
    int error = 0;
    std::string why;
    const std::unique_ptr<pictolib::DecodedPicture> picture = pictolib::DecodedPicture::Decode(path, &error, &why);
    ASSERT_TRUE(picture) << why;
    ASSERT_EQ(picture->BytesPerPixel(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            const std::uint8_t* p = picture->Row(y) + 3 * x;
            EXPECT_EQ(static_cast<std::uint32_t>(p[2] << 16 | p[1] << 8 | p[0]), ColourAt(original.dib, x, y));
        }
}
