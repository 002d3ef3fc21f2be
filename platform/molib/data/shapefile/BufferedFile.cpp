#include "molib/data/shapefile/BufferedFile.h"

#include "molib/data/shapefile/FileFailure.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace moLib {

namespace {

constexpr std::size_t kBufferBytes = 1 << 20;
// Writes at least this large go to the file as they are: gathering them would only copy them.
constexpr std::size_t kDirectWriteBytes = 1 << 18;
constexpr std::size_t kReadAhead = 64 * 1024;

}  // namespace

BufferedFile* BufferedFile::Open(const std::string& path, const char* access)
{
    const std::string mode = access ? access : "rb";
    int flags = O_RDONLY;
    if (mode.find('w') != std::string::npos)
        flags = O_RDWR | O_CREAT | O_TRUNC;
    else if (mode.find('+') != std::string::npos)
        flags = O_RDWR;
    if ((flags & O_CREAT) != 0 && SimulatedCreateFailure() != 0) {
        NoteFileFailure(SimulatedCreateFailure());
        return nullptr;
    }
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0) {
        NoteFileFailure(errno);
        return nullptr;
    }
    return new BufferedFile(fd);
}

// pwrite, or the simulated failure of a test; a failure is noted with its error number.
ssize_t BufferedFile::WriteAt(const void* data, std::size_t bytes, off_t offset)
{
    if (SimulatedWriteFailure() != 0) {
        NoteFileFailure(SimulatedWriteFailure());
        return -1;
    }
    const ssize_t n = ::pwrite(m_fd, data, bytes, offset);
    if (n < 0)
        NoteFileFailure(errno);
    return n;
}

BufferedFile::~BufferedFile()
{
    Close();
}

void BufferedFile::Drop() noexcept
{
    m_buffer.clear();
    m_dirty = false;
}

std::size_t BufferedFile::WriteFully(const void* data, std::size_t bytes, off_t offset)
{
    // A write cut short (a full disk, a size limit) goes on: the next one fails with the reason.
    std::size_t done = 0;
    while (done < bytes) {
        const ssize_t n =
            WriteAt(static_cast<const char*>(data) + done, bytes - done, offset + static_cast<off_t>(done));
        if (n <= 0) {
            m_failed = true;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    m_writtenEnd = std::max(m_writtenEnd, offset + static_cast<off_t>(done));
    return done;
}

bool BufferedFile::Flush()
{
    if (m_dirty)
        WriteFully(m_buffer.data(), m_buffer.size(), m_bufferStart);
    Drop();
    return !m_failed;
}

bool BufferedFile::Reserve(off_t size)
{
    if (SimulatedWriteFailure() != 0) {
        NoteFileFailure(SimulatedWriteFailure());
        m_failed = true;
        return false;
    }
    // The file keeps its size until it is written; a caller that fails to fill the room removes it.
    if (::fallocate(m_fd, FALLOC_FL_KEEP_SIZE, 0, size) == 0 || errno == EOPNOTSUPP || errno == ENOSYS ||
        errno == EINTR)
        return true;
    NoteFileFailure(errno);
    m_failed = true;
    return false;
}

void BufferedFile::StartWriteBack()
{
    Flush();
    // Only what was written since the last call: the rest is on its way already.
    if (m_writtenEnd > m_writeBackStart)
        ::sync_file_range(m_fd, m_writeBackStart, m_writtenEnd - m_writeBackStart, SYNC_FILE_RANGE_WRITE);
    m_writeBackStart = m_writtenEnd;
}

std::size_t BufferedFile::Write(const void* data, std::size_t bytes)
{
    // shapelib writes nothing (and may pass no data) for an empty part.
    if (bytes == 0)
        return 0;
    // Writes that start inside the gathered bytes or right after them stay in the buffer (the
    // DBF writer puts an end-of-file byte after each record and overwrites it with the next).
    const off_t bufferEnd = m_bufferStart + static_cast<off_t>(m_buffer.size());
    const bool continues = m_dirty && m_position >= m_bufferStart && m_position <= bufferEnd;
    const auto offset = static_cast<std::size_t>(m_position - m_bufferStart);
    if (!continues || offset + bytes > kBufferBytes) {
        Flush();
        m_bufferStart = m_position;
    }
    if (bytes >= kDirectWriteBytes) {
        // What is gathered goes first: it may lie under the new bytes.
        Flush();
        const std::size_t written = WriteFully(data, bytes, m_position);
        m_position += static_cast<off_t>(written);
        return written;
    }
    if (m_buffer.capacity() < kBufferBytes)
        m_buffer.reserve(kBufferBytes);
    const auto at = static_cast<std::size_t>(m_position - m_bufferStart);
    if (m_buffer.size() < at + bytes)
        m_buffer.resize(at + bytes);
    std::memcpy(m_buffer.data() + at, data, bytes);
    m_dirty = true;
    m_position += static_cast<off_t>(bytes);
    return bytes;
}

std::size_t BufferedFile::Read(void* data, std::size_t bytes)
{
    if (m_dirty)
        Flush();
    const off_t bufferEnd = m_bufferStart + static_cast<off_t>(m_buffer.size());
    if (m_position < m_bufferStart || m_position + static_cast<off_t>(bytes) > bufferEnd) {
        if (bytes > kReadAhead) {
            const ssize_t n = ::pread(m_fd, data, bytes, m_position);
            m_position += n > 0 ? n : 0;
            return n > 0 ? static_cast<std::size_t>(n) : 0;
        }
        m_buffer.resize(kReadAhead);
        const ssize_t n = ::pread(m_fd, m_buffer.data(), kReadAhead, m_position);
        m_buffer.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
        m_bufferStart = m_position;
    }
    const auto offset = static_cast<std::size_t>(m_position - m_bufferStart);
    const std::size_t available = std::min(bytes, m_buffer.size() - offset);
    std::memcpy(data, m_buffer.data() + offset, available);
    m_position += static_cast<off_t>(available);
    return available;
}

bool BufferedFile::Seek(off_t offset, int whence)
{
    off_t base = 0;
    if (whence == SEEK_CUR) {
        base = m_position;
    }
    else if (whence == SEEK_END) {
        struct stat info {};
        if (fstat(m_fd, &info) != 0)
            return false;
        base = std::max<off_t>(info.st_size, m_dirty ? m_bufferStart + static_cast<off_t>(m_buffer.size()) : 0);
    }
    if (base + offset < 0)
        return false;
    m_position = base + offset;
    return true;
}

bool BufferedFile::Close()
{
    if (m_fd < 0)
        return !m_failed;
    Flush();
    if (::close(m_fd) != 0) {
        NoteFileFailure(errno);
        m_failed = true;
    }
    m_fd = -1;
    return !m_failed;
}

}  // namespace moLib
