/*
 * Answers queries for key state and cursor position. Overrides set through afx::testing come
 * first; otherwise modifiers and mouse buttons come from Qt, other keys from what the input filter
 * tracked, and the cursor from QCursor. While a SharedCursorReading lives, one cursor reading is
 * kept and reused.
 */
#include "afx/window/Keyboard.h"

#include <QCursor>
#include <QGuiApplication>
#include <map>

#include "afx/core/Constants.h"
#include "afx/window/PreTranslateFilter.h"

namespace {

std::map<int, bool>& keyOverrides()
{
    static std::map<int, bool> overrides;
    return overrides;
}

std::optional<std::pair<int, int>>& cursorOverride()
{
    static std::optional<std::pair<int, int>> point;
    return point;
}

// The readings shared now (SharedCursorReading) and the one they share, once read.
struct SharedReading {
    int holders = 0;
    std::optional<QPoint> point;
};

SharedReading& sharedReading()
{
    static SharedReading reading;
    return reading;
}

// Without holders each call reads afresh; with holders the first call fills the shared point and
// later ones return it, even if the mouse has moved since.
QPoint CursorPosition()
{
    SharedReading& shared = sharedReading();
    if (shared.holders == 0)
        return QCursor::pos();
    if (!shared.point)
        shared.point = QCursor::pos();
    return *shared.point;
}

bool KeyDown(int vk)
{
    if (auto it = keyOverrides().find(vk); it != keyOverrides().end())
        return it->second;
    // This asks for the modifiers held at this moment, whereas the tracked keys in the default
    // case change only as key events pass the filter.
    const Qt::KeyboardModifiers modifiers = QGuiApplication::queryKeyboardModifiers();
    const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
    switch (vk) {
    case VK_CONTROL: return modifiers & Qt::ControlModifier;
    case VK_SHIFT: return modifiers & Qt::ShiftModifier;
    case VK_MENU: return modifiers & Qt::AltModifier;
    case VK_LBUTTON: return buttons & Qt::LeftButton;
    case VK_RBUTTON: return buttons & Qt::RightButton;
    case VK_MBUTTON: return buttons & Qt::MiddleButton;
    default: return afx::TrackedKeyDown(static_cast<UINT>(vk));
    }
}

}  // namespace

short GetKeyState(int nVirtKey)
{
    // The top bit makes the short negative (-32768), so both a test for < 0 and one with & 0x8000
    // see the key as down.
    return KeyDown(nVirtKey) ? static_cast<short>(0x8000) : 0;
}

short GetAsyncKeyState(int nVirtKey)
{
    return GetKeyState(nVirtKey);
}

BOOL GetCursorPos(LPPOINT lpPoint)
{
    if (!lpPoint)
        return FALSE;
    // A fixed point wins over any real or shared reading, and SetCursorPos does not change it.
    if (cursorOverride()) {
        lpPoint->x = cursorOverride()->first;
        lpPoint->y = cursorOverride()->second;
        return TRUE;
    }
    const QPoint p = CursorPosition();
    lpPoint->x = p.x();
    lpPoint->y = p.y();
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    QCursor::setPos(x, y);
    // Drops the shared reading, which the move has made stale; the next query reads again.
    sharedReading().point.reset();
    return TRUE;
}

namespace afx {

SharedCursorReading::SharedCursorReading()
{
    ++sharedReading().holders;
}

SharedCursorReading::~SharedCursorReading()
{
    // Holders may nest: only the last one to go clears the point, so that a later holder starts
    // with a fresh reading.
    if (--sharedReading().holders == 0)
        sharedReading().point.reset();
}

}  // namespace afx

namespace afx::testing {

void SetKeyState(int nVirtKey, bool down)
{
    keyOverrides()[nVirtKey] = down;
}

void ClearKeyStates()
{
    keyOverrides().clear();
}

void SetCursorPosition(std::optional<std::pair<int, int>> screenPoint)
{
    cursorOverride() = screenPoint;
}

}  // namespace afx::testing
