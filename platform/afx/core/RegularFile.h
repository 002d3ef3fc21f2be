#pragma once
// A regular file opened for reading. Anything else (a FIFO, a device, a folder) is refused
// before it is opened (FileKind.h), and checked again once open, so a swap in between cannot
// block.

#include <cstddef>
#include <memory>
#include <string>

class RegularFile {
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
    // Appends the rest of the file to text, or as much of it as makes text maxBytes long; false
    // on a read error.
    bool ReadAll(std::string& text, std::size_t maxBytes = std::string::npos);
    // The open descriptor, for readers that map the file; it stays this object's.
    [[nodiscard]] int Descriptor() const { return m_fd; }

private:
    RegularFile(int fd, size_t size) : m_fd(fd), m_size(size) {}

    int m_fd;
    size_t m_size;
};
