#include "pictolib/internal/PictureProbe.h"

#include "afx/core/RegularFile.h"
#include "afx/gdi/DibSizes.h"
#include "pictolib/PictureLimit.h"
#include "pictolib/internal/Outcome.h"
#include "pictolib/internal/PictureFormats.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace pictolib {
namespace {

// The first bytes of a file: enough for every header read here.
struct FileStart {
    std::uintmax_t fileBytes = 0;
    std::array<unsigned char, 128> bytes{};
    std::size_t count = 0;

    [[nodiscard]] unsigned Byte(std::size_t at) const { return at < count ? bytes[at] : 0; }
    [[nodiscard]] unsigned Word(std::size_t at) const { return Byte(at) | Byte(at + 1) << 8; }
    [[nodiscard]] std::uint32_t Dword(std::size_t at) const
    {
        return Word(at) | static_cast<std::uint32_t>(Word(at + 2)) << 16;
    }
};

std::optional<FileStart> ReadFileStart(const char* path)
{
    std::string error;
    const std::unique_ptr<RegularFile> file = RegularFile::Open(path, error);
    struct stat info {};
    if (!file || ::fstat(file->Descriptor(), &info) != 0)
        return std::nullopt;
    FileStart start;
    start.fileBytes = static_cast<std::uintmax_t>(info.st_size);
    std::string bytes;
    if (!file->ReadAll(bytes, start.bytes.size()))
        return std::nullopt;
    std::copy(bytes.begin(), bytes.end(), start.bytes.begin());
    start.count = bytes.size();
    return start;
}

// "512 MiB", "3.4 GiB": a size for a message.
std::string SizeText(std::uint64_t bytes)
{
    constexpr double kMiB = 1024.0 * 1024.0;
    char text[32];
    if (bytes >= std::uint64_t{1} << 30)
        std::snprintf(text, sizeof text, "%.1f GiB", static_cast<double>(bytes) / (kMiB * 1024.0));
    else
        std::snprintf(text, sizeof text, "%.0f MiB", static_cast<double>(bytes) / kMiB);
    return text;
}

// The bytes an uncompressed BMP or TGA must hold to have all its rows; nullopt for compressed
// pictures and other formats (their decoders tell when data is missing).
std::optional<std::uint64_t> UncompressedBytes(FREE_IMAGE_FORMAT format, const FileStart& file)
{
    if (format == FIF_BMP) {
        const std::uint32_t infoBytes = file.Dword(14);
        const bool core = infoBytes == 12;
        // Signed in an info header: a negative height is a top-down picture. (Both arms of a
        // conditional with the unsigned word would make it unsigned.)
        const std::int64_t width =
            core ? std::int64_t{file.Word(18)} : std::int64_t{static_cast<std::int32_t>(file.Dword(18))};
        const std::int64_t height =
            core ? std::int64_t{file.Word(20)} : std::int64_t{static_cast<std::int32_t>(file.Dword(22))};
        const int bits = static_cast<int>(file.Word(core ? 24 : 28));
        const std::uint32_t compression = core ? 0 : file.Dword(30);
        constexpr std::uint32_t bitFields = 3, alphaBitFields = 6;
        if (compression != 0 && compression != bitFields && compression != alphaBitFields)
            return std::nullopt;
        const std::optional<std::size_t> rowBytes = afx::DibRowBytes(bits, width);
        if (!rowBytes)
            return std::nullopt;
        return file.Dword(10) + static_cast<std::uint64_t>(*rowBytes) * static_cast<std::uint64_t>(std::abs(height));
    }
    if (format == FIF_TARGA) {
        const unsigned imageType = file.Byte(2);
        if (imageType < 1 || imageType > 3)  // colour-mapped, true-colour, grey; the others are RLE
            return std::nullopt;
        const std::uint64_t mapBytes = file.Byte(1) ? file.Word(5) * ((file.Byte(7) + 7u) / 8) : 0;
        const std::uint64_t pixelBytes = (file.Byte(16) + 7u) / 8;
        return 18 + file.Byte(0) + mapBytes + std::uint64_t{file.Word(12)} * file.Word(14) * pixelBytes;
    }
    return std::nullopt;
}

// What is wrong with a PCX that its decoder would not notice; empty when nothing is. The decoder
// trusts the header's line length: a line shorter than the width needs is read past its end, and a
// one-plane line longer than the picture's row is written past the row. And it stops quietly where
// the data ends: the runs must give every plane's line of every row, and an 8-bit picture its
// 256 colours after them.
std::string PcxDamage(const char* path, const FileStart& file)
{
    const std::uint64_t width = file.Word(8) - std::uint64_t{file.Word(4)} + 1;
    const std::uint64_t height = file.Word(10) - std::uint64_t{file.Word(6)} + 1;
    const std::uint64_t bits = file.Byte(3), planes = file.Byte(65), lineBytes = file.Word(66);
    const std::uint64_t needed = planes * lineBytes * height;
    constexpr std::uint64_t headerBytes = 128, paletteBytes = 769;
    if (file.Word(8) < file.Word(4) || file.Word(10) < file.Word(6) || width == 0)
        return "its window holds no pixel";
    if (lineBytes < (width * bits + 7) / 8)
        return "its lines of " + std::to_string(lineBytes) + " bytes are too short for " + std::to_string(width) +
               " pixels";
    if (planes == 1 && lineBytes > (width * bits + 31) / 32 * 4)
        return "its lines of " + std::to_string(lineBytes) + " bytes are longer than a row of " +
               std::to_string(width) + " pixels";
    std::ifstream in(path, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(headerBytes));
    std::uint64_t decoded = 0;
    std::streambuf* bytes = in.rdbuf();
    constexpr const char* kCut = "its pixel data ends before its last row";
    while (decoded < needed) {
        const int value = bytes->sbumpc();
        if (value == std::char_traits<char>::eof())
            return kCut;
        if ((value & 0xC0) == 0xC0) {
            if (bytes->sbumpc() == std::char_traits<char>::eof())
                return kCut;
            decoded += static_cast<unsigned>(value & 0x3F);
        }
        else {
            ++decoded;
        }
    }
    const bool vgaPalette = bits == 8 && planes == 1;
    const auto dataEnd = static_cast<std::uint64_t>(in.tellg());
    return vgaPalette && file.fileBytes < dataEnd + paletteBytes ? kCut : "";
}

// What is wrong with a TGA's header or 2.0 footer that FreeImage would trust even for the header;
// empty when nothing is. It reads both without checking that they were there, reads the extension
// area the footer points to likewise, and copies the postage stamp that area points to at the
// size the stamp claims, not the size it holds.
std::string TgaDamage(const char* path, const FileStart& file)
{
    constexpr std::uint64_t headerBytes = 18, footerBytes = 26, extensionBytes = 495, stampOffsetAt = 486;
    constexpr char signature[] = "TRUEVISION-XFILE.";  // with its NUL: 18 bytes
    if (file.fileBytes < headerBytes)
        return "it is shorter than its header";
    std::ifstream in(path, std::ios::binary);
    const auto dword = [&in](std::uint64_t at) {
        unsigned char bytes[4] = {};
        in.seekg(static_cast<std::streamoff>(at));
        in.read(reinterpret_cast<char*>(bytes), sizeof bytes);
        return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
               std::uint32_t{bytes[3]} << 24;
    };
    char found[sizeof signature] = {};
    in.seekg(static_cast<std::streamoff>(file.fileBytes - sizeof found));
    if (!in.read(found, sizeof found) || !std::equal(found, found + sizeof found, signature))
        return {};
    if (file.fileBytes < headerBytes + footerBytes)
        return "it is shorter than its header and its footer";
    const std::uint64_t footerAt = file.fileBytes - footerBytes;
    const std::uint64_t extensionAt = dword(footerAt);
    if (extensionAt == 0)
        return {};
    if (extensionAt + extensionBytes > footerAt)
        return "its footer points to an extension area beyond its data";
    const std::uint64_t stampAt = dword(extensionAt + stampOffsetAt);
    if (stampAt == 0 || stampAt >= footerAt)
        return {};  // FreeImage reads no stamp there
    // The stamp's width and height bytes lie before the footer; its rows are of the picture's depth.
    in.seekg(static_cast<std::streamoff>(stampAt));
    const std::uint64_t width = static_cast<unsigned char>(in.get());
    const std::uint64_t height = static_cast<unsigned char>(in.get());
    if (stampAt + 2 + height * (width * file.Byte(16) / 8) > footerAt)
        return "its postage stamp claims more pixels than it holds";
    return {};
}

// GIF has no header-only load: its first image gives the size, its colour table (else the
// global one, else none: 8 bits) the depth FreeImage loads it at.
std::optional<PictureHeader> GifHeader(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    auto byte = [&in] { return in.get(); };
    auto word = [&] {
        const int low = byte();
        return low | byte() << 8;
    };
    char signature[6] = {};
    if (!in.read(signature, sizeof signature))
        return std::nullopt;
    // The depth FreeImage loads a picture at, by a colour table's size field.
    const auto depthOf = [](int flags) {
        const int tableBits = (flags & 7) + 1;
        return tableBits <= 1 ? 1 : tableBits <= 4 ? 4 : 8;
    };
    PictureHeader header;
    word();  // logical screen width
    word();  // logical screen height
    const int flags = byte();
    byte();  // background colour
    byte();  // aspect ratio
    header.bits = flags & 0x80 ? depthOf(flags) : 8;  // without any colour table: 8 bits of grey
    if (flags & 0x80)
        in.ignore(3L << ((flags & 7) + 1));
    // Extensions come before the first image: introducer, label, then sub-blocks.
    while (in && in.peek() == 0x21) {
        byte();
        byte();
        for (int size = byte(); in && size > 0; size = byte())
            in.ignore(size);
    }
    if (!in || byte() != 0x2C)
        return std::nullopt;
    word();  // image left
    word();  // image top
    // FreeImage loads the first image at its own size, whatever the logical screen's, and at the
    // depth of its own colour table when it has one.
    header.width = word();
    header.height = word();
    if (const int imageFlags = byte(); imageFlags & 0x80)
        header.bits = depthOf(imageFlags);
    return in ? std::optional(header) : std::nullopt;
}

std::optional<PictureHeader> FreeImageHeader(const char* path, FREE_IMAGE_FORMAT format, std::string& why)
{
    const DecoderMessages messages;
    const BitmapPtr bitmap(FreeImage_Load(format, path, FIF_LOAD_NOPIXELS));
    if (!bitmap) {
        why = messages.Any() ? messages.First() : "its header cannot be read";
        return std::nullopt;
    }
    PictureHeader header;
    header.width = static_cast<int>(FreeImage_GetWidth(bitmap.get()));
    header.height = static_cast<int>(FreeImage_GetHeight(bitmap.get()));
    header.bits = LoadedDepth(bitmap.get());
    return header;
}

}  // namespace

