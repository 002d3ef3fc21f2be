#pragma once
// Internal: the surface behind an HDC and the drawing state of the DCs on it.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QPointer>
#include <QTransform>
#include <memory>
#include <vector>

#include "afx/gdi/CDC.h"
class QWidget;

enum class SurfaceKind {
    Borrowed,  // a painter the platform lent (FromPainter); its state is restored afterwards
    Paint,  // a widget inside its paint event
    Window,  // a widget outside painting: an overlay image (WindowSurface)
    Memory,  // the bitmap selected into a memory DC
    Printer,  // a printer page
};

// What SaveDC keeps and RestoreDC brings back.
struct DeviceAttributes {
    HGDIOBJ pen = nullptr;
    HGDIOBJ brush = nullptr;
    HGDIOBJ font = nullptr;
    HGDIOBJ bitmap = nullptr;
    COLORREF textColor = 0;
    COLORREF bkColor = 0x00FFFFFF;
    int bkMode = 2;  // OPAQUE
    UINT textAlign = 0;  // TA_LEFT | TA_TOP
    int rop2 = 13;  // R2_COPYPEN
    int stretchMode = 1;  // BLACKONWHITE
    QPoint viewportOrg;
    QPoint windowOrg;
    QPoint position;
};

struct DeviceContextTag {
    DeviceContextTag(SurfaceKind kind, QPainter* painter);
    ~DeviceContextTag();
    DeviceContextTag(const DeviceContextTag&) = delete;
    DeviceContextTag& operator=(const DeviceContextTag&) = delete;

    // A surface with its own painter on device (null device: none, draws nothing).
    static std::unique_ptr<DeviceContextTag> OnDevice(SurfaceKind kind, QPaintDevice* device);

    bool CanDraw() const { return painter && painter->isActive(); }
    // Selects a handle into its slot (retaining it, releasing the old one) and updates the painter.
    HGDIOBJ Select(HGDIOBJ handle);
    // Pushes every attribute into the painter (on a new painter or after RestoreDC); the
    // others push one group each after it changed.
    void Apply();
    void ApplyObjects();
    void ApplyBackground();
    void ApplyRasterMode();
    void ApplyTransform();
    void ApplyFont();
    // The pixels of the surface as they are now, in device coordinates (null when unreadable).
    QImage Snapshot() const;
    // Logical to device coordinates of this DC.
    QPoint ToDevice(QPoint logical) const { return logical + attributes.viewportOrg - attributes.windowOrg; }
    int DpiX() const;
    int DpiY() const;

    SurfaceKind kind;
    QPainter* painter;
    std::unique_ptr<QPainter> ownedPainter;
    QTransform baseTransform;
    QPointer<QWidget> widget;  // Paint and Window surfaces
    QImage overlay;  // Window surfaces: what this DC draws
    HGDIOBJ defaultBitmap = nullptr;  // Memory surfaces: the 1x1 bitmap a new memory DC holds
    QSize paperSize;  // Printer surfaces: the sheet and where the page starts on it,
    QPoint pageOffset;  // in device pixels

    DeviceAttributes attributes;
    std::vector<DeviceAttributes> saved;
    HGDIOBJ palette = nullptr;  // the logical palette selected (SelectPalette)
    QFont font;  // the selected font at this device's resolution

    CDC* owner = nullptr;
    std::unique_ptr<CDC> wrapper;  // made by CDC::FromHandle when there is no owner
};
