// The windows' timers: those of one interval tick together, in the order they started, and read
// the cursor once; a timer stopped or started by a tick, and the ticks that fall due while the
// timers are held.
#include <gtest/gtest.h>

#include <QCursor>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "afx/window/Keyboard.h"
#include "afx/window/WindowTimer.h"

namespace {

constexpr UINT kElapse = 5;

// Waits until the log holds at least count ticks; false when they do not come.
bool WaitForTicks(const std::string& log, std::size_t count)
{
    return QTest::qWaitFor([&] { return log.size() >= count; }, 3000);
}

TEST(WindowTimerTest, TimersOfOneIntervalTickTogetherInTheOrderTheyStarted)
{
    std::string log;
    const afx::WindowTimer a(kElapse, [&] { log += 'a'; });
    const afx::WindowTimer b(kElapse, [&] { log += 'b'; });
    const afx::WindowTimer c(kElapse, [&] { log += 'c'; });
    ASSERT_TRUE(WaitForTicks(log, 6));
    EXPECT_EQ(log.substr(0, 6), "abcabc");
}

// The cursor moves between the first timer's reading and the second's: both see where it was
// when the tick began; after the tick it is read anew.
TEST(WindowTimerTest, TheTimersOfOneTickShareOneReadingOfTheCursor)
{
    QCursor::setPos(10, 20);
    std::string log;
    std::vector<POINT> seen;
    const auto read = [&] {
        POINT p;
        GetCursorPos(&p);
        seen.push_back(p);
    };
    const afx::WindowTimer a(kElapse, [&] {
        read();
        QCursor::setPos(30, 40);
        log += 'a';
    });
    const afx::WindowTimer b(kElapse, [&] {
        read();
        log += 'b';
    });
    ASSERT_TRUE(WaitForTicks(log, 2));
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0].x, 10);
    EXPECT_EQ(seen[1].x, 10);
    EXPECT_EQ(seen[1].y, 20);
    POINT after;
    GetCursorPos(&after);
    EXPECT_EQ(after.x, 30);
    EXPECT_EQ(after.y, 40);
}

TEST(WindowTimerTest, ATickThatStopsOrStartsTimersChangesTheNextTicksOnly)
{
    std::string log;
    std::unique_ptr<afx::WindowTimer> a, b, c, d;
    // a stops b and starts d in its first tick; c stops itself in its first tick.
    a = std::make_unique<afx::WindowTimer>(kElapse, [&] {
        log += 'a';
        if (b) {
            b.reset();
            d = std::make_unique<afx::WindowTimer>(kElapse, [&] { log += 'd'; });
        }
    });
    b = std::make_unique<afx::WindowTimer>(kElapse, [&] { log += 'b'; });
    c = std::make_unique<afx::WindowTimer>(kElapse, [&] {
        log += 'c';
        c.reset();
    });
    ASSERT_TRUE(WaitForTicks(log, 6));
    EXPECT_EQ(log.substr(0, 6), "acadad");
}

TEST(WindowTimerTest, TicksThatFallDueWhileTheTimersAreHeldAreDropped)
{
    std::string log;
    const afx::WindowTimer timer(kElapse, [&] { log += 't'; });
    {
        const afx::WindowTimerHold hold;
        QTest::qWait(10 * kElapse);
        EXPECT_EQ(log, "");
    }
    EXPECT_TRUE(WaitForTicks(log, 1));
}

}  // namespace
