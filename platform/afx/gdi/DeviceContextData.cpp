/*
 * Keeps the GDI drawing state of a DC and carries it over to a QPainter. Attributes are the master
 * copy, and the Apply methods push them one group at a time, doing no painting work while no
 * painter is active. Select swaps GDI objects in and out with reference counting, and the
 * destructor drops those references once the painter has finished. A Window surface gathers its
 * drawing in an overlay that is shown when the context is destroyed, while a Memory surface moves
 * its painter to whichever bitmap is selected.
 */
#include "afx/gdi/DeviceContextData.h"

#include <QPaintDevice>
#include <QWidget>

#include "afx/gdi/CDC.h"
#include "afx/gdi/GdiConstants.h"
#include "afx/gdi/GdiObjectData.h"
#include "afx/gdi/GdiQt.h"
#include "afx/gdi/LogFontQt.h"
#include "afx/window/WindowSurface.h"

namespace {

QPainter::CompositionMode CompositionOf(int rop2)
{
    // Qt's raster operations keep the destination's alpha, so bitmaps stay opaque.
    switch (rop2) {
    case R2_BLACK: return QPainter::RasterOp_ClearDestination;
    case R2_WHITE: return QPainter::RasterOp_SetDestination;
    case R2_NOP: return QPainter::CompositionMode_Destination;
    case R2_XORPEN: return QPainter::RasterOp_SourceXorDestination;
    case R2_NOTXORPEN: return QPainter::RasterOp_NotSourceXorDestination;
    case R2_NOT: return QPainter::RasterOp_NotDestination;
    case R2_NOTCOPYPEN: return QPainter::RasterOp_NotSource;
    case R2_MERGEPEN: return QPainter::RasterOp_SourceOrDestination;
    case R2_MASKPEN: return QPainter::RasterOp_SourceAndDestination;
    case R2_NOTMERGEPEN: return QPainter::RasterOp_NotSourceAndNotDestination;
    case R2_NOTMASKPEN: return QPainter::RasterOp_NotSourceOrNotDestination;
    case R2_MASKPENNOT: return QPainter::RasterOp_SourceAndNotDestination;
    case R2_MASKNOTPEN: return QPainter::RasterOp_NotSourceAndDestination;
    case R2_MERGEPENNOT: return QPainter::RasterOp_SourceOrNotDestination;
    case R2_MERGENOTPEN: return QPainter::RasterOp_NotSourceOrDestination;
    // R2_COPYPEN and unknown modes both end here, as normal drawing.
    default: return QPainter::CompositionMode_SourceOver;
    }
}

bool IsPrinterDevice(const QPaintDevice* device)
{
    return device && device->devType() == QInternal::Printer;
}

}  // namespace

DeviceContextTag::DeviceContextTag(SurfaceKind k, QPainter* p) : kind(k), painter(p)
{
    if (painter && painter->isActive()) {
        // A borrowed painter belongs to someone else; this save pairs with the restore in the
        // destructor. Its current transform becomes the base that the DC's origins are added to.
        if (kind == SurfaceKind::Borrowed)
            painter->save();
        baseTransform = painter->worldTransform();
    }
    attributes.pen = GetStockObject(BLACK_PEN);
    attributes.brush = GetStockObject(WHITE_BRUSH);
    attributes.font = GetStockObject(SYSTEM_FONT);
    // The default objects are retained like selected ones, so that Select and the destructor can
    // release any slot the same way. They must be set before Apply, which dereferences them.
    for (HGDIOBJ handle : {attributes.pen, attributes.brush, attributes.font})
        afx::RetainGdiObject(handle);
    Apply();
}

DeviceContextTag::~DeviceContextTag()
{
    wrapper.reset();
    // Painting has to end before the overlay is read and before the bitmap is released, since the
    // painter may still be working on either.
    if (painter && painter->isActive()) {
        if (kind == SurfaceKind::Borrowed)
            painter->restore();
        else
            painter->end();
    }
    ownedPainter.reset();
    if (kind == SurfaceKind::Window) {
        // Only a DC that drew replaces the window's overlay.
        bool drew = false;
        // Any pixel with non-zero alpha counts as drawn, and the scan stops at the first. The
        // overlay must hold 32-bit pixels for this cast.
        for (int y = 0; y < overlay.height() && !drew; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(overlay.constScanLine(y));
            for (int x = 0; x < overlay.width() && !drew; ++x)
                drew = qAlpha(row[x]) != 0;
        }
        if (drew)
            afx::ShowWindowOverlay(widget, overlay);
    }
    auto release = [](const DeviceAttributes& a) {
        for (HGDIOBJ handle : {a.pen, a.brush, a.font, a.bitmap})
            afx::ReleaseGdiObject(handle);
    };
    release(attributes);
    afx::ReleaseGdiObject(palette);
    // Levels still on the SaveDC stack hold references of their own, so they are released too.
    for (const DeviceAttributes& level : saved)
        release(level);
    if (defaultBitmap) {
        // DeleteObject leaves stock handles alone, so the flag is cleared first. By now no
        // attribute slot of this DC refers to the bitmap.
        defaultBitmap->stock = false;
        DeleteObject(defaultBitmap);
    }
}

std::unique_ptr<DeviceContextTag> DeviceContextTag::OnDevice(SurfaceKind kind, QPaintDevice* device)
{
    // With a null device the painter never begins, so CanDraw stays false and drawing is skipped.
    // Moving the unique_ptr below leaves the QPainter at the same address, so the raw pointer in
    // the context stays valid.
    auto painter = std::make_unique<QPainter>();
    if (device)
        painter->begin(device);
    auto context = std::make_unique<DeviceContextTag>(kind, painter.get());
    context->ownedPainter = std::move(painter);
    context->Apply();
    return context;
}

