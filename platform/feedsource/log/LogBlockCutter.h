#pragma once
// Cuts a log's bytes, taken from a source read after read, into blocks of whole lines of about
// the read size each, so that the blocks can be read apart. A line that grows longer than a
// log's line may be before its line break is cut out as an overlong block, without its text,
// and the bytes up to its line break are dropped: memory stays bounded whatever the source holds.

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

struct LogBlock {
    std::shared_ptr<const char[]> bytes;
    size_t size = 0;
    size_t offset = 0;  // of its first byte in the source, the first bytes given counted from 0
    bool overlong = false;  // a line passed over: no text

    std::string_view Text() const { return {bytes.get(), size}; }
};

class LogBlockCutter {
public:
    // Reads into buffer at most size bytes: how many it read, 0 at the end, -1 on an error.
    using Source = std::function<long(char* buffer, size_t size)>;

    // first: bytes already taken from the source (all of them when ended).
    LogBlockCutter(Source source, size_t readBytes, std::string_view first, bool ended);

    // The next block; false at the end of the source.
    bool Next(LogBlock& block);
    // The source answered an error: the blocks end where it did.
    bool ReadFailed() const { return m_failed; }

private:
    // Moves the bytes not cut yet to a new buffer with room for a read after them, and reads.
    void ReadMore();
    // Hands out the bytes from m_start up to and including the line break at `end`.
    void Cut(size_t end, LogBlock& block);

    Source m_source;
    size_t m_readBytes;
    std::shared_ptr<char[]> m_buffer;
    size_t m_bufferOffset = 0;  // of its first byte in the source
    size_t m_start = 0;  // of the bytes not cut yet
    size_t m_end = 0;  // of the bytes read
    bool m_ended = false;
    bool m_failed = false;
    bool m_skipping = false;  // inside an overlong line, until its line break
};
