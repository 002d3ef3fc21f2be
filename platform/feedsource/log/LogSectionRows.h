#pragma once
// The lines after a section's header, read into the section's stream: counted, blank lines passed
// over, bad rows reported with their line and skipped, good rows stored; a key line ends them.
//
// A part of the lines can be read apart (LogRowPart, on another thread) and joined in order
// afterwards: the section then reads as if it had read the part's lines itself. The rows of
// joined parts reach the stream when the section gathers them (GatherParts), a few parts at a
// time, on the threads given. A part is read
// before the MessageID its lines follow is known; Joins says whether its reading holds for the
// section's last MessageID, which it does unless a MessageID at the part's start does not
// increase on the section's last one (the part is read again then, knowing it).

#include "feedsource/log/LogProblemList.h"
#include "feedsource/log/LogRowReader.h"

#include <climits>
#include <memory>
#include <string_view>

struct LogRowCounts {
    int lines = 0;  // lines read, blank ones among them
    int dataLines = 0;  // lines read as rows, kept or skipped
    long assumedLastId = -1;  // the MessageID taken to come before the lines
    long lastMessageId = -1;
    bool stored = false;
    // The lowest MessageID compared with the previous one up to the first row stored.
    long lowestFirstId = LONG_MAX;
};

// Lines of a section read apart from it: made by the section (NewPart), read anywhere, joined by it.
class LogRowPart {
public:
    LogRowPart(LogRowReader reader, std::unique_ptr<LogStreamData> rows)
        : m_reader(std::move(reader)), m_rows(std::move(rows))
    {}

    // Reads the lines of text, each ended by a line break but the last, up to a key line, taking
    // lastMessageId to be the MessageID before them. Once only.
    void Read(std::string_view text, long lastMessageId);
    // Of the text: up to the key line that ended the section, or all of it.
    size_t BytesRead() const { return m_bytesRead; }

private:
    friend class LogSectionRows;

    LogRowReader m_reader;
    std::unique_ptr<LogStreamData> m_rows;
    LogProblemList m_problems;  // lines counted from the part's first, as 1
    LogRowCounts m_counts;
    size_t m_bytesRead = 0;
};

class LogSectionRows {
public:
    // Rows go to `into`, which has the reader's columns; problems to `problems`, with the lines
    // after headerLine numbered on from it. lastMessageId: of the row before these lines.
    // threads gather the parts' rows; null for the calling thread.
    LogSectionRows(LogRowReader reader, LogStreamData& into, LogProblemList& problems, int headerLine,
                   long lastMessageId = -1, ReadingThreads* threads = nullptr);

    // Reads a line (without its line break); false for a key line, which ends the rows and is not read.
    bool FeedLine(std::string_view rawLine);
    // A line longer than a log's line may be, passed over unread.
    void FeedOverlongLine();

    int LastLine() const { return m_headerLine + m_counts.lines; }
    int DataLines() const { return m_counts.dataLines; }
    long LastMessageId() const { return m_counts.lastMessageId; }
    const LogRowCounts& Counts() const { return m_counts; }
    bool ChecksMessageIds() const { return m_reader.ChecksMessageIds(); }

    // A part to read apart: it shares nothing with the section.
    LogRowPart NewPart() const;
    bool Joins(const LogRowPart& part) const;
    // Takes a part that Joins, read from the line after the last one read here. bytesAfter: how
    // much text follows the part, as far as known (0 when not).
    void Join(LogRowPart&& part, size_t bytesAfter = 0);
    // Appends the rows of the parts joined to the stream: before the section's own rows, at its
    // end, and whenever the parts joined hold enough rows to be worth it.
    void GatherParts();

private:
    LogRowReader m_reader;
    LogStreamData& m_into;
    LogProblemList& m_problems;
    int m_headerLine;
    LogRowCounts m_counts;
    std::string m_problem;
    ReadingThreads* m_threads;
    std::vector<std::unique_ptr<LogStreamData>> m_parts;  // rows of the parts joined, not gathered yet
    size_t m_partRows = 0;
    bool m_roomMade = false;  // for the rows the text after the first part was expected to hold
};
