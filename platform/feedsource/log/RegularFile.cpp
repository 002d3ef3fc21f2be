#include "feedsource/log/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::unique_ptr<RegularFile> RegularFile::Open(const std::string& path, std::string& error)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        error = kCannotOpen;
        return nullptr;
    }
    if (!S_ISREG(info.st_mode)) {
        error = kNotRegular;
        return nullptr;
    }
    // Non-blocking, so a FIFO put in the file's place after the check opens at once instead of
    // waiting for a writer; fstat then refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = kCannotOpen;
        return nullptr;
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = kNotRegular;
        return nullptr;
    }
    std::unique_ptr<RegularFile> file(new RegularFile(fd, static_cast<size_t>(info.st_size)));
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return file;
}

RegularFile::~RegularFile() { ::close(m_fd); }

long RegularFile::Read(char* buffer, size_t size)
{
    for (;;) {
        const ssize_t read = ::read(m_fd, buffer, size);
        if (read >= 0 || errno != EINTR)
            return static_cast<long>(read);
    }
}
