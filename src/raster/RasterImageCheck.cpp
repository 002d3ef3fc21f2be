/*
 * Reads an image's size through an image object and decides whether the image can be positioned,
 * telling the user why when it cannot. A failed read takes its sentence from the image object's
 * last error and adds the codecs' detail if there is one. A size that was read must still pass the
 * two-pixel minimum on both sides before it is returned.
 */
#include "raster/RasterImageCheck.h"

#include "afx/dialogs/MessageBox.h"
#include "pictolib/PicErrors.h"
#include "pictolib/Pictolib.h"
#include "raster/CImageObject.h"
#include "raster/RasterTexts.h"

const char* ImageErrorReason(int error)
{
    switch (error) {
    case pictolib::PIC_ERR_OPEN: return rastertext::kReasonMissing;
    case pictolib::PIC_ERR_DAMAGED: return rastertext::kReasonDamaged;
    case pictolib::PIC_ERR_TOO_LARGE: return rastertext::kReasonTooLarge;
    case pictolib::PIC_ERR_MEMORY:
    case IMAGE_ERR_MEMORY: return rastertext::kReasonMemory;
    case pictolib::PIC_ERR_PIXELS: return rastertext::kReasonPixels;
    // A code without a case of its own is reported as an unreadable format.
    default: return rastertext::kReasonType;
    }
}

std::optional<RasterImageSize> CheckRasterImage(const CString& imagePath)
{
    CImageObject image;
    RasterImageSize size;
    CString message;
    if (!image.GetImageInfo(imagePath, &size.width, &size.height, nullptr, nullptr, nullptr)) {
        message.Format(rastertext::kImageUnreadable, imagePath.GetString(), ImageErrorReason(image.GetLastError()));
        if (const CString detail = GetLastPicLibErrorDetail(); !detail.IsEmpty())
            message += "\n（" + detail + "）";
        AfxMessageBox(message, MB_OK | MB_ICONSTOP);
        return std::nullopt;
    }
    if (size.width < 2 || size.height < 2) {
        message.Format(rastertext::kImageTooSmall, imagePath.GetString());
        AfxMessageBox(message, MB_OK | MB_ICONSTOP);
        return std::nullopt;
    }
    return size;
}
