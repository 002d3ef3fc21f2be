// CWnd: timers over the shared window timers.
#include <QDateTime>
#include <memory>

#include "afx/window/CWnd.h"
#include "afx/window/WindowTimer.h"

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer)
{
    if (!m_hWnd)
        return 0;
    // Setting a timer again restarts it with the new interval and callback.
    m_timers[nIDEvent] = std::make_unique<afx::WindowTimer>(nElapse, [this, nIDEvent, lpfnTimer] {
        if (lpfnTimer)
            lpfnTimer(m_hWnd, WM_TIMER, nIDEvent, static_cast<DWORD>(QDateTime::currentMSecsSinceEpoch()));
        else
            SendMessage(WM_TIMER, nIDEvent, 0);
    });
    return nIDEvent;
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    return m_timers.erase(nIDEvent) ? TRUE : FALSE;
}
