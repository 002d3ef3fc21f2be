// CDC: block transfers between surfaces.
#include "afx/gdi/CDC.h"
#include "afx/gdi/DeviceContextData.h"
#include "afx/gdi/GdiObjectData.h"
#include "afx/gdi/GdiQt.h"

namespace {

struct BlitSource {
    QImage image;  // the source pixels, already cut out, mirrored where a size is negative
    bool valid = false;
};

// Copies a source rectangle into an image of its own, so callers may change the pixels without
// touching the source surface. The result stays invalid for a missing DC, a zero size or a surface
// with no picture.
BlitSource CutSource(HDC source, int x, int y, int width, int height)
{
    BlitSource result;
    if (!source || width == 0 || height == 0)
        return result;
    const QImage surface = source->Snapshot();
    if (surface.isNull())
        return result;
    // The snapshot is indexed in device pixels, so the source DC's origins are applied here by
    // hand.
    const QPoint origin = source->ToDevice(QPoint(x, y));
    // A negative size extends left or up from the start point. With x = 10 and width = -4 the area
    // covers columns 6 to 9.
    const QRect area = QRect(origin, QSize(std::abs(width), std::abs(height)))
                           .translated(width < 0 ? width : 0, height < 0 ? height : 0);
    // Parts outside the source read as black, as they do from a bitmap in GDI.
    QImage cut(area.size(), QImage::Format_ARGB32_Premultiplied);
    cut.fill(Qt::black);
    QPainter painter(&cut);
    // Source mode replaces the black fill, alpha included, instead of blending over it.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(0, 0), surface, area);
    // The painter must be finished before the image it draws on is read below.
    painter.end();
    result.image = cut.mirrored(width < 0, height < 0);
    result.valid = true;
    return result;
}

QPainter::CompositionMode CompositionOfRop(DWORD rop)
{
    switch (rop) {
    case SRCPAINT: return QPainter::RasterOp_SourceOrDestination;
    case SRCAND: return QPainter::RasterOp_SourceAndDestination;
    case SRCINVERT: return QPainter::RasterOp_SourceXorDestination;
    case NOTSRCCOPY: return QPainter::RasterOp_NotSource;
    // SRCCOPY lands here, and so does a raster operation not listed above, which is then drawn as
    // a plain copy.
    default: return QPainter::CompositionMode_Source;
    }
}

QRect DestinationRect(int x, int y, int width, int height)
{
    // Same rule for negative sizes as in CutSource: x = 50 with width -20 covers columns 30 to 49.
    return QRect(QPoint(x, y), QSize(std::abs(width), std::abs(height)))
        .translated(width < 0 ? width : 0, height < 0 ? height : 0);
}

// These operations read no source, so StretchBlt sends them to PatBlt before it looks at the
// source DC, which may then be null.
bool IsPatternRop(DWORD rop)
{
    return rop == PATCOPY || rop == DSTINVERT || rop == BLACKNESS || rop == WHITENESS;
}

}  // namespace

BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop)
{
    if (!m_hDC || !m_hDC->CanDraw() || !IsPatternRop(dwRop))
        return FALSE;
    QPainter* painter = m_hDC->painter;
    painter->save();
    const QRect area = DestinationRect(x, y, nWidth, nHeight);
    switch (dwRop) {
    case BLACKNESS: painter->fillRect(area, Qt::black); break;
    case WHITENESS: painter->fillRect(area, Qt::white); break;
    case DSTINVERT:
        // This mode inverts what is already there and ignores the fill colour; white only serves
        // to cover the area.
        painter->setCompositionMode(QPainter::RasterOp_NotDestination);
        painter->fillRect(area, Qt::white);
        break;
    default: painter->fillRect(area, painter->brush()); break;
    }
    painter->restore();
    return TRUE;
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    // Equal sizes mean no scaling. A negative width mirrors once in CutSource and once more in
    // StretchBlt, so the picture comes out unmirrored.
    return StretchBlt(x, y, nWidth, nHeight, pSrcDC, xSrc, ySrc, nWidth, nHeight, dwRop);
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                     int nSrcHeight, DWORD dwRop)
{
    if (IsPatternRop(dwRop))
        return PatBlt(x, y, nWidth, nHeight, dwRop);
    if (!m_hDC || !m_hDC->CanDraw() || !pSrcDC)
        return FALSE;
    const BlitSource source = CutSource(pSrcDC->m_hDC, xSrc, ySrc, nSrcWidth, nSrcHeight);
    if (!source.valid)
        return FALSE;
    // A size sign differing between source and destination mirrors the picture.
    const QImage image = source.image.mirrored((nWidth < 0), (nHeight < 0));
    QPainter* painter = m_hDC->painter;
    painter->save();
    painter->setCompositionMode(CompositionOfRop(dwRop));
    // Pixels are interpolated only in HALFTONE mode; the other stretch modes repeat or drop whole
    // pixels, which keeps hard edges.
    painter->setRenderHint(QPainter::SmoothPixmapTransform, m_hDC->attributes.stretchMode == HALFTONE);
    painter->drawImage(DestinationRect(x, y, nWidth, nHeight), image);
    painter->restore();
    return TRUE;
}

BOOL CDC::TransparentBlt(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                         int nSrcWidth, int nSrcHeight, UINT clrTransparent)
{
    if (!m_hDC || !m_hDC->CanDraw() || !pSrcDC || nDestWidth <= 0 || nDestHeight <= 0)
        return FALSE;
    BlitSource source = CutSource(pSrcDC->m_hDC, xSrc, ySrc, nSrcWidth, nSrcHeight);
    if (!source.valid)
        return FALSE;
    // COLORREF keeps red in the lowest byte and QRgb keeps blue there, so the key is converted
    // first. Alpha is masked off on both sides, so only the colour decides a match.
    const QRgb key = afx::ToQColor(clrTransparent).rgb() & 0x00FFFFFF;
    QImage& image = source.image;
    for (int row = 0; row < image.height(); ++row) {
        auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(row));
        for (int column = 0; column < image.width(); ++column)
            if ((pixels[column] & 0x00FFFFFF) == key)
                pixels[column] = 0;
    }
    QPainter* painter = m_hDC->painter;
    painter->save();
    // Matching pixels were set to 0, which is fully transparent, so SourceOver leaves the
    // destination visible beneath them.
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Smoothing would mix cleared pixels with their neighbours and leave half-transparent fringes.
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->drawImage(QRect(xDest, yDest, nDestWidth, nDestHeight), image);
    painter->restore();
    return TRUE;
}
