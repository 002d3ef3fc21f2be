#pragma once
// The repeating tick behind a window's timer (CWnd::SetTimer). Every timer of one interval
// rides on one Qt timer, which ticks them in the order they were started: a thousand windows
// polling every 100 ms wake the event loop once per interval, not a thousand times, and add
// one timer, not a thousand, to the thread's timers that Qt searches whenever any timer
// starts or stops. A timer's first tick comes within one interval of its start.
//
// While a WindowTimerHold lives, no window timer ticks (the ticks that fall due are dropped):
// code that makes or closes many windows and lets Qt's own events and timers run between
// them holds the windows' polls, which would each run for every window made so far.

#include <cstdint>
#include <functional>

#include "afx/core/Types.h"

namespace afx {

class WindowTimer {
public:
    // Ticks every elapse milliseconds (at least 1) until destroyed; it may be destroyed from
    // its own tick.
    WindowTimer(UINT elapse, std::function<void()> tick);
    ~WindowTimer();
    WindowTimer(const WindowTimer&) = delete;
    WindowTimer& operator=(const WindowTimer&) = delete;

private:
    UINT m_elapse;
    std::uint64_t m_key;
};

class WindowTimerHold {
public:
    WindowTimerHold();
    ~WindowTimerHold();
    WindowTimerHold(const WindowTimerHold&) = delete;
    WindowTimerHold& operator=(const WindowTimerHold&) = delete;
};

}  // namespace afx
