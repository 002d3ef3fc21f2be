/*
 * Sets up the DC and paint data for a window, with a painter that is active only while the widget
 * handles its paint event.
 */
#include "afx/gdi/CPaintDC.h"

#include <QWidget>

#include "afx/gdi/DeviceContextData.h"
#include "afx/window/CWnd.h"

IMPLEMENT_DYNAMIC(CPaintDC, CDC)

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr)
{
    // Qt lets a widget be painted only while it handles its paint event.
    QWidget* widget = m_hWnd;
    const bool painting = widget && widget->testAttribute(Qt::WA_WState_InPaintEvent);
    auto context = DeviceContextTag::OnDevice(SurfaceKind::Paint, painting ? widget : nullptr);
    context->widget = widget;
    Own(context.release());
    m_ps.hdc = m_hDC;
    // No erase is requested, and the paint rectangle is the whole widget, not just its invalid
    // part; without a widget it stays empty.
    m_ps.fErase = FALSE;
    if (widget)
        m_ps.rcPaint = RECT{0, 0, widget->width(), widget->height()};
}

CPaintDC::~CPaintDC() = default;
