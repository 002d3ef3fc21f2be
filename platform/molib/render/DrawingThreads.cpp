#include "molib/render/DrawingThreads.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <mutex>

namespace moLib {
namespace {

// Below this many items a part costs more to hand over than it saves.
constexpr std::size_t kItemsPerPart = 16'384;
// Enough parts that threads which wake up late still find work, few enough to hand out cheaply.
constexpr int kMostParts = 64;
// Beyond this the threads share the memory bus more than they gain.
constexpr int kMostThreads = 16;

// Never destroyed: its idle threads end by themselves, and a pool torn down among the static
// objects at exit could wait for threads the runtime has already stopped.
QThreadPool& Pool()
{
    static auto* pool = [] {
        auto* threads = new QThreadPool;
        threads->setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 1, kMostThreads) - 1);
        return threads;
    }();
    return *pool;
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

} // namespace

int DrawingPartsFor(std::size_t count)
{
    if (t_inPart || Pool().maxThreadCount() < 1)
        return 1;
    return static_cast<int>(std::clamp<std::size_t>(count / kItemsPerPart, 1, kMostParts));
}

void RunDrawingParts(int parts, const std::function<void(int part)>& work)
{
    if (parts <= 1 || t_inPart || Pool().maxThreadCount() < 1) {
        for (int part = 0; part < parts; ++part)
            work(part);
        return;
    }
    const auto region = std::make_shared<Region>(parts, work);
    for (int helper = std::min(parts - 1, Pool().maxThreadCount()); helper > 0; --helper)
        Pool().start([region] { region->TakeParts(); });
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

} // namespace moLib
