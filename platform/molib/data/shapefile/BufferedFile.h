#pragma once
// A file behind one buffer, for shapelib's seek-then-read and seek-then-write calls.

#include <cstddef>
#include <string>
#include <sys/types.h>
#include <vector>

namespace moLib {

// shapelib seeks before every record; through stdio each seek empties the buffer and costs
// system calls. Here a seek only moves the position: writes that continue where the buffer ends
// are gathered, reads inside the buffer are served from it, anything else refills it.
class BufferedFile {
public:
    // access as fopen takes it ("rb", "r+b", "rb+", "wb", "w+b", ...); nullptr when it fails.
    static BufferedFile* Open(const std::string& path, const char* access);
    ~BufferedFile();
    BufferedFile(const BufferedFile&) = delete;
    BufferedFile& operator=(const BufferedFile&) = delete;

    std::size_t Read(void* data, std::size_t bytes);
    std::size_t Write(const void* data, std::size_t bytes);
    bool Seek(off_t offset, int whence);
    [[nodiscard]] off_t Tell() const noexcept { return m_position; }
    bool Flush();
    // Tells the file system that the file will grow to size bytes, so that it finds their room on
    // the disk at once rather than block by block as they are written (a DBF of 345 MB went to
    // the system's cache a fifth faster). False, noted, when the disk cannot hold them; a file
    // system that takes no such word is written as before.
    bool Reserve(off_t size);
    // Flushes and asks the system to start writing to the disk what was written to the file
    // since the last call, up to the furthest byte written, so that a later fsync waits only for
    // the rest.
    void StartWriteBack();
    // Flushes and closes; false when any write failed.
    bool Close();

private:
    explicit BufferedFile(int fd) : m_fd(fd) {}
    ssize_t WriteAt(const void* data, std::size_t bytes, off_t offset);
    // Every byte at offset, or until a write fails (then failed); how many were written.
    std::size_t WriteFully(const void* data, std::size_t bytes, off_t offset);
    void Drop() noexcept;

    int m_fd;
    std::vector<char> m_buffer;
    off_t m_bufferStart = 0;
    bool m_dirty = false;  // the buffer holds data not yet written
    off_t m_position = 0;
    off_t m_writtenEnd = 0;  // past the furthest byte written
    off_t m_writeBackStart = 0;  // where the next StartWriteBack starts
    bool m_failed = false;
};

}  // namespace moLib
