// A set's write in the background starts once the windows are drawn, and whoever needs the files
// meanwhile starts it at once instead of waiting for a write that has not begun.

#include "molib/data/shapefile/BackgroundSetWrite.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace moLib;

namespace {

// What happened, in order, from any thread.
class Happenings {
public:
    void Add(const std::string& what)
    {
        const std::lock_guard lock(m_mutex);
        m_list.push_back(what);
    }
    std::vector<std::string> List()
    {
        const std::lock_guard lock(m_mutex);
        return m_list;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_list;
};

class PaintedWidget : public QWidget {
public:
    explicit PaintedWidget(Happenings& happenings) : m_happenings(happenings) {}

protected:
    // A drawing that takes a while: a write started meanwhile would end first.
    void paintEvent(QPaintEvent*) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        m_happenings.Add("painted");
    }

private:
    Happenings& m_happenings;
};

std::function<SetWriteOutcome()> Writing(Happenings& happenings, const std::string& what)
{
    return [&happenings, what] {
        happenings.Add(what);
        return SetWriteOutcome{what + " failed", 28};
    };
}

}  // namespace

TEST(BackgroundSetWriteTest, TheWriteStartsBehindTheRepaintTheLoadAskedFor)
{
    Happenings happenings;
    PaintedWidget widget(happenings);
    widget.resize(64, 64);
    widget.show();
    QCoreApplication::processEvents();
    const std::size_t shown = happenings.List().size();
    widget.update();
    BackgroundSetWrite write("/tmp/geopane-later/a", Writing(happenings, "written"));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(happenings.List().size(), shown);  // nothing before the event loop runs
    EXPECT_FALSE(write.HasEnded());
    QElapsedTimer waited;
    waited.start();
    while (!write.HasEnded() && waited.elapsed() < 10000)
        QCoreApplication::processEvents();
    ASSERT_TRUE(write.HasEnded());
    const std::vector<std::string> all = happenings.List();
    const std::vector<std::string> later(all.begin() + static_cast<std::ptrdiff_t>(shown), all.end());
    EXPECT_EQ(later, (std::vector<std::string>{"painted", "written"}));
    EXPECT_EQ(write.Wait().error, "written failed");
}

// Without an event loop running, every kind of wait starts the write and gets its outcome; a
// write nobody waited for is still made when it goes.
TEST(BackgroundSetWriteTest, AWaitForAWriteNotStartedYetStartsIt)
{
    Happenings happenings;
    {
        BackgroundSetWrite write("/tmp/geopane-later/b", Writing(happenings, "b"));
        const SetWriteOutcome outcome = write.Wait();
        EXPECT_EQ(outcome.error, "b failed");
        EXPECT_EQ(outcome.errorNumber, 28);
    }
    {
        BackgroundSetWrite write("/tmp/geopane-later/c", Writing(happenings, "c"));
        WaitForSetWrites("/tmp/geopane-later/./c");
        EXPECT_TRUE(write.HasEnded());
    }
    {
        BackgroundSetWrite write("/tmp/geopane-later/d", Writing(happenings, "d"));
        BackgroundSetWrite other("/tmp/geopane-later/e", Writing(happenings, "e"));
        WaitForAllSetWrites();
        EXPECT_TRUE(write.HasEnded());
        EXPECT_TRUE(other.HasEnded());
    }
    { BackgroundSetWrite write("/tmp/geopane-later/f", Writing(happenings, "f")); }
    EXPECT_EQ(happenings.List().size(), 5u);
    // The queued starts of writes that have gone find nothing to start.
    QCoreApplication::processEvents();
    EXPECT_EQ(happenings.List().size(), 5u);
}
