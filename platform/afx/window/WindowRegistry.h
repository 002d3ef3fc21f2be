#pragma once
// Internal: which window object belongs to which widget, and the widget-side state
// (control id, style bits) that every view of a widget shares.

#include "afx/core/Types.h"

class CWnd;

struct WindowRegistry {
    static CWnd* Permanent(const QWidget* widget);
    static void Set(QWidget* widget, CWnd* wnd);
    static void Remove(const QWidget* widget, const CWnd* wnd);

    static int ControlId(const QWidget* widget);
    static void SetControlId(QWidget* widget, int id);
    static DWORD Style(const QWidget* widget);
    static void SetStyle(QWidget* widget, DWORD style);
    static DWORD ExStyle(const QWidget* widget);
    // WS_EX_TRANSPARENT also makes the window let the mouse through.
    static void SetExStyle(QWidget* widget, DWORD style);

    // A widget shown as the content of an MDI sub-window is shown, placed and closed
    // through that sub-window; any other widget is its own outer widget.
    static QWidget* Outer(QWidget* widget);
};
