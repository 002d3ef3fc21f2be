/*
 * Opens a path only if it is a regular file, then reads it through a descriptor that the object
 * closes when destroyed. Read makes a single successful read call, and ReadAll repeats it; both
 * advance the same file position.
 */
#include "afx/core/RegularFile.h"

#include "afx/core/FileKind.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::unique_ptr<RegularFile> RegularFile::Open(const std::string& path, std::string& error)
{
    switch (afx::FileKindOf(path)) {
    case afx::FileKind::Regular: break;
    case afx::FileKind::Missing:
    case afx::FileKind::Inaccessible: error = kCannotOpen; return nullptr;
    default: error = kNotRegular; return nullptr;
    }
    // Non-blocking, so a FIFO put in the file's place after the check opens at once instead of
    // waiting for a writer; fstat then refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = kCannotOpen;
        return nullptr;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = kNotRegular;
        return nullptr;
    }
    // From here the object owns the descriptor; the error paths above had to close it themselves.
    std::unique_ptr<RegularFile> file(new RegularFile(fd, static_cast<size_t>(info.st_size)));
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return file;
}

RegularFile::~RegularFile()
{
    ::close(m_fd);
}

long RegularFile::Read(char* buffer, size_t size)
{
    for (;;) {
        const ssize_t read = ::read(m_fd, buffer, size);
        // A read interrupted by a signal is tried again; other errors return -1.
        if (read >= 0 || errno != EINTR)
            return static_cast<long>(read);
    }
}

bool RegularFile::ReadAll(std::string& text, std::size_t maxBytes)
{
    char chunk[1 << 16];
    // The limit counts what text already holds: with 10 bytes present and maxBytes 16, at most 6
    // are read.
    while (text.size() < maxBytes) {
        const long read = Read(chunk, std::min(sizeof chunk, maxBytes - text.size()));
        // After an error, text keeps the bytes appended so far.
        if (read <= 0)
            return read == 0;
        text.append(chunk, static_cast<std::size_t>(read));
    }
    return true;
}