std::optional<PictureHeader> ProbePicture(const char* path, FREE_IMAGE_FORMAT format)
{
    EnsureFreeImage();
    const std::optional<FileStart> file = ReadFileStart(path);
    if (!file) {
        Report(PIC_ERR_OPEN, std::string("cannot read ").append(path));
        return std::nullopt;
    }
    if (const std::string damage = format == FIF_TARGA ? TgaDamage(path, *file) : std::string(); !damage.empty()) {
        Report(PIC_ERR_DAMAGED, damage);
        return std::nullopt;
    }
    std::string why;
    const std::optional<PictureHeader> header =
        format == FIF_GIF ? GifHeader(path) : FreeImageHeader(path, format, why);
    if (!header) {
        Report(PIC_ERR_DAMAGED, why.empty() ? "its header cannot be read" : why);
        return std::nullopt;
    }
    if (header->bits == 0) {
        Report(PIC_ERR_PIXELS, "its samples are of a kind that is not converted");
        return std::nullopt;
    }
    const std::optional<afx::DibGeometry> decoded = afx::DibGeometryFor(header->width, header->height, 32);
    if (!decoded || decoded->pixelBytes > DecodedPictureLimit()) {
        std::string detail = "图片头声明 ";
        detail.append(std::to_string(header->width))
            .append(" x ")
            .append(std::to_string(header->height))
            .append(" 像素");
        if (decoded)
            detail.append("，解码需 ")
                .append(SizeText(decoded->pixelBytes))
                .append("，超过 ")
                .append(SizeText(DecodedPictureLimit()))
                .append(" 的上限");
        Report(PIC_ERR_TOO_LARGE, detail);
        return std::nullopt;
    }
    if (const std::string damage = format == FIF_PCX ? PcxDamage(path, *file) : std::string(); !damage.empty()) {
        Report(PIC_ERR_DAMAGED, damage);
        return std::nullopt;
    }
    if (const std::optional<std::uint64_t> needed = UncompressedBytes(format, *file);
        needed && file->fileBytes < *needed) {
        std::string detail = "it holds ";
        detail.append(std::to_string(file->fileBytes)).append(" bytes where its header needs ");
        Report(PIC_ERR_DAMAGED, detail.append(std::to_string(*needed)));
        return std::nullopt;
    }
    return header;
}

}  // namespace pictolib
