#include "feedsource/log/ReadingThreads.h"

#include <system_error>

ReadingThreads::ReadingThreads(unsigned count)
{
    try {
        while (m_threads.size() < count)
            m_threads.emplace_back([this] { Serve(); });
    } catch (const std::system_error&) {
        // Fewer threads: those started take the tasks.
    }
}

ReadingThreads::~ReadingThreads()
{
    {
        const std::lock_guard lock(m_lock);
        m_ending = true;
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

void ReadingThreads::Post(std::function<void()> task)
{
    if (m_threads.empty()) {
        task();
        return;
    }
    {
        const std::lock_guard lock(m_lock);
        m_tasks.push_back(std::move(task));
    }
    m_wake.notify_one();
}

void ReadingThreads::Serve()
{
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(m_lock);
            m_wake.wait(lock, [this] { return m_ending || !m_tasks.empty(); });
            if (m_ending)
                return;
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        task();
    }
}
