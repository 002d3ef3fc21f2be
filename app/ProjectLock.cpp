#include "ProjectLock.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string LockFileOf(const CString& folder)
{
    return folder.str() + "/" + ProjectLock::kFileName;
}

// The process the lock file names; 0 when it names none.
long HolderOf(int fd)
{
    char text[32] = {};
    const ssize_t read = ::pread(fd, text, sizeof text - 1, 0);
    return read > 0 ? std::strtol(text, nullptr, 10) : 0;
}

}  // namespace

ProjectLock::ProjectLock(const CString& folder)
{
    // Not inherited: a program the run starts must not keep the project locked after it. Another
    // user's lock file is locked for reading (a lock does not need to write).
    const std::string path = LockFileOf(folder);
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            const long holder = HolderOf(fd);
            CString process;
            if (holder > 0)
                process.Format("（进程 %ld）", holder);
            m_refusal.Format(
                "项目 %s 已被另一个程序%s打开，两处同时保存会互相覆盖，所以没有打开；请等那里关闭项目后再试",
                folder.GetString(), process.GetString());
        }
        ::close(fd);
        return;
    }
    struct stat file {};
    ::fstat(fd, &file);
    m_fd = fd;
    m_device = file.st_dev;
    m_inode = file.st_ino;
    // For the message of a run that is refused; nothing else reads it.
    const std::string pid = std::to_string(::getpid()) + "\n";
    [[maybe_unused]] const bool named =
        ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
}

ProjectLock::~ProjectLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool ProjectLock::Locks(const CString& folder) const
{
    struct stat file {};
    return m_fd >= 0 && ::stat(LockFileOf(folder).c_str(), &file) == 0 && file.st_dev == m_device &&
           file.st_ino == m_inode;
}
