// Pictures that lie or are broken are refused with the reason before any memory is spent on
// what they claim; odd but valid ones (16-bit TIFFs, odd 1-bit palettes, misnamed files, paths
// with blanks, quotes and Chinese) are read.
#include "../support/DibFixtures.h"
#include "../support/PictureBytes.h"
#include "pictolib/DecodedPicture.h"
#include "pictolib/PicErrors.h"
#include "pictolib/Pictolib.h"
#include "pictolib/PictureLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <sys/stat.h>

using namespace dibtest;
using namespace pictolib;

namespace {

std::string ReadAll(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    file.open(QIODevice::ReadOnly);
    return file.readAll().toStdString();
}

void WriteAll(const std::string& path, const std::string& bytes)
{
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

void PutLittle(std::string& bytes, std::size_t at, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i) & 0xFF);
}

// An uncompressed little-endian TIFF of 16-bit samples, one or three per pixel.
std::string Tiff16(int width, int height, int samples, std::uint16_t (*sample)(int x, int y, int s))
{
    struct Entry {
        std::uint16_t tag, type;
        std::uint32_t count, value;
    };
    const std::uint32_t entries = 9, ifd = 8, bitsAt = ifd + 2 + entries * 12 + 4, dataAt = bitsAt + 6;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(width * height * samples * 2);
    const Entry table[] = {
        {256, 4, 1, static_cast<std::uint32_t>(width)},
        {257, 4, 1, static_cast<std::uint32_t>(height)},
        {258, 3, static_cast<std::uint32_t>(samples), samples == 1 ? 16u : bitsAt},
        {259, 3, 1, 1},
        {262, 3, 1, samples == 1 ? 1u : 2u},
        {273, 4, 1, dataAt},
        {277, 3, 1, static_cast<std::uint32_t>(samples)},
        {278, 4, 1, static_cast<std::uint32_t>(height)},
        {279, 4, 1, dataBytes},
    };
    std::string bytes(dataAt + dataBytes, '\0');
    bytes.replace(0, 4, "II*\0", 4);
    PutLittle(bytes, 4, ifd, 4);
    PutLittle(bytes, ifd, entries, 2);
    for (std::uint32_t i = 0; i < entries; ++i) {
        const std::size_t at = ifd + 2 + i * 12;
        PutLittle(bytes, at, table[i].tag, 2);
        PutLittle(bytes, at + 2, table[i].type, 2);
        PutLittle(bytes, at + 4, table[i].count, 4);
        PutLittle(bytes, at + 8, table[i].value, table[i].type == 3 && table[i].count == 1 ? 2 : 4);
    }
    for (int s = 0; s < 3; ++s)
        PutLittle(bytes, bitsAt + 2 * static_cast<std::size_t>(s), 16, 2);
    std::size_t at = dataAt;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int s = 0; s < samples; ++s, at += 2)
                PutLittle(bytes, at, sample(x, y, s), 2);
    return bytes;
}

class BadPictureTest : public ::testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return (m_dir.path() + "/").toStdString() + name; }

    // A 24-bit picture of the type, written by our writers, as bytes.
    std::string Written(int (*save)(const char*, HGLOBAL), const char* name)
    {
        const DibHolder dib(MakeDib(120, 80, 24, {}, [](int x, int y) {
            return static_cast<std::uint32_t>(x * 2 << 16 | y * 3 << 8 | ((x * y) & 0xFF));
        }));
        const std::string path = PathOf(name);
        EXPECT_TRUE(save(path.c_str(), dib.dib));
        return ReadAll(path);
    }

    QTemporaryDir m_dir;
};

int SaveJpg(const char* path, HGLOBAL dib)
{
    return SaveJPG(path, dib, 80);
}

