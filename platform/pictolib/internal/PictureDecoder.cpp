/*
 * Loads a file with FreeImage and brings the bitmap to the depths the library uses.
 * DecodePictureFile probes the header before it decodes pixels; ToLoadedDepth converts the result
 * to its loaded depth, and ToTrueColour builds on that to reach 24 or 32 bits. The conversions
 * take ownership of the bitmap and return either the same one or a new copy.
 */
#include "pictolib/internal/PictureDecoder.h"

#include "pictolib/internal/Outcome.h"
#include "pictolib/internal/PictureFormats.h"
#include "pictolib/internal/PictureProbe.h"

namespace pictolib {
namespace {

// A converted copy, or null (outcome reported) when FreeImage could not make it.
BitmapPtr Converted(FIBITMAP* converted)
{
    if (!converted)
        Report(PIC_ERR_MEMORY, "the picture cannot be converted: out of memory");
    return BitmapPtr(converted);
}

}  // namespace

BitmapPtr DecodePictureFile(const char* path, FREE_IMAGE_FORMAT format)
{
    if (!ProbePicture(path, format))
        return nullptr;
    const DecoderMessages messages;
    // JPEG_ACCURATE is not asked for: the fast integer transform is what viewers show.
    BitmapPtr bitmap(FreeImage_Load(format, path, 0));
    // Checked before the bitmap so that the decoder's own words reach the outcome; a bitmap that
    // came with a message is unloaded on return.
    if (messages.Any()) {
        Report(PIC_ERR_DAMAGED, messages.First());
        return nullptr;
    }
    if (!bitmap || !FreeImage_HasPixels(bitmap.get())) {
        Report(PIC_ERR_DAMAGED, "the decoder could not read the picture");
        return nullptr;
    }
    Report(PIC_OK);
    return bitmap;
}

BitmapPtr ToLoadedDepth(BitmapPtr bitmap)
{
    FIBITMAP* source = bitmap.get();
    const int depth = LoadedDepth(source);
    if (depth == 0) {
        Report(PIC_ERR_PIXELS, "its samples are of a kind that is not converted");
        return nullptr;
    }
    // A 5-6-5 bitmap has 16 bits but a loaded depth of 24, so it goes on to be converted.
    if (FreeImage_GetImageType(source) == FIT_BITMAP && static_cast<int>(FreeImage_GetBPP(source)) == depth)
        return bitmap;
    switch (depth) {
    case 8: return Converted(FreeImage_ConvertTo8Bits(source));  // 16-bit grey keeps its high byte
    case 24: return Converted(FreeImage_ConvertTo24Bits(source));
    // Only 32 arrives here: depths 1, 4 and 16 arise just for bitmaps already at that depth, which
    // returned above.
    default: return Converted(FreeImage_ConvertTo32Bits(source));
    }
}

BitmapPtr ToTrueColour(BitmapPtr bitmap)
{
    bitmap = ToLoadedDepth(std::move(bitmap));
    if (!bitmap)
        return nullptr;
    FIBITMAP* source = bitmap.get();
    const unsigned bits = FreeImage_GetBPP(source);
    if (bits == 24 || bits == 32)
        return bitmap;
    // A palette's transparent entries would be lost at 24 bits, so such a picture gets an alpha
    // channel.
    return Converted(FreeImage_IsTransparent(source) ? FreeImage_ConvertTo32Bits(source)
                                                     : FreeImage_ConvertTo24Bits(source));
}

}  // namespace pictolib
