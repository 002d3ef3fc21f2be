/*
 * Gives a window a DC that paints on a transparent overlay image of the widget's size. GetDC keeps
 * each DC it makes in a map keyed by its pointer, and ReleaseDC destroys it by erasing that entry.
 * The handle forms go through the same pair.
 */
#include "afx/gdi/CClientDC.h"

#include <QWidget>
#include <map>

#include "afx/gdi/DeviceContextData.h"
#include "afx/window/CWnd.h"

IMPLEMENT_DYNAMIC(CClientDC, CDC)

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr)
{
    QWidget* widget = m_hWnd;
    auto context = std::make_unique<DeviceContextTag>(SurfaceKind::Window, nullptr);
    // A QPainter cannot open on an empty image, so without a sized widget the context is still
    // owned but has no painter.
    if (widget && !widget->size().isEmpty()) {
        context->widget = widget;
        context->overlay = QImage(widget->size(), QImage::Format_ARGB32_Premultiplied);
        context->overlay.fill(Qt::transparent);
        context->ownedPainter = std::make_unique<QPainter>(&context->overlay);
        context->painter = context->ownedPainter.get();
        context->Apply();
    }
    Own(context.release());
}

CClientDC::~CClientDC() = default;

namespace {

// DCs handed out by GetDC until ReleaseDC.
std::map<CDC*, std::unique_ptr<CClientDC>>& WindowDCs()
{
    static std::map<CDC*, std::unique_ptr<CClientDC>> dcs;
    return dcs;
}

}  // namespace

CDC* GetDC(CWnd* pWnd)
{
    if (!pWnd || !pWnd->m_hWnd)
        return nullptr;
    auto dc = std::make_unique<CClientDC>(pWnd);
    CDC* result = dc.get();
    WindowDCs().emplace(result, std::move(dc));
    return result;
}

int ReleaseDC(CWnd* /*pWnd*/, CDC* pDC)
{
    return WindowDCs().erase(pDC) ? 1 : 0;
}

HDC GetDC(HWND hWnd)
{
    CDC* dc = GetDC(CWnd::FromHandle(hWnd));
    return dc ? dc->GetSafeHdc() : nullptr;
}

// Own made the CClientDC the owner of its surface, so FromHandle yields the very pointer that keys
// the map.
int ReleaseDC(HWND hWnd, HDC hDC)
{
    return ReleaseDC(CWnd::FromHandle(hWnd), CDC::FromHandle(hDC));
}
