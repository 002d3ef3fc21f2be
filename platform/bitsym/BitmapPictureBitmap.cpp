/*
 * Draws the picture of a number and attaches it as a bitmap handle, skipping Attach for a null
 * picture.
 */
#include "bitsym/BitmapPictureBitmap.h"

#include "afx/gdi/GdiObjectData.h"
#include "bitsym/BitmapPictures.h"

namespace bitsym {

BOOL LoadBitmapPicture(CBitmap& bitmap, int number)
{
    const QImage picture = DrawBitmapPicture(number);
    return !picture.isNull() && bitmap.Attach(afx::MakeBitmapHandle(picture));
}

}  // namespace bitsym
