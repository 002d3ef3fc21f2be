/*
 * Draws part of an uncompressed DIB, scaled, through a DC's painter. It validates the request,
 * works out which source pixels fall under the visible part of the destination, and converts just
 * those into a temporary image. This keeps the cost tied to what is visible rather than to the
 * size of the DIB. Refused input returns 0; otherwise the result is the source height, even when
 * nothing was visible.
 */
#include "afx/gdi/DibDrawing.h"

#include "afx/gdi/DeviceContextData.h"
#include "afx/gdi/DibLayout.h"
#include "afx/gdi/DibPixels.h"
#include "afx/gdi/GdiConstants.h"

#include <QPaintDevice>

#include <algorithm>
#include <cmath>

namespace {

// The part of rect that the painter can change, in its logical coordinates.
QRectF VisiblePart(QPainter& painter, const QRectF& rect)
{
    // Both the device area and the clip are brought into logical coordinates before intersecting.
    // If the transform cannot be inverted, the device limit is left out and more may be converted
    // than needed.
    QRectF visible = rect;
    if (const QPaintDevice* device = painter.device()) {
        bool invertible = false;
        const QTransform toLogical = painter.worldTransform().inverted(&invertible);
        if (invertible)
            visible &= toLogical.mapRect(QRectF(0, 0, device->width(), device->height()));
    }
    if (painter.hasClipping())
        visible &= painter.clipBoundingRect();
    return visible;
}

}  // namespace

int StretchDIBits(HDC hdc, int xDest, int yDest, int nDestWidth, int nDestHeight, int xSrc, int ySrc, int nSrcWidth,
                  int nSrcHeight, const void* lpBits, const BITMAPINFO* lpBitsInfo, UINT iUsage, DWORD dwRop)
{
    if (!hdc || !hdc->CanDraw() || !lpBits || !lpBitsInfo || iUsage != DIB_RGB_COLORS || dwRop != SRCCOPY)
        return 0;
    const BITMAPINFOHEADER& info = lpBitsInfo->bmiHeader;
    if (info.biSize < sizeof(BITMAPINFOHEADER) || info.biCompression != BI_RGB || info.biPlanes != 1)
        return 0;
    const std::optional<afx::DibGeometry> geometry = afx::DibGeometryFor(info.biWidth, info.biHeight, info.biBitCount);
    // Comparing xSrc with width minus nSrcWidth avoids the integer overflow that adding xSrc and
    // nSrcWidth could cause.
    if (!geometry || nDestWidth <= 0 || nDestHeight <= 0 || nSrcWidth <= 0 || nSrcHeight <= 0 || xSrc < 0 || ySrc < 0 ||
        xSrc > geometry->width - nSrcWidth || ySrc > geometry->height - nSrcHeight)
        return 0;
    // A biClrUsed of 0 means the full table for the bit depth; other values are capped at 256.
    const int paletteEntries =
        geometry->colours == 0
            ? 0
            : static_cast<int>(info.biClrUsed == 0 ? geometry->colours : std::min<DWORD>(info.biClrUsed, 256));
    const auto* palette = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(lpBitsInfo) + info.biSize);

    QPainter& painter = *hdc->painter;
    const QRectF destination(xDest, yDest, nDestWidth, nDestHeight);
    const QRectF visible = VisiblePart(painter, destination);
    if (visible.isEmpty())
        return nSrcHeight;
    // Source columns and rows (from the top of the source rectangle) under the visible part.
    const double perColumn = static_cast<double>(nSrcWidth) / nDestWidth;
    const double perRow = static_cast<double>(nSrcHeight) / nDestHeight;
    // Rounding outwards keeps partly visible source pixels. With 100 columns drawn 200 wide at x 0
    // and 51 to 121 visible, perColumn is 0.5, so columns 25 up to 61 are taken and drawn back at
    // 50 to 122.
    const int left = std::clamp(static_cast<int>(std::floor((visible.left() - xDest) * perColumn)), 0, nSrcWidth);
    const int right = std::clamp(static_cast<int>(std::ceil((visible.right() - xDest) * perColumn)), 0, nSrcWidth);
    const int top = std::clamp(static_cast<int>(std::floor((visible.top() - yDest) * perRow)), 0, nSrcHeight);
    const int bottom = std::clamp(static_cast<int>(std::ceil((visible.bottom() - yDest) * perRow)), 0, nSrcHeight);
    if (left >= right || top >= bottom)
        return nSrcHeight;

    QImage cut(right - left, bottom - top, QImage::Format_RGB32);
    // ySrc counts from the bottom of the image. With height 100, ySrc 10, 30 source rows and top
    // 0, reading starts at row 60 and the lowest 10 rows are skipped.
    const int firstRow = geometry->height - ySrc - nSrcHeight + top;  // from the top of the image
    for (int y = 0; y < cut.height(); ++y)
        afx::ReadDibRow(afx::DibPixelRow(lpBits, *geometry, firstRow + y), geometry->bits, palette, paletteEntries,
                        xSrc + left, cut.width(), reinterpret_cast<std::uint32_t*>(cut.scanLine(y)));
    painter.save();
    // HALFTONE mode may have turned smoothing on; it would blend pixels at the edges of the cut,
    // so it is off for this draw.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(
        QRectF(xDest + left / perColumn, yDest + top / perRow, cut.width() / perColumn, cut.height() / perRow), cut);
    painter.restore();
    return nSrcHeight;
}
