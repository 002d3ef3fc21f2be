/*
 * Runs a device context as a handle to a surface record that holds the painter, the selected
 * objects and the other attributes. Setters write into that record and, where drawing depends on
 * the value, call an Apply method that passes it to the painter, so DCs sharing a surface see the
 * same state. A CDC either owns its surface through m_owned or only points at it through m_hDC,
 * and destroying it frees just an owned one. SaveDC and RestoreDC stack copies of the attributes
 * and keep the references to the selected objects balanced.
 */
#include "afx/gdi/CDC.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QScreen>

#include "afx/gdi/CBitmap.h"
#include "afx/gdi/CBrush.h"
#include "afx/gdi/CFont.h"
#include "afx/gdi/CPalette.h"
#include "afx/gdi/CPen.h"
#include "afx/gdi/DeviceContextData.h"
#include "afx/gdi/GdiObjectData.h"

IMPLEMENT_DYNAMIC(CDC, CObject)

CDC::CDC() = default;

CDC::~CDC()
{
    DeleteDC();
}

// Drops the surface held before, then records this DC as the owner, which is what FromHandle
// returns for the handle and what makes ::DeleteDC refuse it.
void CDC::Own(HDC hDC)
{
    DeleteDC();
    m_owned.reset(hDC);
    m_hDC = hDC;
    if (hDC)
        hDC->owner = this;
}

CDC* CDC::FromHandle(HDC hDC)
{
    if (!hDC)
        return nullptr;
    if (hDC->owner)
        return hDC->owner;
    // The wrapper gets m_hDC but not m_owned. It lives inside the surface record, so owning the
    // surface would delete it a second time when the record dies.
    if (!hDC->wrapper) {
        hDC->wrapper = std::make_unique<CDC>();
        hDC->wrapper->m_hDC = hDC;
    }
    return hDC->wrapper.get();
}

std::unique_ptr<CDC> CDC::FromPainter(QPainter* painter)
{
    auto dc = std::make_unique<CDC>();
    dc->Own(new DeviceContextTag(SurfaceKind::Borrowed, painter));
    return dc;
}

BOOL CDC::Attach(HDC hDC)
{
    // Attaching over a surface already held is refused. Since m_owned stays empty, destroying this
    // DC leaves the shared surface to its owner, which must outlive the sharing.
    if (!hDC || m_hDC)
        return FALSE;
    m_hDC = hDC;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC hDC = m_hDC;
    // Only the DC that owns the surface clears the owner mark; a sharing DC just forgets the
    // handle. With the mark cleared, the caller holds the surface and ::DeleteDC accepts it.
    if (m_owned) {
        m_owned.release();
        hDC->owner = nullptr;
    }
    m_hDC = nullptr;
    return hDC;
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    // A DC that only shares a surface lets go of it.
    m_hDC = nullptr;
    m_owned.reset();
    return TRUE;
}

BOOL DeleteDC(HDC hDC)
{
    // A surface that still has an owner is refused, because the owning CDC deletes it through its
    // unique_ptr.
    if (!hDC || hDC->owner)
        return FALSE;
    delete hDC;
    return TRUE;
}

HGDIOBJ SelectObject(HDC hDC, HGDIOBJ hObject)
{
    CGdiObject* previous =
        CDC::FromHandle(hDC) ? CDC::FromHandle(hDC)->SelectObject(CGdiObject::FromHandle(hObject)) : nullptr;
    return previous ? previous->m_hObject : nullptr;
}

BOOL GetTextExtentPoint32(HDC hDC, LPCTSTR lpString, int nCount, SIZE* lpSize)
{
    if (!hDC || !lpSize)
        return FALSE;
    *lpSize = CDC::FromHandle(hDC)->GetTextExtent(lpString, nCount);
    return TRUE;
}

BOOL CDC::CreateCompatibleDC(CDC* /*pDC*/)
{
    // Every surface here is 32-bit; a memory DC starts on its own 1x1 black bitmap.
    auto context = DeviceContextTag::OnDevice(SurfaceKind::Memory, nullptr);
    QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
    pixel.fill(Qt::black);
    context->defaultBitmap = afx::MakeBitmapHandle(pixel);
    context->defaultBitmap->stock = true;
    // The 1x1 bitmap is selected like any other, so the first SelectObject of a real bitmap
    // returns it and callers can put it back when they finish.
    context->Select(context->defaultBitmap);
    Own(context.release());
    return TRUE;
}

