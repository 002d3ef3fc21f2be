#pragma once
// Internal: a control class's view of a widget for the length of one call, without
// attaching a window object to it. Control classes keep no data of their own, so the
// view answers exactly as the control's own window object would.

#include "afx/core/Types.h"

namespace afx {

template <typename Control>
class ControlView {
public:
    explicit ControlView(HWND widget) { m_control.m_hWnd = widget; }
    ~ControlView() { m_control.m_hWnd = nullptr; }
    ControlView(const ControlView&) = delete;
    ControlView& operator=(const ControlView&) = delete;

    Control* operator->() { return &m_control; }
    Control& operator*() { return m_control; }

private:
    Control m_control;
};

}  // namespace afx
