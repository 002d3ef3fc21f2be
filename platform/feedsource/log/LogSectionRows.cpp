#include "feedsource/log/LogSectionRows.h"

#include "feedsource/log/LogLineLimit.h"

#include <algorithm>

namespace {
// Rows of parts gathered at once: few enough that parts read and not gathered hold little
// memory, enough that the threads gathering them have work to share.
constexpr size_t kGatheredRows = 1 << 14;
}  // namespace

LogSectionRows::LogSectionRows(LogRowReader reader, LogStreamData& into, LogProblemList& problems, int headerLine,
                               long lastMessageId, ReadingThreads* threads)
    : m_reader(std::move(reader)), m_into(into), m_problems(problems), m_headerLine(headerLine), m_threads(threads)
{
    m_counts.assumedLastId = m_counts.lastMessageId = lastMessageId;
}

bool LogSectionRows::FeedLine(std::string_view rawLine)
{
    const std::string_view line = WithoutCarriageReturn(rawLine);
    if (line.starts_with('#'))
        return false;
    ++m_counts.lines;
    if (TrimmedField(line).empty())
        return true;
    ++m_counts.dataLines;
    GatherParts();
    long checkedId = -1;
    const bool stored = m_reader.Read(line, m_into, m_counts.lastMessageId, checkedId, m_problem);
    if (!m_counts.stored && checkedId >= 0)
        m_counts.lowestFirstId = std::min(m_counts.lowestFirstId, checkedId);
    if (stored)
        m_counts.stored = true;
    else
        m_problems.Report(LastLine(), std::move(m_problem));
    return true;
}

void LogSectionRows::FeedOverlongLine()
{
    ++m_counts.lines;
    ++m_counts.dataLines;
    m_problems.Report(LastLine(), "行长超过 " + LogLineLimit::Text() + "，已跳过");
}

LogRowPart LogSectionRows::NewPart() const
{
    return LogRowPart(m_reader, m_into.WithSameColumns());
}

bool LogSectionRows::Joins(const LogRowPart& part) const
{
    const LogRowCounts& counts = part.m_counts;
    return counts.assumedLastId == m_counts.lastMessageId || !m_reader.ChecksMessageIds() ||
           counts.lowestFirstId > m_counts.lastMessageId;
}

void LogSectionRows::Join(LogRowPart&& part, size_t bytesAfter)
{
    const LogRowCounts& counts = part.m_counts;
    // The first part tells how many rows the text after it holds: the stream's columns get room
    // for them at once, rather than being copied as they grow.
    if (!m_roomMade && bytesAfter > 0 && part.m_bytesRead > 0 && part.m_rows->RowCount() > 0) {
        const double scale = 1.05 * (1.0 + static_cast<double>(bytesAfter) / static_cast<double>(part.m_bytesRead));
        m_into.Reserve(m_partRows + static_cast<size_t>(static_cast<double>(part.m_rows->RowCount()) * scale),
                       part.m_rows.get());
        m_roomMade = true;
    }
    // Numbers given for want of a MessageID count on from the section's last.
    const long idOffset = m_reader.ChecksMessageIds() ? 0 : m_counts.lastMessageId - counts.assumedLastId;
    if (idOffset != 0)
        part.m_rows->OffsetMessageIds(idOffset, m_reader.GeneratedIdColumn());
    m_partRows += part.m_rows->RowCount();
    m_parts.push_back(std::move(part.m_rows));
    m_problems.Absorb(std::move(part.m_problems), LastLine());
    m_counts.lines += counts.lines;
    m_counts.dataLines += counts.dataLines;
    if (counts.stored) {
        m_counts.lastMessageId = counts.lastMessageId + idOffset;
        m_counts.stored = true;
    }
    if (m_partRows >= kGatheredRows)
        GatherParts();
}

void LogSectionRows::GatherParts()
{
    if (!m_parts.empty())
        m_into.AppendRows(std::move(m_parts), m_threads);
    m_parts.clear();
    m_partRows = 0;
}

void LogRowPart::Read(std::string_view text, long lastMessageId)
{
    // A row a line at most: the columns are allocated once.
    m_rows->Reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    LogSectionRows section(std::move(m_reader), *m_rows, m_problems, 0, lastMessageId);
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        if (line.size() > LogLineLimit::kMaxLineBytes)
            section.FeedOverlongLine();
        else if (!section.FeedLine(line))
            break;
        at = std::min(end + 1, text.size());
    }
    m_bytesRead = at;
    m_counts = section.Counts();
}
