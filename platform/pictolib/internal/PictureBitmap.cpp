/*
 * Implements the picture interface over FreeImage bitmaps. Reading first matches the content's
 * format to the wanted type, then decodes and converts to the asked depth. Wrapping builds a
 * bitmap on the caller's pixels. Encoding converts to a depth the target format takes and sends
 * FreeImage's output through small I/O callbacks into a ReplacementFile, whose Commit is left to
 * the caller.
 */
#include "pictolib/internal/PictureFiles.h"

#include "pictolib/PicTypes.h"
#include "pictolib/internal/FileReplacement.h"
#include "pictolib/internal/FreeImageSupport.h"
#include "pictolib/internal/Outcome.h"
#include "pictolib/internal/PictureDecoder.h"
#include "pictolib/internal/PictureFormats.h"
#include "pictolib/internal/PictureProbe.h"

#include <algorithm>
#include <cstdint>

namespace pictolib {
namespace {

// The file's format when its content is of the type (0: any); FIF_UNKNOWN, outcome reported,
// otherwise.
FREE_IMAGE_FORMAT FormatOfFile(const char* path, int type)
{
    const FREE_IMAGE_FORMAT format = ReadableContentFormat(path);
    // An unknown format was already reported by ReadableContentFormat, so it is passed on without
    // overwriting that outcome.
    if (format == FIF_UNKNOWN || type == 0 || TypeOfFormat(format) == type)
        return format;
    Report(PIC_ERR_TYPE, "the file holds a picture of another type");
    return FIF_UNKNOWN;
}

// Only an 8-bit image whose palette is a rising grey ramp passes. An inverted ramp or a colour
// palette does not, and Writable takes it to 24 bits for JPEG.
bool IsGrey(FIBITMAP* bitmap)
{
    return FreeImage_GetBPP(bitmap) == 8 && FreeImage_GetColorType(bitmap) == FIC_MINISBLACK;
}

// The bitmap at a depth the format writes: source when it already is one, else a converted
// copy kept in converted; null when memory runs out.
FIBITMAP* Writable(FIBITMAP* source, FREE_IMAGE_FORMAT format, BitmapPtr& converted)
{
    const unsigned bits = FreeImage_GetBPP(source);
    switch (format) {
    case FIF_JPEG:
        if (bits == 24 || IsGrey(source))
            return source;
        converted.reset(FreeImage_ConvertTo24Bits(source));
        break;
    case FIF_GIF: {
        if (bits <= 8)
            return source;
        // The quantizer gets a 24-bit copy whatever the source's depth, and is skipped when that
        // copy could not be made.
        const BitmapPtr colour(FreeImage_ConvertTo24Bits(source));
        converted.reset(colour ? FreeImage_ColorQuantize(colour.get(), FIQ_WUQUANT) : nullptr);
        break;
    }
    case FIF_TARGA:
        // Images of 1 and 4 bits are widened to 8; deeper ones go out as they are.
        if (bits >= 8)
            return source;
        converted.reset(FreeImage_ConvertTo8Bits(source));
        break;
    case FIF_TIFF:
    case FIF_PNG:
        // Of the DIB depths only 16 bits needs converting here; 1, 4, 8, 24 and 32 are written
        // unchanged.
        if (bits != 16)
            return source;
        converted.reset(FreeImage_ConvertTo24Bits(source));
        break;
    default: return source;
    }
    return converted.get();
}

// FreeImage's writers go straight into the replacement file.
unsigned DLL_CALLCONV WriteTo(void* buffer, unsigned size, unsigned count, fi_handle handle)
{
    auto* file = static_cast<ReplacementFile*>(handle);
    // As with fwrite, the result counts items, not bytes: one item of 100 bytes returns 1 when
    // written, and 0 on failure.
    return file->Write(buffer, std::size_t{size} * count) ? count : 0;
}

// Reports the end of data at once, since a ReplacementFile has no way to be read.
unsigned DLL_CALLCONV ReadNothing(void*, unsigned, unsigned, fi_handle)
{
    return 0;
}

// Follows fseek: 0 for success, nonzero for failure.
int DLL_CALLCONV SeekIn(fi_handle handle, long offset, int origin)
{
    return static_cast<ReplacementFile*>(handle)->Seek(offset, origin) ? 0 : -1;
}

long DLL_CALLCONV TellIn(fi_handle handle)
{
    return static_cast<long>(static_cast<ReplacementFile*>(handle)->Tell());
}

}  // namespace

struct PictureBitmap::Held {
    BitmapPtr bitmap;
};

PictureBitmap::PictureBitmap(std::unique_ptr<Held> held) : m_held(std::move(held)) {}
// Defaulted here, where Held is complete, because unique_ptr needs the full type to delete it.
PictureBitmap::~PictureBitmap() = default;

int PictureTypeOf(const char* path)
{
    const FREE_IMAGE_FORMAT format = ReadableContentFormat(path);
    const int type = TypeOfFormat(format);
    // An unknown format has its outcome already. What is reported here is a format FreeImage
    // recognises but the type table does not list.
    if (format != FIF_UNKNOWN && type == 0)
        Report(PIC_ERR_TYPE, "the file holds a picture of a type that is not read");
    else if (type != 0)
        Report(PIC_OK);
    return type;
}

std::optional<PictureHeader> ReadPictureHeader(const char* path, int type)
{
    const FREE_IMAGE_FORMAT format = FormatOfFile(path, type);
    if (format == FIF_UNKNOWN)
        return std::nullopt;
    std::optional<PictureHeader> header = ProbePicture(path, format);
    if (header)
        Report(PIC_OK);
    return header;
}

std::unique_ptr<PictureBitmap> PictureBitmap::Read(const char* path, int type, Depth depth)
{
    const FREE_IMAGE_FORMAT format = FormatOfFile(path, type);
    // Each step that gives null has reported why, so the check below just returns.
    BitmapPtr bitmap = format == FIF_UNKNOWN ? nullptr : DecodePictureFile(path, format);
    if (bitmap)
        bitmap = depth == Depth::Loaded ? ToLoadedDepth(std::move(bitmap)) : ToTrueColour(std::move(bitmap));
    if (!bitmap)
        return nullptr;
    auto held = std::make_unique<Held>();
    held->bitmap = std::move(bitmap);
    Report(PIC_OK);
    // The constructor is private, out of reach of make_unique, hence the plain new.
    return std::unique_ptr<PictureBitmap>(new PictureBitmap(std::move(held)));
}

std::unique_ptr<PictureBitmap> PictureBitmap::Wrap(std::uint8_t* pixels, int width, int height, int bits,
                                                   std::size_t pitch)
{
    EnsureFreeImage();
    // FreeImage takes the pitch as an int, so a larger one would be mangled by the cast below.
    if (pitch > static_cast<std::size_t>(INT32_MAX)) {
        Report(PIC_ERR_TOO_LARGE, "its rows are too long to be written");
        return nullptr;
    }
    const bool is16 = bits == 16;
    // The first FALSE keeps FreeImage from copying the pixels, so the bitmap refers to the
    // caller's memory. The last one says the rows run bottom-up. The masks matter at 16 bits only,
    // where they select 5-5-5.
    BitmapPtr bitmap(FreeImage_ConvertFromRawBitsEx(
        FALSE, pixels, FIT_BITMAP, width, height, static_cast<int>(pitch), static_cast<unsigned>(bits),
        is16 ? FI16_555_RED_MASK : 0, is16 ? FI16_555_GREEN_MASK : 0, is16 ? FI16_555_BLUE_MASK : 0, FALSE));
    if (!bitmap) {
        Report(PIC_ERR_MEMORY, "no memory for the image");
        return nullptr;
    }
    auto held = std::make_unique<Held>();
    held->bitmap = std::move(bitmap);
    Report(PIC_OK);
    return std::unique_ptr<PictureBitmap>(new PictureBitmap(std::move(held)));
}

int PictureBitmap::Width() const
{
    return static_cast<int>(FreeImage_GetWidth(m_held->bitmap.get()));
}
int PictureBitmap::Height() const
{
    return static_cast<int>(FreeImage_GetHeight(m_held->bitmap.get()));
}
int PictureBitmap::Bits() const
{
    return static_cast<int>(FreeImage_GetBPP(m_held->bitmap.get()));
}

int PictureBitmap::PaletteEntries() const
{
    return Bits() <= 8 ? static_cast<int>(FreeImage_GetColorsUsed(m_held->bitmap.get())) : 0;
}

std::uint8_t* PictureBitmap::Palette() const
{
    return reinterpret_cast<std::uint8_t*>(FreeImage_GetPalette(m_held->bitmap.get()));
}

std::uint8_t* PictureBitmap::Row(int rowFromTop) const
{
    // FreeImage keeps rows bottom-up.
    return FreeImage_GetScanLine(m_held->bitmap.get(), Height() - 1 - rowFromTop);
}

std::size_t PictureBitmap::LineBytes() const
{
    return FreeImage_GetLine(m_held->bitmap.get());
}

std::uint8_t* PictureBitmap::Pixels() const
{
    return FreeImage_GetBits(m_held->bitmap.get());
}

std::size_t PictureBitmap::PixelBytes() const
{
    // The pitch includes each row's padding, which LineBytes leaves out. Widening it before the
    // multiplication keeps the product out of 32-bit arithmetic on 64-bit builds.
    return std::size_t{FreeImage_GetPitch(m_held->bitmap.get())} * static_cast<std::size_t>(Height());
}

bool PictureBitmap::Encode(int type, int quality, ReplacementFile& file) const
{
    const FREE_IMAGE_FORMAT format = FormatOfType(type);
    if (format == FIF_UNKNOWN || !FreeImage_FIFSupportsWriting(format))
        return Report(PIC_ERR_TYPE, "FreeImage does not write this type");
    // Owns the converted copy, if one is made, and so must live until the save ends; writable may
    // point to it or to the held bitmap.
    BitmapPtr converted;
    FIBITMAP* writable = Writable(m_held->bitmap.get(), format, converted);
    if (!writable)
        return Report(PIC_ERR_MEMORY, "no memory to convert the image for writing");
    if (!file.Open())
        return Report(PIC_ERR_WRITE, "the file cannot be created");
    // JPEG takes its quality in the flags, where 0 would mean the default. A quality of 0 is
    // therefore raised to 1, and 150 is cut to 100. The other formats get their default flags.
    const int flags = format == FIF_JPEG ? std::clamp(quality, 1, 100) : 0;
    FreeImageIO io{ReadNothing, WriteTo, SeekIn, TellIn};
    // Alive during the save, so that the encoder's own message can become the outcome's detail.
    const DecoderMessages messages;
    if (!FreeImage_SaveToHandle(format, writable, &io, &file, flags))
        return Report(PIC_ERR_WRITE, messages.Any() ? messages.First() : "the encoder failed");
    return Report(PIC_OK);
}

}  // namespace pictolib
