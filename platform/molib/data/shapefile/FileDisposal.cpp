#include "molib/data/shapefile/FileDisposal.h"

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace moLib {

namespace {

constexpr off_t kLargeFileBytes = 1 << 20;

bool IsLarge(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && status.st_size >= kLargeFileBytes;
}

void DropPages(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

// What is done to a file on the background thread.
struct FileTask {
    std::string path;
    bool drop;  // its cached pages dropped; else the file deleted
};

class BackgroundFileTasks {
public:
    BackgroundFileTasks() : m_thread([this](std::stop_token stop) { Run(stop); }) {}
    ~BackgroundFileTasks()
    {
        {
            // Under the lock: the thread cannot miss the wake between its check and its wait.
            const std::lock_guard lock(m_mutex);
            m_thread.request_stop();
        }
        m_wake.notify_all();
    }

    void Add(FileTask task)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_tasks.push_back(std::move(task));
        }
        m_wake.notify_all();
    }

private:
    // Does what is queued, in order, until asked to stop with nothing left.
    void Run(const std::stop_token& stop)
    {
        std::unique_lock lock(m_mutex);
        while (true) {
            m_wake.wait(lock, [&] { return stop.stop_requested() || !m_tasks.empty(); });
            if (m_tasks.empty())
                return;
            const FileTask task = std::move(m_tasks.front());
            m_tasks.pop_front();
            lock.unlock();
            if (task.drop)
                DropPages(task.path);
            else
                std::remove(task.path.c_str());
            lock.lock();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<FileTask> m_tasks;
    // Last: it starts when the rest is ready and is joined before the rest goes.
    std::jthread m_thread;
};

BackgroundFileTasks& Tasks()
{
    static BackgroundFileTasks tasks;
    return tasks;
}

}  // namespace

void DisposeOfFile(const std::string& path)
{
    if (!IsLarge(path)) {
        std::remove(path.c_str());
        return;
    }
    Tasks().Add({path, false});
}

void DropCachedPages(const std::string& path)
{
    if (IsLarge(path))
        Tasks().Add({path, true});
}

}  // namespace moLib
