#include "feedsource/log/LogBlockCutter.h"

#include "feedsource/log/LogLineLimit.h"

#include <algorithm>
#include <cstring>

LogBlockCutter::LogBlockCutter(Source source, size_t readBytes, std::string_view first, bool ended)
    : m_source(std::move(source)), m_readBytes(std::max<size_t>(readBytes, 1)),
      m_buffer(new char[std::max<size_t>(first.size(), 1)]), m_end(first.size()), m_ended(ended)
{
    std::copy(first.begin(), first.end(), m_buffer.get());
}

void LogBlockCutter::ReadMore()
{
    const size_t rest = m_end - m_start;
    // A long line is read in reads as long as what there is of it, so it is copied O(1) times.
    const size_t readBytes = std::max(m_readBytes, rest);
    std::shared_ptr<char[]> buffer(new char[rest + readBytes]);
    std::memcpy(buffer.get(), m_buffer.get() + m_start, rest);
    const long read = m_source(buffer.get() + rest, readBytes);
    if (read <= 0) {
        m_ended = true;
        m_failed = read < 0;
    }
    m_buffer = std::move(buffer);
    m_bufferOffset += m_start;
    m_start = 0;
    m_end = rest + static_cast<size_t>(std::max(read, 0L));
}

void LogBlockCutter::Cut(size_t size, LogBlock& block)
{
    block.bytes = std::shared_ptr<const char[]>(m_buffer, m_buffer.get() + m_start);
    block.size = size;
    block.offset = m_bufferOffset + m_start;
    block.overlong = false;
    m_start += size;
}

bool LogBlockCutter::Next(LogBlock& block)
{
    for (;;) {
        const std::string_view rest(m_buffer.get() + m_start, m_end - m_start);
        if (m_skipping) {
            const size_t lineBreak = rest.find('\n');
            m_start = lineBreak == std::string_view::npos ? m_end : m_start + lineBreak + 1;
            m_skipping = lineBreak == std::string_view::npos;
            if (m_skipping && m_ended)
                return false;
            if (m_skipping)
                ReadMore();
            continue;
        }
        if (!m_ended && rest.size() < m_readBytes) {
            ReadMore();
            continue;
        }
        if (rest.empty())
            return false;
        // Up to the last line break: the bytes left are the start of one line. Of a large buffer
        // (the first read may be one), blocks of about the read size.
        const size_t within = rest.size() < 2 * m_readBytes ? rest.size() : m_readBytes;
        size_t lineBreak = rest.rfind('\n', within - 1);
        if (lineBreak == std::string_view::npos)
            lineBreak = rest.find('\n', within);
        if (lineBreak != std::string_view::npos) {
            Cut(lineBreak + 1, block);
            return true;
        }
        if (rest.size() > LogLineLimit::kMaxLineBytes) {
            block = LogBlock{nullptr, 0, m_bufferOffset + m_start, true};
            m_start = m_end;
            m_skipping = true;
            return true;
        }
        if (m_ended) {
            Cut(rest.size(), block);  // the last line, without a line break
            return true;
        }
        ReadMore();  // the line goes on
    }
}
