#pragma once
// A lock on a file as another run takes it: an flock through a descriptor of its own (it holds
// against every other descriptor, also of this process), released when the object goes. Held()
// says whether it got the lock, so a test can also ask whether someone else holds it.

#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

class HeldFileLock {
public:
    explicit HeldFileLock(const std::string& path)
        : m_fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)),
          m_held(m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0)
    {}
    ~HeldFileLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    HeldFileLock(const HeldFileLock&) = delete;
    HeldFileLock& operator=(const HeldFileLock&) = delete;

    [[nodiscard]] bool Held() const { return m_held; }

private:
    int m_fd;
    bool m_held;
};
