#include "molib/data/shapefile/BackgroundSetWrite.h"

#include "afx/core/UiThread.h"

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

namespace moLib {

namespace {

// The stems being written in the background, with how many writes each.
struct Running {
    std::mutex mutex;
    std::condition_variable ended;
    std::map<std::string, int> writes;
};

Running& RunningWrites()
{
    static Running running;
    return running;
}

// Set on the threads of the writes: a write is the only one of its set, and waits for none.
thread_local bool t_writing = false;

// Touched on the user-interface thread only.
std::vector<SetWriteWatch*>& Watches()
{
    static std::vector<SetWriteWatch*> watches;
    return watches;
}

// One key for one set however its path was put together ("Map//a", "Map/./a").
std::string KeyOf(const std::string& stem)
{
    return std::filesystem::path(stem).lexically_normal().string();
}

void Begin(const std::string& key)
{
    Running& running = RunningWrites();
    const std::lock_guard lock(running.mutex);
    ++running.writes[key];
}

void End(const std::string& key)
{
    Running& running = RunningWrites();
    {
        const std::lock_guard lock(running.mutex);
        if (--running.writes[key] == 0)
            running.writes.erase(key);
    }
    running.ended.notify_all();
}

void TellWatches()
{
    afx::RunOnUiThread(
        [] {
            if (!afx::IsUiThread())
                return;  // no application: nobody watches
            // A watch may go while another is told.
            const std::vector<SetWriteWatch*> watches = Watches();
            for (SetWriteWatch* watch : watches) {
                if (std::ranges::find(Watches(), watch) != Watches().end())
                    watch->Tell();
            }
        },
        false);
}

}  // namespace

BackgroundSetWrite::BackgroundSetWrite(std::string stem, std::function<SetWriteOutcome()> write)
{
    // Marked before the thread starts: a wait right after this finds the write.
    stem = KeyOf(stem);
    Begin(stem);
    std::promise<SetWriteOutcome> promise;
    m_outcome = promise.get_future();
    m_thread = std::thread([stem = std::move(stem), write = std::move(write), promise = std::move(promise)]() mutable {
        // The outcome is there before anyone hears of the end.
        t_writing = true;
        promise.set_value(write());
        End(stem);
        TellWatches();
    });
}

BackgroundSetWrite::~BackgroundSetWrite()
{
    if (m_thread.joinable())
        m_thread.join();
}

bool BackgroundSetWrite::HasEnded() const
{
    return !m_outcome.valid() || m_outcome.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

SetWriteOutcome BackgroundSetWrite::Wait()
{
    SetWriteOutcome outcome = m_outcome.valid() ? m_outcome.get() : SetWriteOutcome();
    if (m_thread.joinable())
        m_thread.join();
    return outcome;
}

void WaitForSetWrites(const std::string& stem)
{
    if (t_writing)
        return;
    Running& running = RunningWrites();
    std::unique_lock lock(running.mutex);
    running.ended.wait(lock, [&, key = KeyOf(stem)] { return !running.writes.contains(key); });
}

void WaitForAllSetWrites()
{
    if (t_writing)
        return;
    Running& running = RunningWrites();
    std::unique_lock lock(running.mutex);
    running.ended.wait(lock, [&] { return running.writes.empty(); });
}

SetWriteWatch::SetWriteWatch(std::function<void()> ended) : m_ended(std::move(ended))
{
    Watches().push_back(this);
}

SetWriteWatch::~SetWriteWatch()
{
    std::erase(Watches(), this);
}

}  // namespace moLib