// The handle must not be null, as its kind picks the slot. A bitmap offered to anything but a
// Memory surface returns null and changes nothing.
HGDIOBJ DeviceContextTag::Select(HGDIOBJ handle)
{
    HGDIOBJ* slot = nullptr;
    switch (handle->kind) {
    case GdiKind::Pen: slot = &attributes.pen; break;
    case GdiKind::Brush: slot = &attributes.brush; break;
    case GdiKind::Font: slot = &attributes.font; break;
    case GdiKind::Bitmap:
        if (kind != SurfaceKind::Memory)
            return nullptr;
        slot = &attributes.bitmap;
        break;
    case GdiKind::Palette: slot = &palette; break;
    }
    HGDIOBJ previous = *slot;
    // Retaining the new handle before releasing the old one keeps the object alive when the same
    // handle is selected again.
    afx::RetainGdiObject(handle);
    *slot = handle;
    // The painter switches over before the old object is released, so it never points at a bitmap
    // that has gone. A bitmap needs the full Apply because QPainter::begin resets the painter's
    // state.
    switch (handle->kind) {
    case GdiKind::Font: ApplyFont(); break;
    case GdiKind::Bitmap: Apply(); break;
    case GdiKind::Palette: break;  // true-colour surfaces draw every colour as it is
    default: ApplyObjects(); break;
    }
    afx::ReleaseGdiObject(previous);
    return previous;
}

void DeviceContextTag::Apply()
{
    if (kind == SurfaceKind::Memory && painter) {
        // The painter follows the selected bitmap.
        QImage* target = attributes.bitmap ? &attributes.bitmap->bitmap : nullptr;
        // Reselecting the bitmap already being painted on does not restart the painter. With no
        // bitmap the painter is ended, and CanDraw turns false.
        if (painter->device() != target) {
            if (painter->isActive())
                painter->end();
            if (target)
                painter->begin(target);
        }
    }
    if (CanDraw())
        painter->setRenderHint(QPainter::Antialiasing, false);
    ApplyObjects();
    ApplyBackground();
    ApplyRasterMode();
    ApplyFont();
    ApplyTransform();
}

void DeviceContextTag::ApplyObjects()
{
    if (!CanDraw())
        return;
    painter->setPen(afx::ToQPen(attributes.pen->pen));
    painter->setBrush(afx::ToQBrush(attributes.brush->brush));
}

void DeviceContextTag::ApplyBackground()
{
    if (!CanDraw())
        return;
    // Hatches and dashes show the background colour in OPAQUE mode.
    painter->setBackgroundMode(attributes.bkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
    painter->setBackground(afx::ToQColor(attributes.bkColor));
}

void DeviceContextTag::ApplyRasterMode()
{
    if (!CanDraw())
        return;
    painter->setCompositionMode(CompositionOf(attributes.rop2));
    // Scaled images are smoothed only in HALFTONE mode; the other stretch modes keep hard pixels.
    painter->setRenderHint(QPainter::SmoothPixmapTransform, attributes.stretchMode == HALFTONE);
}

void DeviceContextTag::ApplyTransform()
{
    if (!CanDraw())
        return;
    // With viewport origin (10, 0) and window origin (0, 100), logical (5, 120) becomes (15, 20).
    // Qt applies the left factor first, so this shift happens before a borrowed painter's own
    // transform.
    const QPoint offset = attributes.viewportOrg - attributes.windowOrg;
    painter->setWorldTransform(QTransform::fromTranslate(offset.x(), offset.y()) * baseTransform);
}

void DeviceContextTag::ApplyFont()
{
    // The font is worked out even when nothing can be drawn, so the member matches the selected
    // handle on an inactive surface too.
    font = afx::ToQFont(attributes.font->font, DpiY());
    if (CanDraw())
        painter->setFont(font);
}

int DeviceContextTag::DpiX() const
{
    const QPaintDevice* device = painter ? painter->device() : nullptr;
    // Only printers report their own resolution. Widgets and images use the fixed kScreenDpi, so
    // font sizes don't vary with the monitor.
    return IsPrinterDevice(device) ? device->logicalDpiX() : kScreenDpi;
}

int DeviceContextTag::DpiY() const
{
    const QPaintDevice* device = painter ? painter->device() : nullptr;
    return IsPrinterDevice(device) ? device->logicalDpiY() : kScreenDpi;
}

QImage DeviceContextTag::Snapshot() const
{
    switch (kind) {
    case SurfaceKind::Memory: return attributes.bitmap ? attributes.bitmap->bitmap : QImage();
    case SurfaceKind::Window: {
        QImage picture = afx::RenderWindow(widget);
        if (!picture.isNull()) {
            // What this DC has drawn is not in the window yet, so the overlay is laid on top of
            // the rendered picture.
            QPainter compose(&picture);
            compose.drawImage(0, 0, overlay);
        }
        return picture;
    }
    case SurfaceKind::Borrowed: {
        QPaintDevice* device = painter ? painter->device() : nullptr;
        if (device && device->devType() == QInternal::Image)
            return *static_cast<QImage*>(device);
        return QImage();
    }
    default:
        // A widget in its paint event or a printer page cannot be read back.
        return QImage();
    }
}
