// CWnd: timers over QTimer.
#include <QDateTime>
#include <QTimer>
#include <memory>

#include "afx/window/CWnd.h"
#include "afx/window/WindowEventBridge.h"

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer)
{
    if (!m_hWnd)
        return 0;
    auto& timer = m_timers[nIDEvent];
    if (!timer)
        timer = std::make_unique<QTimer>();
    timer->disconnect();
    timer->setInterval(static_cast<int>(nElapse));
    QObject::connect(timer.get(), &QTimer::timeout, m_bridge.get(), [this, nIDEvent, lpfnTimer] {
        if (lpfnTimer)
            lpfnTimer(m_hWnd, WM_TIMER, nIDEvent, static_cast<DWORD>(QDateTime::currentMSecsSinceEpoch()));
        else
            SendMessage(WM_TIMER, nIDEvent, 0);
    });
    timer->start();
    return nIDEvent;
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    auto it = m_timers.find(nIDEvent);
    if (it == m_timers.end())
        return FALSE;
    it->second->stop();
    // A timer may be killed from its own tick; let the tick finish first.
    it->second.release()->deleteLater();
    m_timers.erase(it);
    return TRUE;
}
