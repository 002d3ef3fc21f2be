#pragma once
// Internal: turns the Qt events of one window's widget into window messages.

#include <QObject>

#include "afx/core/Types.h"

class CWnd;
class QWidget;

class WindowEventBridge : public QObject {
public:
    explicit WindowEventBridge(CWnd* wnd);

    bool eventFilter(QObject* watched, QEvent* event) override;

    // Runs one message translated from a Qt event through the window. True when the
    // window handled it and did not ask for Qt's default handling.
    static bool Deliver(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam);

    // The window let go of its widget, maybe from inside an event the bridge is delivering:
    // the rest of that event is not delivered.
    void WindowGone() { m_wnd = nullptr; }

    // Qt tells a hidden widget of its new size only when it is shown; windows hear of it at once.
    static void SendPendingGeometry(QWidget* widget);

private:
    static bool ClosesAsWindow(const CWnd& wnd);
    bool DeliverMouse(QEvent* event);
    bool DeliverKey(QEvent* event);

    CWnd* m_wnd;
};
