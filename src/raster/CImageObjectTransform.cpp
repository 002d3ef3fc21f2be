// CImageObject: crops, stretches, turns, flips and mirrors.
#include "raster/CImageObject.h"

#include "raster/DibRemap.h"

#include <algorithm>
#include <utility>

// Turns the caller's rectangle into ordered, inclusive pixel bounds inside the image and writes
// them back through the pointers; whole and small may be null. On a 100 x 80 image, (-1, -1, 49,
// -1) becomes (0, 0, 49, 79).
void CImageObject::NormalizeCoordinates(int* x1, int* y1, int* x2, int* y2, int* whole, int* small)
{
    int left = *x1 == -1 ? 0 : *x1, top = *y1 == -1 ? 0 : *y1;
    int right = *x2 == -1 ? m_nWidth - 1 : *x2, bottom = *y2 == -1 ? m_nHeight - 1 : *y2;
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    *x1 = std::clamp(left, 0, std::max(m_nWidth - 1, 0));
    *x2 = std::clamp(right, 0, std::max(m_nWidth - 1, 0));
    *y1 = std::clamp(top, 0, std::max(m_nHeight - 1, 0));
    *y2 = std::clamp(bottom, 0, std::max(m_nHeight - 1, 0));
    const bool all = *x1 == 0 && *y1 == 0 && *x2 == m_nWidth - 1 && *y2 == m_nHeight - 1;
    const std::int64_t area = std::int64_t{*x2 - *x1 + 1} * (*y2 - *y1 + 1);
    if (whole)
        *whole = all ? 1 : 0;
    // Small means at most half the image: 50 x 80 out of 100 x 80 gives 2 * 4000 <= 8000, so 1.
    // The 64-bit products keep large images from overflowing.
    if (small)
        *small = !all && 2 * area <= std::int64_t{m_nWidth} * m_nHeight ? 1 : 0;
}

int CImageObject::Crop(int x1, int y1, int x2, int y2)
{
    const std::optional<afx::DibGeometry> geometry = Geometry();
    if (!geometry)
        return Fail(IMAGE_ERR_NO_IMAGE);
    int whole = 0, small = 0;
    NormalizeCoordinates(&x1, &y1, &x2, &y2, &whole, &small);
    if (whole)
        return 1;
    // The callback names the old pixel that fills each new one, so new (0, 0) reads old (x1, y1).
    // Both bounds are inclusive, hence the + 1. If this fails, m_hDib still holds the old image.
    HGLOBAL cropped = RemapDib(GlobalLock(m_hDib), *geometry, x2 - x1 + 1, y2 - y1 + 1, [&](int x, int y) {
        return std::pair{x1 + x, y1 + y};
    });
    GlobalUnlock(m_hDib);
    if (!cropped)
        return Fail(IMAGE_ERR_MEMORY);
    ReplaceDib(cropped);
    return 1;
}

int CImageObject::Stretch(int width, int height)
{
    const std::optional<afx::DibGeometry> geometry = Geometry();
    if (!geometry)
        return Fail(IMAGE_ERR_NO_IMAGE);
    if (width == m_nWidth && height == m_nHeight)
        return 1;
    if (width <= 0 || height <= 0)
        return Fail(IMAGE_ERR_MEMORY);
    const std::int64_t oldWidth = m_nWidth, oldHeight = m_nHeight;
    HGLOBAL stretched = RemapDib(GlobalLock(m_hDib), *geometry, width, height, [&](int x, int y) {
        // Takes one old pixel per new pixel, rounding down, without blending. Stretching a width
        // of 100 to 250 maps x = 249 to 24900 / 250 = 99, the last old column. The 64-bit operands
        // keep the product from overflowing.
        return std::pair{static_cast<int>(oldWidth * x / width), static_cast<int>(oldHeight * y / height)};
    });
    GlobalUnlock(m_hDib);
    if (!stretched)
        return Fail(IMAGE_ERR_MEMORY);
    ReplaceDib(stretched);
    return 1;
}

int CImageObject::Rotate(int angle)
{
    if (!m_hDib)
        return Fail(IMAGE_ERR_NO_IMAGE);
    switch (angle) {
    case 90:
    case 270: return RotateIt(angle);
    // A half turn is a flip of the rows plus a mirror of the columns, both done in place without a
    // second block.
    case 180: return Invert() && Reverse() ? 1 : 0;
    default: return Fail(IMAGE_ERR_ANGLE);
    }
}

std::pair<int, int> CImageObject::Rotate90(int x, int y) const
{
    // Maps from new pixel to old. With a height of 3, new (0, 0) reads old (0, 2), and new x = 2
    // reads old row 0.
    return {y, m_nHeight - 1 - x};
}

std::pair<int, int> CImageObject::Rotate270(int x, int y) const
{
    // The opposite turn: with a width of 4, new (0, 0) reads old (3, 0).
    return {m_nWidth - 1 - y, x};
}

int CImageObject::RotateIt(int angle)
{
    const std::optional<afx::DibGeometry> geometry = Geometry();
    if (!geometry)
        return Fail(IMAGE_ERR_NO_IMAGE);
    if (angle != 90 && angle != 270)
        return Fail(IMAGE_ERR_ROTATE);
    // Width and height change places. The callbacks read m_nWidth and m_nHeight, so these must
    // keep the old size until RemapDib returns.
    HGLOBAL turned = RemapDib(GlobalLock(m_hDib), *geometry, m_nHeight, m_nWidth,
                              [&](int x, int y) { return angle == 90 ? Rotate90(x, y) : Rotate270(x, y); });
    GlobalUnlock(m_hDib);
    if (!turned)
        return Fail(IMAGE_ERR_MEMORY);
    ReplaceDib(turned);
    return 1;
}

int CImageObject::Invert()
{
    const std::optional<afx::DibGeometry> geometry = Geometry();
    if (!geometry)
        return Fail(IMAGE_ERR_NO_IMAGE);
    // Rows exchanged byte for byte: nothing to allocate, so nothing that can fail.
    void* block = GlobalLock(m_hDib);
    // The middle row of an odd height stays put: with 5 rows, 0 and 4 change places, then 1 and 3.
    for (int top = 0, bottom = m_nHeight - 1; top < bottom; ++top, --bottom) {
        BYTE* upper = afx::DibRow(block, *geometry, top);
        std::swap_ranges(upper, upper + geometry->rowBytes, afx::DibRow(block, *geometry, bottom));
    }
    GlobalUnlock(m_hDib);
    return 1;
}

int CImageObject::Reverse()
{
    const std::optional<afx::DibGeometry> geometry = Geometry();
    if (!geometry)
        return Fail(IMAGE_ERR_NO_IMAGE);
    // Pixels exchanged, not bytes: the fill bits of a last byte stay at the end of the row.
    void* block = GlobalLock(m_hDib);
    for (int y = 0; y < m_nHeight; ++y) {
        BYTE* row = afx::DibRow(block, *geometry, y);
        for (int left = 0, right = m_nWidth - 1; left < right; ++left, --right) {
            const std::uint32_t pixel = afx::GetDibPixel(row, m_nBits, left);
            afx::SetDibPixel(row, m_nBits, left, afx::GetDibPixel(row, m_nBits, right));
            afx::SetDibPixel(row, m_nBits, right, pixel);
        }
    }
    GlobalUnlock(m_hDib);
    return 1;
}
