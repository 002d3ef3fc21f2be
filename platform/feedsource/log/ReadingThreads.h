#pragma once
// Threads that run the tasks of one reading, first come, first served. The destructor drops the
// tasks not started yet, lets the running ones end and joins the threads. Without threads (none could be started) a task runs at
// once on the caller's thread.

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class ReadingThreads {
public:
    explicit ReadingThreads(unsigned count);
    ~ReadingThreads();
    ReadingThreads(const ReadingThreads&) = delete;
    ReadingThreads& operator=(const ReadingThreads&) = delete;

    size_t Count() const { return m_threads.size(); }

    // The task's result, once a thread has run it; an exception it throws is thrown by get().
    template <typename Task>
    auto Run(Task task) -> std::future<decltype(task())>
    {
        auto packaged = std::make_shared<std::packaged_task<decltype(task())()>>(std::move(task));
        auto result = packaged->get_future();
        Post([packaged] { (*packaged)(); }, false);
        return result;
    }

    // Runs work(i) once for each i in [0, count): on the calling thread, and on threads that come
    // free meanwhile, before the tasks given them. Returns when every call has ended; the first
    // exception one threw is thrown again then.
    void ForEach(size_t count, const std::function<void(size_t)>& work);

private:
    void Post(std::function<void()> task, bool first);
    void Serve();

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_tasks;
    bool m_ending = false;
    std::vector<std::thread> m_threads;
};
