#pragma once
// Steps a load's progress window once per record but shows and pumps it only a few times a
// second: pumping once per record, or even every few hundred records, would cost more than the
// records themselves.

#include "basekit/progress/CProgressWnd.h"

#include <chrono>

class LoadProgress {
public:
    explicit LoadProgress(CProgressWnd& window) : m_window(window) {}
    ~LoadProgress() { m_window.SetPos(m_steps); }
    LoadProgress(const LoadProgress&) = delete;
    LoadProgress& operator=(const LoadProgress&) = delete;

    // FALSE once the user cancelled the window.
    BOOL Step()
    {
        if (++m_steps % kStride != 0)
            return !m_window.Cancelled();
        const auto now = std::chrono::steady_clock::now();
        if (now - m_lastPump < kPumpInterval)
            return !m_window.Cancelled();
        m_lastPump = now;
        m_window.SetPos(m_steps);
        return m_window.PeekAndPump(TRUE);
    }

private:
    // Records between two looks at the clock.
    static constexpr int kStride = 256;
    static constexpr std::chrono::milliseconds kPumpInterval{100};
    CProgressWnd& m_window;
    int m_steps = 0;
    std::chrono::steady_clock::time_point m_lastPump = std::chrono::steady_clock::now();
};
