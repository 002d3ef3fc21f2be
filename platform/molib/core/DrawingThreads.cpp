#include "molib/core/DrawingThreads.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace moLib {
namespace {

// Below this many items a part costs more to hand over than it saves.
constexpr std::size_t kItemsPerPart = 16'384;
// Enough parts that threads which wake up late still find work, few enough to hand out cheaply.
constexpr int kMostParts = 64;
// Beyond this the threads share the memory bus more than they gain.
constexpr int kMostThreads = 16;

// Threads that wait for tasks and run them, first come first served.
class HelperThreads {
public:
    // As many threads as the system lets it start, up to count.
    explicit HelperThreads(int count)
    {
        try {
            for (; m_count < count; ++m_count)
                std::thread([this] { Serve(); }).detach();
        }
        catch (const std::system_error&) {
            // Fewer helpers: the drawing thread takes the parts they leave.
        }
    }

    [[nodiscard]] int Count() const noexcept { return m_count; }

    void Post(std::function<void()> task)
    {
        {
            const std::lock_guard lock(m_lock);
            m_tasks.push_back(std::move(task));
        }
        m_wake.notify_one();
    }

private:
    [[noreturn]] void Serve()
    {
        for (;;) {
            std::function<void()> task;
            {
                std::unique_lock lock(m_lock);
                m_wake.wait(lock, [&] { return !m_tasks.empty(); });
                task = std::move(m_tasks.front());
                m_tasks.pop_front();
            }
            task();
        }
    }

    int m_count = 0;
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_tasks;
};

// The processors this process may run on.
int UsableProcessors()
{
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return CPU_COUNT(&set);
    return static_cast<int>(std::thread::hardware_concurrency());
}

// Made on first use and never destroyed: its threads wait for work until the process ends,
// and helpers torn down among the static objects at exit could still be running a task.
HelperThreads& Helpers()
{
    static auto* helpers = new HelperThreads(std::clamp(UsableProcessors(), 1, kMostThreads) - 1);
    return *helpers;
}

// Set on a thread while it runs a part: a part that splits its own work runs it alone.
thread_local bool t_inPart = false;

class PartScope {
public:
    PartScope() : m_outer(t_inPart) { t_inPart = true; }
    ~PartScope() { t_inPart = m_outer; }
    PartScope(const PartScope&) = delete;
    PartScope& operator=(const PartScope&) = delete;

private:
    bool m_outer;
};

// The parts of one call, taken one at a time by whichever thread is free. Shared with the
// helpers: a helper that wakes up after the last part was taken finds nothing left and never
// touches the work, which may be gone by then.
struct Region {
    Region(int count, const std::function<void(int)>& job) : parts(count), work(&job) {}

    void TakeParts()
    {
        const PartScope scope;
        for (int part = next++; part < parts; part = next++) {
            try {
                (*work)(part);
            }
            catch (...) {
                const std::lock_guard lock(errorLock);
                if (!error)
                    error = std::current_exception();
            }
            if (++done == parts)
                done.notify_all();
        }
    }

    const int parts;
    const std::function<void(int)>* const work;
    std::atomic<int> next = 0;
    std::atomic<int> done = 0;
    std::mutex errorLock;
    std::exception_ptr error;
};

}  // namespace

int DrawingPartsFor(std::size_t count)
{
    if (t_inPart || Helpers().Count() < 1)
        return 1;
    return static_cast<int>(std::clamp<std::size_t>(count / kItemsPerPart, 1, kMostParts));
}

int DrawingThreadCount()
{
    return t_inPart ? 1 : Helpers().Count() + 1;
}

void RunDrawingParts(int parts, const std::function<void(int part)>& work)
{
    if (parts <= 1 || t_inPart || Helpers().Count() < 1) {
        for (int part = 0; part < parts; ++part)
            work(part);
        return;
    }
    const auto region = std::make_shared<Region>(parts, work);
    for (int helper = std::min(parts - 1, Helpers().Count()); helper > 0; --helper)
        Helpers().Post([region] { region->TakeParts(); });
    region->TakeParts();
    for (int done = region->done; done < parts; done = region->done)
        region->done.wait(done);
    if (region->error)
        std::rethrow_exception(region->error);
}

void ForDrawingRanges(std::size_t count, int parts, const RangeWork& work)
{
    RunDrawingParts(parts, [&](int part) {
        const auto share = [&](int p) { return count * static_cast<std::size_t>(p) / static_cast<std::size_t>(parts); };
        work(share(part), share(part + 1), part);
    });
}

void ForDrawingRanges(std::size_t count, const RangeWork& work)
{
    ForDrawingRanges(count, DrawingPartsFor(count), work);
}

}  // namespace moLib
