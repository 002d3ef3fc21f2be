#pragma once
// Keyboard and cursor state as the code asks for it.
// GetKeyState answers a negative value while the key is down.

#include <optional>

#include "afx/core/Point.h"

short GetKeyState(int nVirtKey);
short GetAsyncKeyState(int nVirtKey);
BOOL GetCursorPos(LPPOINT lpPoint);
BOOL SetCursorPos(int x, int y);

namespace afx {

// While one lives, GetCursorPos reads the cursor at its first call and answers that reading
// after: what runs for many windows at one instant (their timers' tick) asks the display server
// once, not once per window.
class SharedCursorReading {
public:
    SharedCursorReading();
    ~SharedCursorReading();
    SharedCursorReading(const SharedCursorReading&) = delete;
    SharedCursorReading& operator=(const SharedCursorReading&) = delete;
};

}  // namespace afx

namespace afx::testing {

// Makes GetKeyState report the key as held (or released) until cleared.
void SetKeyState(int nVirtKey, bool down);
void ClearKeyStates();
// Makes GetCursorPos report a fixed screen point until cleared.
void SetCursorPosition(std::optional<std::pair<int, int>> screenPoint);

}  // namespace afx::testing
