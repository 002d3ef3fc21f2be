/*
 * Maps type codes to FreeImage formats and back through one table, detects a file's format from
 * its content, and decides the depth each kind of bitmap is loaded at. A format outside the table
 * can still be detected; TypeOfFormat then gives 0 for it.
 */
#include "pictolib/internal/PictureFormats.h"

#include "afx/core/RegularFile.h"
#include "pictolib/PicTypes.h"
#include "pictolib/internal/Outcome.h"

#include <string>

namespace pictolib {
namespace {

struct TypeFormat {
    int type;
    FREE_IMAGE_FORMAT format;
};

// Both lookups stop at the first match, so each code and each format should appear once.
constexpr TypeFormat kTypes[] = {
    {PIC_TYPE_BMP, FIF_BMP},  {PIC_TYPE_GIF, FIF_GIF},  {PIC_TYPE_PCX, FIF_PCX}, {PIC_TYPE_TGA, FIF_TARGA},
    {PIC_TYPE_JPG, FIF_JPEG}, {PIC_TYPE_TIF, FIF_TIFF}, {PIC_TYPE_PNG, FIF_PNG},
};

}  // namespace

FREE_IMAGE_FORMAT FormatOfType(int type)
{
    for (const TypeFormat& entry : kTypes) {
        if (entry.type == type)
            return entry.format;
    }
    return FIF_UNKNOWN;
}

int TypeOfFormat(FREE_IMAGE_FORMAT format)
{
    for (const TypeFormat& entry : kTypes) {
        if (entry.format == format)
            return entry.type;
    }
    return 0;
}

FREE_IMAGE_FORMAT ReadableContentFormat(const char* path)
{
    EnsureFreeImage();
    // Only a regular file that opens: FreeImage would wait on a FIFO and read a device forever.
    std::string why;
    if (!path || !RegularFile::Open(path, why)) {
        Report(PIC_ERR_OPEN, path ? std::string(path).append(": ").append(why) : std::string("(no path)"));
        return FIF_UNKNOWN;
    }
    const DecoderMessages quiet;  // a file that is no picture is an answer, not a message
    // The content's signature decides, not the file name: a PNG named .jpg is detected as PNG.
    const FREE_IMAGE_FORMAT format = FreeImage_GetFileType(path, 0);
    if (format == FIF_UNKNOWN)
        Report(PIC_ERR_TYPE, "the file holds no picture of a type that is read");
    return format;
}

int LoadedDepth(FREE_IMAGE_TYPE type, unsigned bitsPerPixel, bool is565)
{
    switch (type) {
    case FIT_BITMAP:
        switch (bitsPerPixel) {
        case 1:
        case 4:
        case 8:
        case 24:
        case 32: return static_cast<int>(bitsPerPixel);
        // 5-6-5 has a sixth green bit that 5-5-5 cannot hold, so it is loaded at 24 bits.
        case 16: return is565 ? 24 : 16;
        default: return 0;
        }
    // Samples of 16 bits come down to 8: grey to 8 bits a pixel, 48-bit RGB to 24 and 64-bit RGBA
    // to 32.
    case FIT_UINT16: return 8;
    case FIT_RGB16: return 24;
    case FIT_RGBA16: return 32;
    default: return 0;
    }
}

int LoadedDepth(FIBITMAP* bitmap)
{
    // The green mask alone tells the two layouts apart: 0x07E0 for 5-6-5, 0x03E0 for 5-5-5.
    const bool is565 = FreeImage_GetBPP(bitmap) == 16 && FreeImage_GetGreenMask(bitmap) == FI16_565_GREEN_MASK;
    return LoadedDepth(FreeImage_GetImageType(bitmap), FreeImage_GetBPP(bitmap), is565);
}

}  // namespace pictolib