BOOL CDC::IsPrinting() const
{
    return m_hDC && m_hDC->kind == SurfaceKind::Printer;
}

QPainter* CDC::GetPainter() const
{
    return m_hDC && m_hDC->CanDraw() ? m_hDC->painter : nullptr;
}

// ---- objects -------------------------------------------------------------------------------

CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    if (!m_hDC || !pObject || !pObject->m_hObject)
        return nullptr;
    return CGdiObject::FromHandle(m_hDC->Select(pObject->m_hObject));
}

CPen* CDC::SelectObject(CPen* pPen)
{
    // The downcast relies on Select handing back the object of the same kind that was replaced: a
    // pen for a pen. The brush, font and bitmap forms rest on the same rule.
    return static_cast<CPen*>(SelectObject(static_cast<CGdiObject*>(pPen)));
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    return static_cast<CBrush*>(SelectObject(static_cast<CGdiObject*>(pBrush)));
}

CFont* CDC::SelectObject(CFont* pFont)
{
    return static_cast<CFont*>(SelectObject(static_cast<CGdiObject*>(pFont)));
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    return static_cast<CBitmap*>(SelectObject(static_cast<CGdiObject*>(pBitmap)));
}

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    HGDIOBJ stock = GetStockObject(nIndex);
    if (!m_hDC || !stock)
        return nullptr;
    return CGdiObject::FromHandle(m_hDC->Select(stock));
}

CPen* CDC::GetCurrentPen() const
{
    return m_hDC ? CPen::FromHandle(m_hDC->attributes.pen) : nullptr;
}

CBrush* CDC::GetCurrentBrush() const
{
    return m_hDC ? CBrush::FromHandle(m_hDC->attributes.brush) : nullptr;
}

CFont* CDC::GetCurrentFont() const
{
    return m_hDC ? CFont::FromHandle(m_hDC->attributes.font) : nullptr;
}

CBitmap* CDC::GetCurrentBitmap() const
{
    return m_hDC ? CBitmap::FromHandle(m_hDC->attributes.bitmap) : nullptr;
}

CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL /*bForceBackground*/)
{
    if (!m_hDC || !pPalette || !pPalette->m_hObject)
        return nullptr;
    return CPalette::FromHandle(m_hDC->Select(pPalette->m_hObject));
}

UINT CDC::RealizePalette()
{
    return 0;
}

int CDC::SaveDC()
{
    if (!m_hDC)
        return 0;
    const DeviceAttributes& current = m_hDC->attributes;
    // A saved level holds its own references to the four objects, so they stay usable while other
    // objects are selected. RestoreDC gives these references back.
    for (HGDIOBJ handle : {current.pen, current.brush, current.font, current.bitmap})
        afx::RetainGdiObject(handle);
    m_hDC->saved.push_back(current);
    return static_cast<int>(m_hDC->saved.size());
}

BOOL CDC::RestoreDC(int nSavedDC)
{
    if (!m_hDC)
        return FALSE;
    const int levels = static_cast<int>(m_hDC->saved.size());
    // Negative values count back from the top. With three levels saved, -1 gives 3 + 1 - 1 = 3 and
    // -2 gives 2; 0 and 4 fall outside 1 to 3 and fail without changing anything.
    const int level = nSavedDC < 0 ? levels + 1 + nSavedDC : nSavedDC;
    if (level < 1 || level > levels)
        return FALSE;
    // The level restored keeps its references; the current state and deeper levels let go.
    std::vector<DeviceAttributes> released(m_hDC->saved.begin() + level, m_hDC->saved.end());
    // Restoring level 1 of 3 collects levels 2 and 3 here, plus the attributes in force now, whose
    // objects are being replaced.
    released.push_back(m_hDC->attributes);
    m_hDC->attributes = m_hDC->saved[static_cast<std::size_t>(level - 1)];
    // The restored level leaves the stack too, so after going back to level 1 the next SaveDC
    // returns 1 again.
    m_hDC->saved.resize(static_cast<std::size_t>(level - 1));
    // The painter takes up the restored state before the old objects are let go, so nothing is
    // released while it is still the current selection.
    m_hDC->Apply();
    for (const DeviceAttributes& a : released)
        for (HGDIOBJ handle : {a.pen, a.brush, a.font, a.bitmap})
            afx::ReleaseGdiObject(handle);
    return TRUE;
}

