#include "molib/data/shapefile/FileDisposal.h"

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <sys/stat.h>
#include <thread>

namespace moLib {

namespace {

constexpr off_t kLargeFileBytes = 1 << 20;

class BackgroundDeleter {
public:
    BackgroundDeleter() : m_thread([this](std::stop_token stop) { Run(stop); }) {}
    ~BackgroundDeleter()
    {
        {
            // Under the lock: the thread cannot miss the wake between its check and its wait.
            const std::lock_guard lock(m_mutex);
            m_thread.request_stop();
        }
        m_wake.notify_all();
    }

    void Add(const std::string& path)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_paths.push_back(path);
        }
        m_wake.notify_all();
    }

private:
    // Deletes what is queued until asked to stop with nothing left.
    void Run(const std::stop_token& stop)
    {
        std::unique_lock lock(m_mutex);
        while (true) {
            m_wake.wait(lock, [&] { return stop.stop_requested() || !m_paths.empty(); });
            if (m_paths.empty())
                return;
            const std::string path = std::move(m_paths.front());
            m_paths.pop_front();
            lock.unlock();
            std::remove(path.c_str());
            lock.lock();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::string> m_paths;
    // Last: it starts when the rest is ready and is joined before the rest goes.
    std::jthread m_thread;
};

}  // namespace

void DisposeOfFile(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || status.st_size < kLargeFileBytes) {
        std::remove(path.c_str());
        return;
    }
    static BackgroundDeleter deleter;
    deleter.Add(path);
}

}  // namespace moLib
