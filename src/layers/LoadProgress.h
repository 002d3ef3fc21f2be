#pragma once
// Steps a load's progress window once per record but updates and pumps it only every few hundred
// records: pumping once per record would cost more than the records themselves.

#include "basekit/progress/CProgressWnd.h"

class LoadProgress {
public:
    explicit LoadProgress(CProgressWnd& window) : m_window(window) {}
    ~LoadProgress() { m_window.SetPos(m_steps); }
    LoadProgress(const LoadProgress&) = delete;
    LoadProgress& operator=(const LoadProgress&) = delete;

    void Step()
    {
        if (++m_steps % kStride == 0) {
            m_window.SetPos(m_steps);
            m_window.PeekAndPump(TRUE);
        }
    }

private:
    static constexpr int kStride = 512;
    CProgressWnd& m_window;
    int m_steps = 0;
};