// ---- attributes ----------------------------------------------------------------------------

namespace {

// Sets one attribute and pushes what depends on it into the painter (text colour and
// alignment are read when text is drawn).
template <typename T>
T Exchange(HDC dc, T DeviceAttributes::*field, T value, T failure, void (DeviceContextTag::*apply)() = nullptr)
{
    // The failure value comes from the caller, since it differs by attribute: CLR_INVALID for
    // colours, GDI_ERROR for the alignment, 0 for modes and a zero point for origins.
    if (!dc)
        return failure;
    T previous = dc->attributes.*field;
    dc->attributes.*field = value;
    // The apply method takes no argument and works from the record, so the new value must be
    // stored first.
    if (apply)
        (dc->*apply)();
    return previous;
}

}  // namespace

COLORREF CDC::SetTextColor(COLORREF crColor)
{
    return Exchange(m_hDC, &DeviceAttributes::textColor, crColor, CLR_INVALID);
}
COLORREF CDC::GetTextColor() const
{
    return m_hDC ? m_hDC->attributes.textColor : 0;
}
COLORREF CDC::SetBkColor(COLORREF crColor)
{
    return Exchange(m_hDC, &DeviceAttributes::bkColor, crColor, CLR_INVALID, &DeviceContextTag::ApplyBackground);
}
COLORREF CDC::GetBkColor() const
{
    return m_hDC ? m_hDC->attributes.bkColor : 0;
}
int CDC::GetBkMode() const
{
    return m_hDC ? m_hDC->attributes.bkMode : 0;
}
UINT CDC::GetTextAlign() const
{
    return m_hDC ? m_hDC->attributes.textAlign : 0;
}
int CDC::GetROP2() const
{
    return m_hDC ? m_hDC->attributes.rop2 : 0;
}
int CDC::GetStretchBltMode() const
{
    return m_hDC ? m_hDC->attributes.stretchMode : 0;
}

int CDC::SetBkMode(int nBkMode)
{
    if (nBkMode != TRANSPARENT && nBkMode != OPAQUE)
        return 0;
    return Exchange(m_hDC, &DeviceAttributes::bkMode, nBkMode, 0, &DeviceContextTag::ApplyBackground);
}

UINT CDC::SetTextAlign(UINT nFlags)
{
    return Exchange(m_hDC, &DeviceAttributes::textAlign, nFlags, GDI_ERROR);
}

int CDC::SetROP2(int nDrawMode)
{
    // An unknown mode leaves the current one in place. The 0 returned cannot be mistaken for a
    // previous mode, as the valid ones start at R2_BLACK, which is 1.
    if (nDrawMode < R2_BLACK || nDrawMode > R2_WHITE)
        return 0;
    return Exchange(m_hDC, &DeviceAttributes::rop2, nDrawMode, 0, &DeviceContextTag::ApplyRasterMode);
}

int CDC::SetStretchBltMode(int nStretchMode)
{
    if (nStretchMode < BLACKONWHITE || nStretchMode > HALFTONE)
        return 0;
    return Exchange(m_hDC, &DeviceAttributes::stretchMode, nStretchMode, 0, &DeviceContextTag::ApplyRasterMode);
}

// ---- coordinates ---------------------------------------------------------------------------

int CDC::SetMapMode(int nMapMode)
{
    // Only the pixel mapping is supported; the code draws in device pixels.
    return m_hDC && nMapMode == MM_TEXT ? MM_TEXT : 0;
}

int CDC::GetMapMode() const
{
    return m_hDC ? MM_TEXT : 0;
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    const QPoint previous =
        Exchange(m_hDC, &DeviceAttributes::viewportOrg, QPoint(x, y), QPoint(), &DeviceContextTag::ApplyTransform);
    return CPoint(previous.x(), previous.y());
}

CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight)
{
    // The origin is moved relative to the current one, and the value returned is the origin before
    // the move, passed up from SetViewportOrg.
    const CPoint current = GetViewportOrg();
    return SetViewportOrg(current.x + nWidth, current.y + nHeight);
}

CPoint CDC::GetViewportOrg() const
{
    return m_hDC ? CPoint(m_hDC->attributes.viewportOrg.x(), m_hDC->attributes.viewportOrg.y()) : CPoint();
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    const QPoint previous =
        Exchange(m_hDC, &DeviceAttributes::windowOrg, QPoint(x, y), QPoint(), &DeviceContextTag::ApplyTransform);
    return CPoint(previous.x(), previous.y());
}

CPoint CDC::GetWindowOrg() const
{
    return m_hDC ? CPoint(m_hDC->attributes.windowOrg.x(), m_hDC->attributes.windowOrg.y()) : CPoint();
}

void CDC::DPtoLP(LPPOINT lpPoints, int nCount) const
{
    // A logical point maps to device as point - window origin + viewport origin, so both
    // directions need just this one difference. With viewport (100, 50) and window (20, 0) the
    // shift is (80, 50), and device point (90, 60) becomes logical (10, 10).
    const CSize shift = GetViewportOrg() - GetWindowOrg();
    for (int i = 0; i < nCount; ++i) {
        lpPoints[i].x -= shift.cx;
        lpPoints[i].y -= shift.cy;
    }
}

void CDC::DPtoLP(LPRECT lpRect) const
{
    // A RECT is laid out as two POINTs, left/top and then right/bottom, so both corners convert as
    // an array of two.
    DPtoLP(reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CDC::LPtoDP(LPPOINT lpPoints, int nCount) const
{
    const CSize shift = GetViewportOrg() - GetWindowOrg();
    for (int i = 0; i < nCount; ++i) {
        lpPoints[i].x += shift.cx;
        lpPoints[i].y += shift.cy;
    }
}

void CDC::LPtoDP(LPRECT lpRect) const
{
    LPtoDP(reinterpret_cast<LPPOINT>(lpRect), 2);
}

// ---- device capabilities -------------------------------------------------------------------

int CDC::GetDeviceCaps(int nIndex) const
{
    if (!m_hDC)
        return 0;
    const QPaintDevice* device = m_hDC->painter ? m_hDC->painter->device() : nullptr;
    // Without a painter there is no page to measure, so a printer DC in that state answers with
    // the screen's size and zero paper values.
    const bool printer = m_hDC->kind == SurfaceKind::Printer && device;
    // Screen-compatible DCs answer for the screen, as GDI's do; printers for their page.
    QSize resolution(1920, 1080);
    if (printer) {
        resolution = QSize(device->width(), device->height());
    }
    else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        resolution = screen->geometry().size();
    }
    const int dpiX = m_hDC->DpiX();
    const int dpiY = m_hDC->DpiY();
    switch (nIndex) {
    case LOGPIXELSX: return dpiX;
    case LOGPIXELSY: return dpiY;
    case HORZRES: return resolution.width();
    case VERTRES: return resolution.height();
    // Pixels to millimetres at 25.4 mm per inch, scaled by ten to stay in integers. At 96 dpi,
    // 1920 pixels give 1920 * 254 / 960 = 508 mm.
    case HORZSIZE: return MulDiv(resolution.width(), 254, dpiX * 10);
    case VERTSIZE: return MulDiv(resolution.height(), 254, dpiY * 10);
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    // GDI reports -1 for devices with more than 8 bits per pixel, which have no countable colour
    // table.
    case NUMCOLORS: return -1;
    case RASTERCAPS: return RC_BITBLT | RC_STRETCHBLT;
    case PHYSICALWIDTH: return printer ? m_hDC->paperSize.width() : 0;
    case PHYSICALHEIGHT: return printer ? m_hDC->paperSize.height() : 0;
    case PHYSICALOFFSETX: return printer ? m_hDC->pageOffset.x() : 0;
    case PHYSICALOFFSETY: return printer ? m_hDC->pageOffset.y() : 0;
    default: return 0;
    }
}
