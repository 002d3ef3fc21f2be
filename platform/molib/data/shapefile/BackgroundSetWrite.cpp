#include "molib/data/shapefile/BackgroundSetWrite.h"

#include "afx/core/UiThread.h"

#include <algorithm>
#include <malloc.h>
#include <condition_variable>
#include <filesystem>
#include <iterator>
#include <map>
#include <mutex>
#include <vector>

namespace moLib {

namespace {

// The stems being written in the background, with how many writes each, and the writes whose
// thread has not started yet.
struct Running {
    std::mutex mutex;
    std::condition_variable ended;
    std::map<std::string, int> writes;
    std::vector<std::shared_ptr<BackgroundSetWrite::Run>> unstarted;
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

void Begin(const std::string& key, std::shared_ptr<BackgroundSetWrite::Run> run)
{
    Running& running = RunningWrites();
    const std::lock_guard lock(running.mutex);
    ++running.writes[key];
    running.unstarted.push_back(std::move(run));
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

struct BackgroundSetWrite::Run {
    std::string key;
    std::function<SetWriteOutcome()> write;
    std::promise<SetWriteOutcome> promise;
    std::once_flag started;
    std::thread thread;

    // Once only, from whichever thread comes first.
    void Start()
    {
        std::call_once(started, [this] {
            {
                Running& running = RunningWrites();
                const std::lock_guard lock(running.mutex);
                std::erase_if(running.unstarted, [this](const auto& run) { return run.get() == this; });
            }
            thread = std::thread([this] {
                // What the drawing threads freed goes back to the system before the write takes
                // its buffers, so that the two do not add up in the process's memory; here, not
                // on the thread that starts the write, which may be the user-interface thread.
                malloc_trim(0);
                // The outcome is there before anyone hears of the end.
                t_writing = true;
                promise.set_value(write());
                write = nullptr;  // what it held goes with the write
                End(key);
                TellWatches();
            });
        });
    }
};

namespace {

// Starts the writes not started yet whose key is accepted.
template <class Accept>
void StartWrites(Accept accept)
{
    std::vector<std::shared_ptr<BackgroundSetWrite::Run>> starting;
    {
        Running& running = RunningWrites();
        const std::lock_guard lock(running.mutex);
        std::ranges::copy_if(running.unstarted, std::back_inserter(starting),
                             [&](const auto& run) { return accept(run->key); });
    }
    for (const auto& run : starting)
        run->Start();
}

}  // namespace

BackgroundSetWrite::BackgroundSetWrite(std::string stem, std::function<SetWriteOutcome()> write)
    : m_run(std::make_shared<Run>())
{
    m_run->key = KeyOf(stem);
    m_run->write = std::move(write);
    m_outcome = m_run->promise.get_future();
    // Marked before anything else: a wait right after this finds the write and starts it.
    Begin(m_run->key, m_run);
    afx::RunOnUiThreadAfterRepaints([run = std::weak_ptr(m_run)] {
        if (const std::shared_ptr<Run> write = run.lock())
            write->Start();
    });
}

BackgroundSetWrite::~BackgroundSetWrite()
{
    m_run->Start();
    if (m_run->thread.joinable())
        m_run->thread.join();
}

bool BackgroundSetWrite::HasEnded() const
{
    return !m_outcome.valid() || m_outcome.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

SetWriteOutcome BackgroundSetWrite::Wait()
{
    m_run->Start();
    SetWriteOutcome outcome = m_outcome.valid() ? m_outcome.get() : SetWriteOutcome();
    if (m_run->thread.joinable())
        m_run->thread.join();
    return outcome;
}

void WaitForSetWrites(const std::string& stem)
{
    if (t_writing)
        return;
    const std::string key = KeyOf(stem);
    StartWrites([&](const std::string& written) { return written == key; });
    Running& running = RunningWrites();
    std::unique_lock lock(running.mutex);
    running.ended.wait(lock, [&] { return !running.writes.contains(key); });
}

void WaitForAllSetWrites()
{
    if (t_writing)
        return;
    StartWrites([](const std::string&) { return true; });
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
