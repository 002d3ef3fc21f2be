#pragma once
// A regular file opened for reading. Anything else (a FIFO, a device, a folder) is refused
// before it is opened, and checked again once open, so a swap in between cannot block.

#include <cstddef>
#include <memory>
#include <string>

class RegularFile
{
public:
    static constexpr const char* kNotRegular = "不是普通文件";
    static constexpr const char* kCannotOpen = "无法打开文件";

    // Null with the reason when the path is not a regular file or cannot be opened.
    static std::unique_ptr<RegularFile> Open(const std::string& path, std::string& error);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // Bytes read into buffer: 0 at the end of the file, -1 on a read error.
    long Read(char* buffer, size_t size);
    // When it was opened.
    size_t Size() const { return m_size; }

private:
    RegularFile(int fd, size_t size) : m_fd(fd), m_size(size) {}

    int m_fd;
    size_t m_size;
};
