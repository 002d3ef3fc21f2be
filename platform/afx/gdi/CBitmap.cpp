/*
 * Builds bitmaps as QImages and wraps them in handles that CBitmap adopts. The creation paths meet
 * in MakeBitmapHandle, which converts to premultiplied 32-bit ARGB and passes a null image on as a
 * null handle, so an unsupported depth ends as FALSE.
 */
#include "afx/gdi/CBitmap.h"

#include <cstring>

#include "afx/gdi/CDC.h"
#include "afx/gdi/GdiObjectData.h"
#include "afx/resources/ResourceImages.h"

IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)

namespace {

QImage BlackImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // Opaque black; without the fill the pixels would be uninitialized.
    image.fill(Qt::black);
    return image;
}

// Rows of lpBits are top-down and padded to 16 bits for masks, as CreateBitmap's are.
QImage ImageFromBits(int width, int height, UINT bitCount, const void* lpBits)
{
    // With null bits this black image is the result, whatever the depth.
    QImage image = BlackImage(width, height);
    if (!lpBits)
        return image;
    const auto* bytes = static_cast<const uchar*>(lpBits);
    if (bitCount == 32 || bitCount == 24) {
        const int step = static_cast<int>(bitCount / 8);
        // Rows are padded to an even byte count: 3 pixels at 24 bits take 9 bytes, so the stride
        // is 10.
        const int stride = ((width * step) + 1) / 2 * 2;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const uchar* p = bytes + y * stride + x * step;
                // Bytes are stored blue, green, red; the fourth byte of a 32-bit pixel is ignored
                // and the result is opaque.
                image.setPixel(x, y, qRgb(p[2], p[1], p[0]));
            }
    }
    else if (bitCount == 1) {
        // A width of 17 needs two 16-bit words, (17 + 15) / 16 * 2 = 4 bytes.
        const int stride = (width + 15) / 16 * 2;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // The leftmost pixel is the highest bit: x = 10 reads byte 1, shifted right by 5.
                const bool set = (bytes[y * stride + x / 8] >> (7 - x % 8)) & 1;
                image.setPixel(x, y, set ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
            }
    }
    else {
        return QImage();
    }
    return image;
}

}  // namespace

namespace afx {

HBITMAP MakeBitmapHandle(const QImage& image)
{
    if (image.isNull())
        return nullptr;
    auto* data = new GdiObjectTag(GdiKind::Bitmap);
    data->bitmap = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return data;
}

}  // namespace afx

BOOL CBitmap::CreateCompatibleBitmap(CDC* /*pDC*/, int nWidth, int nHeight)
{
    // Every surface here is 32-bit, so the format does not depend on the DC.
    if (nWidth <= 0 || nHeight <= 0)
        return FALSE;
    return Adopt(afx::MakeBitmapHandle(BlackImage(nWidth, nHeight)));
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits)
{
    if (nWidth <= 0 || nHeight <= 0 || nPlanes != 1)
        return FALSE;
    HBITMAP bitmap = afx::MakeBitmapHandle(ImageFromBits(nWidth, nHeight, nBitcount, lpBits));
    return bitmap ? Adopt(bitmap) : FALSE;
}

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    HBITMAP bitmap = afx::MakeBitmapHandle(afx::LoadBitmapResource(nIDResource));
    return bitmap ? Adopt(bitmap) : FALSE;
}

int CBitmap::GetBitmap(BITMAP* pBitMap) const
{
    return GetObject(static_cast<int>(sizeof(BITMAP)), pBitMap);
}

CBitmap* CBitmap::FromHandle(HBITMAP hBitmap)
{
    // The kind is checked before the downcast, so a handle to another kind of object is treated as
    // null.
    return static_cast<CBitmap*>(
        CGdiObject::FromHandle(hBitmap && hBitmap->kind == GdiKind::Bitmap ? hBitmap : nullptr));
}
