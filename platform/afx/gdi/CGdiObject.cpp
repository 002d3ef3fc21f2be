/*
 * Controls how long GDI handles live and which C++ object stands for each. A handle records its
 * owner, whether it is stock, and how many times it is selected; creation, attachment and deletion
 * all go by these three. Attach and Detach set and clear the owner, while FromHandle returns the
 * owner or a wrapper kept inside the handle. Deleting a handle that is still selected only marks
 * it, and the last ReleaseGdiObject then frees it.
 */
#include "afx/gdi/CGdiObject.h"

#include <array>
#include <cstring>

#include "afx/gdi/CBitmap.h"
#include "afx/gdi/CBrush.h"
#include "afx/gdi/CFont.h"
#include "afx/gdi/CPalette.h"
#include "afx/gdi/CPen.h"
#include "afx/gdi/GdiConstants.h"
#include "afx/gdi/GdiObjectData.h"
#include "afx/gdi/LogFontQt.h"

IMPLEMENT_DYNAMIC(CGdiObject, CObject)

namespace {

// Stock handles are left alone, since they are shared by the whole process.
void DestroyData(HGDIOBJ handle)
{
    if (!handle || handle->stock)
        return;
    if (handle->selections > 0) {
        // A selected handle must outlive this call because a DC still uses it. The owner is
        // cleared, as that C++ object may be about to go away, and orphaned passes the delete on
        // to ReleaseGdiObject.
        handle->owner = nullptr;
        handle->orphaned = true;
        return;
    }
    delete handle;
}

std::unique_ptr<CGdiObject> MakeWrapper(GdiKind kind)
{
    switch (kind) {
    case GdiKind::Pen: return std::make_unique<CPen>();
    case GdiKind::Brush: return std::make_unique<CBrush>();
    case GdiKind::Font: return std::make_unique<CFont>();
    case GdiKind::Bitmap: return std::make_unique<CBitmap>();
    case GdiKind::Palette: return std::make_unique<CPalette>();
    }
    return nullptr;
}

GdiObjectTag* MakeStock(int index)
{
    auto brush = [](UINT style, COLORREF color) {
        auto* data = new GdiObjectTag(GdiKind::Brush);
        data->brush = LOGBRUSH{style, color, 0};
        return data;
    };
    auto pen = [](UINT style, COLORREF color) {
        auto* data = new GdiObjectTag(GdiKind::Pen);
        // Only the x part of a LOGPEN width counts, so the pen is 1 wide and y stays 0.
        data->pen = LOGPEN{style, POINT{1, 0}, color};
        return data;
    };
    auto font = [](int index) {
        auto* data = new GdiObjectTag(GdiKind::Font);
        data->font = afx::StockLogFont(index);
        return data;
    };
    switch (index) {
    case WHITE_BRUSH: return brush(BS_SOLID, RGB(255, 255, 255));
    case LTGRAY_BRUSH: return brush(BS_SOLID, RGB(192, 192, 192));
    case GRAY_BRUSH: return brush(BS_SOLID, RGB(128, 128, 128));
    case DKGRAY_BRUSH: return brush(BS_SOLID, RGB(64, 64, 64));
    case BLACK_BRUSH: return brush(BS_SOLID, RGB(0, 0, 0));
    case NULL_BRUSH: return brush(BS_NULL, 0);
    case WHITE_PEN: return pen(PS_SOLID, RGB(255, 255, 255));
    case BLACK_PEN: return pen(PS_SOLID, RGB(0, 0, 0));
    case NULL_PEN: return pen(PS_NULL, 0);
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
    case SYSTEM_FIXED_FONT:
    case DEFAULT_GUI_FONT: return font(index);
    // Indexes with no stock object give null, which GetStockObject passes on to its caller.
    default: return nullptr;
    }
}

}  // namespace

namespace afx {

// Each call needs a matching ReleaseGdiObject; the count is what keeps a selected handle from
// being deleted.
void RetainGdiObject(HGDIOBJ handle)
{
    if (handle)
        ++handle->selections;
}

void ReleaseGdiObject(HGDIOBJ handle)
{
    if (!handle)
        return;
    --handle->selections;
    // Both conditions matter: a handle nobody has deleted survives its last release, and an
    // orphaned one waits until every selection is gone.
    if (handle->orphaned && handle->selections <= 0)
        delete handle;
}

}  // namespace afx

HGDIOBJ GetStockObject(int nIndex)
{
    // Stock objects live for the process, like the system's.
    static std::array<GdiObjectTag*, DEFAULT_GUI_FONT + 1> stock = [] {
        std::array<GdiObjectTag*, DEFAULT_GUI_FONT + 1> table{};
        for (int i = 0; i <= DEFAULT_GUI_FONT; ++i) {
            table[static_cast<std::size_t>(i)] = MakeStock(i);
            // The stock flag is what makes Attach take no ownership and DestroyData do nothing.
            if (table[static_cast<std::size_t>(i)])
                table[static_cast<std::size_t>(i)]->stock = true;
        }
        return table;
    }();
    if (nIndex < 0 || nIndex > DEFAULT_GUI_FONT)
        return nullptr;
    return stock[static_cast<std::size_t>(nIndex)];
}

