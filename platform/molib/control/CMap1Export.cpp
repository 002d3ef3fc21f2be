// The map control's pictures: file exports, the clipboard copy and printing into a DC.
#include "molib/control/CMap1.h"

#include "afx/gdi/CDC.h"
#include "afx/gdi/GdiObjectData.h"
#include "afx/transfer/Clipboard.h"
#include "molib/control/ExportType.h"
#include "molib/control/MapWidget.h"
#include "molib/control/PictureFile.h"
#include "molib/emf/EmfPaintDevice.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace moLib {
namespace {

// Larger pictures than this are refused rather than allocated (a mistyped scale factor).
constexpr double maxPictureSide = 32768;

// A null pointer gives an empty path, so the exports' isEmpty test refuses null and "" alike.
QString PathOf(LPCTSTR file)
{
    return file ? QString::fromUtf8(file) : QString();
}

}  // namespace

// Needs an existing widget, which the callers check first. Everything is laid out in window
// pixels, so the painter's transform alone decides the size of the result. The overlay comes
// second to lie on top of the layers.
void CMap1::DrawMap(QPainter& painter)
{
    const QSize size = Widget()->size();
    DrawBase(painter, size);
    DrawOverlay(painter);
}

// An 800 x 600 window at 1.5 gives 1200 x 900; at 50 the width would be 40000, above
// maxPictureSide, so the size is empty.
QSize CMap1::PictureSize(double scaleFactor) const
{
    MapWidget* widget = Widget();
    if (!widget || !std::isfinite(scaleFactor) || scaleFactor <= 0)
        return {};
    // These stay double until the limits are checked, because converting an out-of-range double to
    // int is undefined.
    const double width = std::round(widget->width() * scaleFactor);
    const double height = std::round(widget->height() * scaleFactor);
    if (width < 1 || height < 1 || width > maxPictureSide || height > maxPictureSide)
        return {};
    return QSize(static_cast<int>(width), static_cast<int>(height));
}

void CMap1::DrawPicture(QPainter& painter, const QSize& size)
{
    const QSize window = Widget()->size();
    // Each axis gets its own factor because PictureSize rounds them separately: a 333 x 100 window
    // at 0.5 becomes 167 x 50, so x scales by 167/333 and y by exactly 0.5, and the map fills the
    // picture to its edges.
    painter.scale(static_cast<double>(size.width()) / window.width(),
                  static_cast<double>(size.height()) / window.height());
    DrawMap(painter);
}

QImage CMap1::Picture(double scaleFactor)
{
    const QSize size = PictureSize(scaleFactor);
    if (size.isEmpty())
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    DrawPicture(painter, size);
    return image;
}

BOOL CMap1::ExportMetafile(const QString& path, double scaleFactor)
{
    const QSize size = PictureSize(scaleFactor);
    if (size.isEmpty())
        return FALSE;
    // The window's resolution, so that text keeps the size it has on the screen.
    emf::EmfPaintDevice metafile(size, Widget()->logicalDpiX(), Widget()->logicalDpiY());
    QPainter painter;
    if (!painter.begin(&metafile))
        return FALSE;
    DrawPicture(painter, size);
    // Painting has to end before the metafile is read for writing.
    painter.end();
    return WritePictureFile(metafile.File(), path);
}

BOOL CMap1::ExportMap(long exportType, LPCTSTR outputFile, double scaleFactor)
{
    const QString path = PathOf(outputFile);
    if (path.isEmpty())
        return FALSE;
    switch (exportType) {
    case moExportBMP: {
        const QImage image = Picture(scaleFactor);
        // A null image stands for a missing window or a refused scale factor; testing it first
        // means no file is touched.
        return !image.isNull() && WritePictureFile(image, path, {"BMP"});
    }
    case moExportEMF: return ExportMetafile(path, scaleFactor);
    default: return FALSE;
    }
}

BOOL CMap1::ExportMapToJpeg(LPCTSTR outputFile, long quality, BOOL progressive, double scaleFactor, BOOL)
{
    const QString path = PathOf(outputFile);
    if (quality < 0 || quality > 100 || path.isEmpty())
        return FALSE;
    const QImage image = Picture(scaleFactor);
    return !image.isNull() && WritePictureFile(image, path, {"JPEG", static_cast<int>(quality), progressive != FALSE});
}

BOOL CMap1::CopyMap(double scaleFactor)
{
    const QImage image = Picture(scaleFactor);
    // The picture is drawn before the clipboard is opened, so a failed picture leaves the old
    // contents in place and the clipboard is not held during drawing.
    if (image.isNull() || !::OpenClipboard(m_hWnd))
        return FALSE;
    ::EmptyClipboard();
    // The clipboard takes the handle and frees it once it has copied the pixels.
    const BOOL copied = ::SetClipboardData(CF_BITMAP, afx::MakeBitmapHandle(image)) != nullptr;
    ::CloseClipboard();
    return copied;
}

BOOL CMap1::PrintMap(HDC hDC, long x, long y, long width, long height)
{
    MapWidget* widget = Widget();
    CDC* dc = CDC::FromHandle(hDC);
    QPainter* painter = dc ? dc->GetPainter() : nullptr;
    if (!widget || !painter || width <= 0 || height <= 0)
        return FALSE;
    // The window shows the extent with its own aspect: fit the window into the rectangle.
    const double scale =
        std::min(static_cast<double>(width) / widget->width(), static_cast<double>(height) / widget->height());
    // Half of the spare room goes on each side: an 800 x 600 window in a 1000 x 600 rectangle has
    // scale 1 and starts 100 units right of x, at y itself.
    const double left = x + (width - widget->width() * scale) / 2;
    const double top = y + (height - widget->height() * scale) / 2;
    // The painter belongs to the DC, so its transform and clip are put back afterwards.
    painter->save();
    // Translating before scaling keeps left and top in the DC's units.
    painter->translate(left, top);
    painter->scale(scale, scale);
    // The clip is in window pixels, hence after the scaling; intersecting keeps a clip the DC
    // already has.
    painter->setClipRect(QRect(QPoint(0, 0), widget->size()), Qt::IntersectClip);
    DrawMap(*painter);
    painter->restore();
    return TRUE;
}

}  // namespace moLib