// A BMP header of a 24-bit picture claiming the size, with `pixels` bytes after it.
std::string BmpClaiming(std::int32_t width, std::int32_t height, std::size_t pixels)
{
    std::string bytes(54 + pixels, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    PutLittle(bytes, 2, static_cast<std::uint32_t>(bytes.size()), 4);
    PutLittle(bytes, 10, 54, 4);
    PutLittle(bytes, 14, 40, 4);
    PutLittle(bytes, 18, static_cast<std::uint32_t>(width), 4);
    PutLittle(bytes, 22, static_cast<std::uint32_t>(height), 4);
    PutLittle(bytes, 26, 1, 2);
    PutLittle(bytes, 28, 24, 2);
    return bytes;
}

// A 24-bit BMP stored top-down (a negative height), each row its own colour.
std::string TopDownBmp(int width, int height, std::uint32_t (*rowColour)(int row))
{
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    std::string bytes = BmpClaiming(width, -height, rowBytes * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            PutLittle(bytes, 54 + rowBytes * static_cast<std::size_t>(y) + 3 * static_cast<std::size_t>(x),
                      rowColour(y), 3);
    return bytes;
}

}  // namespace

TEST_F(BadPictureTest, TruncatedPicturesAreRefusedAsDamaged)
{
    const struct {
        const char* name;
        int (*save)(const char*, HGLOBAL);
        HGLOBAL (*load)(const char*);
    } cases[] = {
        {"cut.bmp", SaveBMP, LoadBMP}, {"cut.jpg", SaveJpg, LoadJPG}, {"cut.png", SavePNG, LoadPNG},
        {"cut.gif", SaveGIF, LoadGIF}, {"cut.tga", SaveTGA, LoadTGA}, {"cut.tif", SaveTIF, LoadTIF},
        {"cut.pcx", SavePCX, LoadPCX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string whole = Written(c.save, c.name);
        ASSERT_GT(whole.size(), 200u);
        WriteAll(PathOf(c.name), whole.substr(0, whole.size() * 6 / 10));
        EXPECT_EQ(c.load(PathOf(c.name).c_str()), nullptr);
        EXPECT_EQ(GetLastPicLibError(), PIC_ERR_DAMAGED);
        int error = 0;
        EXPECT_FALSE(DecodedPicture::Decode(PathOf(c.name), &error, nullptr));
        EXPECT_EQ(error, PIC_ERR_DAMAGED);
    }
}

// The PCX decoder trusts the line length of the header: a line too short for the width would be
// read past its end, one longer than the picture's row written past the row.
TEST_F(BadPictureTest, PcxLinesThatDoNotFitTheWidthAreRefusedAsDamaged)
{
    const std::string planes = Written(SavePCX, "planes.pcx");  // 120 x 80, 24 bits: 3 planes of 120 bytes
    const DibHolder grey(
        MakeDib(120, 80, 8, GreyPalette(256), [](int x, int y) { return static_cast<std::uint32_t>(x ^ y); }));
    ASSERT_TRUE(SavePCX(PathOf("grey.pcx").c_str(), grey.dib));
    const std::string onePlane = ReadAll(PathOf("grey.pcx"));  // 8 bits: 1 plane of 120 bytes
    const struct {
        const char* name;
        std::string bytes;
        std::uint32_t lineBytes;
    } cases[] = {{"short-planes.pcx", planes, 8}, {"short-line.pcx", onePlane, 100}, {"long-line.pcx", onePlane, 4000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = c.bytes;
        PutLittle(bytes, 66, c.lineBytes, 2);
        WriteAll(PathOf(c.name), bytes);
        EXPECT_EQ(LoadPCX(PathOf(c.name).c_str()), nullptr);
        EXPECT_EQ(GetLastPicLibError(), PIC_ERR_DAMAGED);
    }
}

// A TGA 2.0 footer points to an extension area, which points to a postage stamp: FreeImage reads
// them even for the header, trusting what they claim. A file too short for its footer, a footer
// that points beyond the data or a stamp that claims more than it holds is refused as damaged; a
// footer without extension reads.
TEST_F(BadPictureTest, TgaFootersThatPointBeyondTheirDataAreRefusedAsDamaged)
{
    const std::string picture = Written(SaveTGA, "plain.tga");
    const auto withFooter = [&](std::uint32_t extensionAt, const std::string& extension) {
        std::string bytes = picture + extension + std::string(26, '\0');
        PutLittle(bytes, bytes.size() - 26, extensionAt, 4);
        bytes.replace(bytes.size() - 18, 18, std::string("TRUEVISION-XFILE.\0", 18));
        return bytes;
    };
    // An extension area whose postage stamp, right after it, claims 255 x 255 pixels of 3 bytes.
    std::string extension(495, '\0');
    PutLittle(extension, 0, 495, 2);
    const auto extensionAt = static_cast<std::uint32_t>(picture.size());
    PutLittle(extension, 486, extensionAt + 495, 4);
    const std::string stamp("\xFF\xFF" + std::string(30, '\x55'));
    const struct {
        const char* name;
        std::string bytes;
        int error;
    } cases[] = {
        {"no-extension.tga", withFooter(0, ""), PIC_OK},
        {"only-a-footer.tga", std::string("\0\0TRUEVISION-XFILE.\0", 20), PIC_ERR_DAMAGED},
        {"extension-beyond.tga", withFooter(extensionAt + 100000, ""), PIC_ERR_DAMAGED},
        {"extension-cut.tga", withFooter(extensionAt, extension.substr(0, 200)), PIC_ERR_DAMAGED},
        {"stamp-too-large.tga", withFooter(extensionAt, extension + stamp), PIC_ERR_DAMAGED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(PathOf(c.name), c.bytes);
        EXPECT_EQ(GetTGAInfo(PathOf(c.name).c_str(), nullptr, nullptr, nullptr, nullptr, nullptr) != 0,
                  c.error == PIC_OK);
        EXPECT_EQ(GetLastPicLibError(), c.error) << GetLastPicLibErrorDetail();
        const DibHolder loaded(LoadTGA(PathOf(c.name).c_str()));
        EXPECT_EQ(loaded.dib != nullptr, c.error == PIC_OK);
    }
}

TEST_F(BadPictureTest, HeadersClaimingMoreThanAnImageHoldsAreRefusedUnread)
{
    const struct {
        const char* name;
        std::string bytes;
        int error;
    } cases[] = {
        // width x height x 4 overflows 32 bits, and 64 bits for the widest claim.
        {"overflow.bmp", BmpClaiming(0x7FFFFFFF, 0x7FFFFFFF, 16), PIC_ERR_TOO_LARGE},
        {"huge.bmp", BmpClaiming(60000, 60000, 16), PIC_ERR_TOO_LARGE},
        // Within the limits, but its pixels are not in the file.
        {"short.bmp", BmpClaiming(8000, 8000, 4096), PIC_ERR_DAMAGED},
        {"text.bmp", std::string("BM this is not a bitmap header at all"), PIC_ERR_DAMAGED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(PathOf(c.name), c.bytes);
        EXPECT_EQ(LoadBMP(PathOf(c.name).c_str()), nullptr);
        EXPECT_EQ(GetLastPicLibError(), c.error);
        int width = 0;
        EXPECT_FALSE(GetBMPInfo(PathOf(c.name).c_str(), &width, nullptr, nullptr, nullptr, nullptr));
        EXPECT_EQ(GetLastPicLibError(), c.error);
    }
}

// A picture's header can claim gigabytes in a few hundred bytes: the decoded size, counted at
// 32 bits a pixel, is checked against the limit (a setting, 0.5 GiB unless set) before any
// pixel is decoded, and the refusal names it.
TEST_F(BadPictureTest, PicturesLargerDecodedThanTheLimitAreRefusedUnread)
{
    const std::string bomb = PathOf("bomb.jpg");
    WriteAll(bomb, picturetest::JpegClaiming(30000, 30000));
    ASSERT_LT(ReadAll(bomb).size(), 400u);
    EXPECT_EQ(LoadJPG(bomb.c_str()), nullptr);
    EXPECT_EQ(GetLastPicLibError(), PIC_ERR_TOO_LARGE);
    EXPECT_FALSE(GetJPGInfo(bomb.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(GetLastPicLibError(), PIC_ERR_TOO_LARGE);
    int error = 0;
    std::string why;
    EXPECT_FALSE(DecodedPicture::Decode(bomb, &error, &why));
    EXPECT_EQ(error, PIC_ERR_TOO_LARGE);
    EXPECT_NE(why.find("30000 x 30000 像素，解码需 3.4 GiB，超过 512 MiB 的上限"), std::string::npos) << why;

    // The limit is a setting: a 120 x 80 picture takes 38,400 bytes decoded.
    const std::string small = PathOf("small.bmp");
    Written(SaveBMP, "small.bmp");
    SetDecodedPictureLimit(38399);
    EXPECT_EQ(LoadBMP(small.c_str()), nullptr);
    EXPECT_EQ(GetLastPicLibError(), PIC_ERR_TOO_LARGE);
    SetDecodedPictureLimit(38400);
    const DibHolder loaded(LoadBMP(small.c_str()));
    EXPECT_NE(loaded.dib, nullptr);
    SetDecodedPictureLimit(kDefaultDecodedPictureLimit);
}

TEST_F(BadPictureTest, TopDownBitmapsAreReadFromTheirTopRow)
{
    const std::string path = PathOf("top-down.bmp");
    WriteAll(path, TopDownBmp(5, 3, [](int row) { return 0x00FF0000u >> (8 * row); }));  // red, green, blue
    int width = 0, height = 0;
    ASSERT_TRUE(GetBMPInfo(path.c_str(), &width, &height, nullptr, nullptr, nullptr)) << GetLastPicLibError();
    EXPECT_EQ(width, 5);
    EXPECT_EQ(height, 3);
    const DibHolder dib(LoadBMP(path.c_str()));
    ASSERT_NE(dib.dib, nullptr) << GetLastPicLibError();
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(ColourAt(dib.dib, 4, y), 0x00FF0000u >> (8 * y)) << y;
    int error = 0;
    const std::unique_ptr<DecodedPicture> decoded = DecodedPicture::Decode(path, &error, nullptr);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->Row(0)[2], 0xFF);  // blue, green, red: the top row is red
    EXPECT_EQ(decoded->Row(2)[0], 0xFF);

    // Still too short for its rows: damaged, as a bottom-up one would be.
    WriteAll(path, TopDownBmp(5, 3, [](int) { return 0u; }).substr(0, 60));
    EXPECT_EQ(LoadBMP(path.c_str()), nullptr);
    EXPECT_EQ(GetLastPicLibError(), PIC_ERR_DAMAGED);
}

// A FIFO would block the reader, a device never end, a folder hold no picture: none is read. And a
// picture written never takes the place of anything but a regular file.
TEST_F(BadPictureTest, OnlyRegularFilesAreReadOrReplaced)
{
    const std::string fifo = PathOf("fifo.bmp");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = PathOf("folder.bmp");
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(folder)));
    for (const std::string& path : {fifo, folder, std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(FileType(path.c_str()), 0);
        EXPECT_EQ(GetLastPicLibError(), PIC_ERR_OPEN);
        EXPECT_EQ(LoadBMP(path.c_str()), nullptr);
        EXPECT_FALSE(GetBMPInfo(path.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr));
        int error = 0;
        EXPECT_FALSE(DecodedPicture::Decode(path, &error, nullptr));
        EXPECT_EQ(error, PIC_ERR_OPEN);
    }
    const DibHolder dib(MakeDib(3, 3, 24, {}, [](int x, int y) { return static_cast<std::uint32_t>(x * 80 + y); }));
    for (const std::string& path : {fifo, folder}) {
        SCOPED_TRACE(path);
        for (int (*save)(const char*, HGLOBAL) : {SaveBMP, SavePCX}) {
            EXPECT_FALSE(save(path.c_str(), dib.dib));
            EXPECT_EQ(GetLastPicLibError(), PIC_ERR_WRITE);
        }
    }
    struct stat info {};
    ASSERT_EQ(::stat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
}

TEST_F(BadPictureTest, TheContentDecidesTheType)
{
    const std::string jpeg = Written(SaveJpg, "real.jpg");
    WriteAll(PathOf("renamed.bmp"), jpeg);
    EXPECT_EQ(FileType(PathOf("renamed.bmp").c_str()), PIC_TYPE_JPG);
    EXPECT_EQ(LoadBMP(PathOf("renamed.bmp").c_str()), nullptr);
    EXPECT_EQ(GetLastPicLibError(), PIC_ERR_TYPE);
    const DibHolder loaded(LoadJPG(PathOf("renamed.bmp").c_str()));
    EXPECT_NE(loaded.dib, nullptr);

    WriteAll(PathOf("notes.jpg"), "just some text, no picture");
    EXPECT_EQ(FileType(PathOf("notes.jpg").c_str()), 0);
    EXPECT_EQ(GetLastPicLibError(), PIC_ERR_TYPE);
    EXPECT_EQ(FileType(PathOf("missing.jpg").c_str()), 0);
    EXPECT_EQ(GetLastPicLibError(), PIC_ERR_OPEN);
}

TEST_F(BadPictureTest, SixteenBitTiffsLoadAtEightBitsASample)
{
    WriteAll(PathOf("grey16.tif"),
             Tiff16(6, 4, 1, [](int x, int y, int) { return static_cast<std::uint16_t>((x * 40 + y) << 8 | 0x7F); }));
    const DibHolder grey(LoadTIF(PathOf("grey16.tif").c_str()));
    ASSERT_NE(grey.dib, nullptr) << GetLastPicLibError();
    EXPECT_EQ(GeometryOf(grey.dib).bits, 8);
    const std::uint32_t level = 5 * 40 + 3;  // the high byte of pixel (5, 3)
    EXPECT_EQ(ColourAt(grey.dib, 5, 3), level << 16 | level << 8 | level);

    WriteAll(PathOf("rgb48.tif"), Tiff16(6, 4, 3, [](int x, int y, int s) {
                 return static_cast<std::uint16_t>((s == 0 ? x * 40 : s == 1 ? y * 60 : 200) << 8);
             }));
    const DibHolder colour(LoadTIF(PathOf("rgb48.tif").c_str()));
    ASSERT_NE(colour.dib, nullptr) << GetLastPicLibError();
    EXPECT_EQ(GeometryOf(colour.dib).bits, 24);
    EXPECT_EQ(ColourAt(colour.dib, 5, 3), 200u << 16 | 180u << 8 | 200u);
}

TEST_F(BadPictureTest, OneBitPicturesKeepTheirOwnTwoColours)
{
    // White for 0 and red for 1: neither black nor white where a viewer might assume them.
    const DibHolder odd(MakeDib(9, 2, 1, {RGBQUAD{255, 255, 255, 0}, RGBQUAD{0, 0, 255, 0}},
                                [](int x, int) { return static_cast<std::uint32_t>(x % 2); }));
    const struct {
        const char* name;
        int (*save)(const char*, HGLOBAL);
        HGLOBAL (*load)(const char*);
    } writers[] = {{"odd.bmp", SaveBMP, LoadBMP}, {"odd.png", SavePNG, LoadPNG}, {"odd.tif", SaveTIF, LoadTIF}};
    for (const auto& writer : writers) {
        SCOPED_TRACE(writer.name);
        ASSERT_TRUE(writer.save(PathOf(writer.name).c_str(), odd.dib));
        const DibHolder loaded(writer.load(PathOf(writer.name).c_str()));
        ASSERT_NE(loaded.dib, nullptr);
        EXPECT_EQ(ColourAt(loaded.dib, 0, 0), 0xFFFFFFu);
        EXPECT_EQ(ColourAt(loaded.dib, 1, 1), 0xFF0000u);
    }
}

TEST_F(BadPictureTest, PathsWithBlanksQuotesAndChineseWork)
{
    const DibHolder dib(MakeDib(3, 3, 24, {}, [](int x, int y) { return static_cast<std::uint32_t>(x * 80 + y); }));
    const std::string path = PathOf("底图 \"北京\" 'v2'.bmp");
    ASSERT_TRUE(SaveBMP(path.c_str(), dib.dib));
    EXPECT_EQ(FileType(path.c_str()), PIC_TYPE_BMP);
    const DibHolder loaded(LoadBMP(path.c_str()));
    ASSERT_NE(loaded.dib, nullptr);
    EXPECT_EQ(ColourAt(loaded.dib, 2, 1), ColourAt(dib.dib, 2, 1));
}

TEST_F(BadPictureTest, AFailedSaveLeavesTheOldFile)
{
    const DibHolder dib(MakeDib(3, 3, 8, GreyPalette(256), [](int x, int) { return static_cast<std::uint32_t>(x); }));
    const std::string path = PathOf("keep.bmp");
    ASSERT_TRUE(SaveBMP(path.c_str(), dib.dib));
    const std::string before = ReadAll(path);

    // A block whose header lies about its size is not written.
    const DibHolder lying(GlobalAlloc(GHND, 60));
    std::memcpy(GlobalLock(lying.dib), GlobalLock(dib.dib), 60);
    GlobalUnlock(lying.dib);
    GlobalUnlock(dib.dib);
    EXPECT_FALSE(SaveBMP(path.c_str(), lying.dib));
    EXPECT_EQ(GetLastPicLibError(), PIC_ERR_BAD_DIB);
    EXPECT_FALSE(SavePCX(path.c_str(), lying.dib));
    EXPECT_EQ(ReadAll(path), before);

    EXPECT_FALSE(SaveBMP(PathOf("no such folder/keep.bmp").c_str(), dib.dib));
    EXPECT_EQ(GetLastPicLibError(), PIC_ERR_WRITE);
}