BOOL DeleteObject(HGDIOBJ hObject)
{
    // A handle owned by a C++ object is refused, since deleting it here would leave that object
    // pointing at freed memory. Its owner has to delete or detach it.
    if (!hObject || hObject->owner)
        return FALSE;
    DestroyData(hObject);
    return TRUE;
}

int GetObject(HGDIOBJ hObject, int nCount, void* lpObject)
{
    CGdiObject* object = CGdiObject::FromHandle(hObject);
    return object ? object->GetObject(nCount, lpObject) : 0;
}

CGdiObject::~CGdiObject()
{
    DeleteObject();
}

// The owner comes first, so a handle created through a C++ object leads back to that same object.
// An unowned handle gets one wrapper on first use, which later calls return again. The wrapper
// belongs to the handle, so the pointer must not be deleted or kept beyond the handle's life.
CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject)
{
    if (!hObject)
        return nullptr;
    if (hObject->owner)
        return hObject->owner;
    if (!hObject->wrapper) {
        hObject->wrapper = MakeWrapper(hObject->kind);
        hObject->wrapper->m_hObject = hObject;
    }
    return hObject->wrapper.get();
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    // An object that already holds a handle refuses another, so the first cannot be lost; Adopt
    // deletes it beforehand.
    if (!hObject || m_hObject)
        return FALSE;
    m_hObject = hObject;
    // A handle has at most one owner. Attaching a stock handle or one owned elsewhere still works,
    // but this object then only borrows it.
    m_owns = !hObject->stock && !hObject->owner;
    if (m_owns)
        hObject->owner = this;
    return TRUE;
}

// After this the handle has no owner if this object owned it, and deleting it falls to the caller.
HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ handle = m_hObject;
    if (handle && m_owns)
        handle->owner = nullptr;
    m_hObject = nullptr;
    m_owns = false;
    return handle;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    // A stock handle or one borrowed through FromHandle is only let go.
    const bool owned = m_owns;
    // Ownership is read before this call because Detach clears m_owns.
    HGDIOBJ handle = Detach();
    if (owned)
        DestroyData(handle);
    return TRUE;
}

BOOL CGdiObject::CreateStockObject(int nIndex)
{
    HGDIOBJ stock = GetStockObject(nIndex);
    return stock ? Attach(stock) : FALSE;
}

BOOL CGdiObject::Adopt(HGDIOBJ hObject)
{
    DeleteObject();
    return Attach(hObject);
}

UINT CGdiObject::GetObjectType() const
{
    if (!m_hObject)
        return 0;
    switch (m_hObject->kind) {
    case GdiKind::Pen: return OBJ_PEN;
    case GdiKind::Brush: return OBJ_BRUSH;
    case GdiKind::Font: return OBJ_FONT;
    case GdiKind::Bitmap: return OBJ_BITMAP;
    case GdiKind::Palette: return OBJ_PAL;
    }
    return 0;
}

// Follows the GDI convention: a null buffer asks for the size needed, otherwise at most nCount
// bytes are copied and their number is returned. A smaller nCount gives a truncated structure.
int CGdiObject::GetObject(int nCount, void* lpObject) const
{
    if (!m_hObject)
        return 0;
    auto copy = [&](const auto& value) {
        const int size = static_cast<int>(sizeof(value));
        if (!lpObject)
            return size;
        const int n = nCount < size ? nCount : size;
        std::memcpy(lpObject, &value, static_cast<std::size_t>(n));
        return n;
    };
    switch (m_hObject->kind) {
    case GdiKind::Pen: return copy(m_hObject->pen);
    case GdiKind::Brush: return copy(m_hObject->brush);
    case GdiKind::Font: return copy(m_hObject->font);
    case GdiKind::Bitmap: {
        const QImage& image = m_hObject->bitmap;
        BITMAP info;
        info.bmWidth = image.width();
        info.bmHeight = image.height();
        info.bmWidthBytes = static_cast<LONG>(image.bytesPerLine());
        info.bmBitsPixel = 32;
        // This points into the image's own pixels, not at a copy, so it is valid only while the
        // bitmap exists unchanged. constBits also avoids the deep copy that bits() can trigger on
        // a shared QImage.
        info.bmBits = const_cast<uchar*>(image.constBits());
        return copy(info);
    }
    case GdiKind::Palette: {
        // The number of entries, as GDI answers for a palette.
        const WORD entries = static_cast<WORD>(m_hObject->palette.size());
        return copy(entries);
    }
    }
    return 0;
}
