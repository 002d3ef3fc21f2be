#include "afx/window/WindowTimer.h"

#include <QTimer>
#include <algorithm>
#include <map>
#include <memory>

#include "afx/window/Keyboard.h"

namespace afx {
namespace {

// The timers of one interval on their Qt timer, by the order they were started in.
struct IntervalTimers {
    QTimer timer;
    std::map<std::uint64_t, std::shared_ptr<std::function<void()>>> ticks;
};

struct TimerTable {
    std::map<UINT, IntervalTimers> byInterval;
    std::uint64_t nextKey = 0;
    int holds = 0;
};

// Never destroyed: windows that outlive the application may still stop their timers.
TimerTable& Table()
{
    static auto* table = new TimerTable;
    return *table;
}

// Ticks the timers started before this tick began, each unless an earlier one stopped it.
void Tick(IntervalTimers& timers)
{
    if (Table().holds > 0 || timers.ticks.empty())
        return;
    // The ticks run at one instant: the cursor is read once for all of them.
    const SharedCursorReading cursor;
    const std::uint64_t last = timers.ticks.rbegin()->first;
    for (auto it = timers.ticks.begin(); it != timers.ticks.end() && it->first <= last;) {
        const std::uint64_t key = it->first;
        // Kept alive while it runs: the tick may stop its own timer.
        const std::shared_ptr<std::function<void()>> tick = it->second;
        (*tick)();
        it = timers.ticks.upper_bound(key);
    }
}

}  // namespace

WindowTimer::WindowTimer(UINT elapse, std::function<void()> tick)
    : m_elapse(std::max(elapse, 1U)), m_key(Table().nextKey++)
{
    auto [slot, added] = Table().byInterval.try_emplace(m_elapse);
    IntervalTimers& timers = slot->second;
    if (added)
        QObject::connect(&timers.timer, &QTimer::timeout, [&timers] { Tick(timers); });
    timers.ticks.emplace(m_key, std::make_shared<std::function<void()>>(std::move(tick)));
    if (!timers.timer.isActive())
        timers.timer.start(static_cast<int>(m_elapse));
}

WindowTimer::~WindowTimer()
{
    IntervalTimers& timers = Table().byInterval.at(m_elapse);
    timers.ticks.erase(m_key);
    if (timers.ticks.empty())
        timers.timer.stop();
}

WindowTimerHold::WindowTimerHold()
{
    ++Table().holds;
}

WindowTimerHold::~WindowTimerHold()
{
    --Table().holds;
}

}  // namespace afx
