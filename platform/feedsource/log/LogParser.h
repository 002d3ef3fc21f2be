#pragma once
// Turns the lines of a drive-test log into streams, one line at a time, so a
// file of any size is read in one pass with bounded extra memory.
//
// A log is a CSV table: "#key=value" lines (StreamName, Network, StreamType,
// HasPosition, RouteBased, PlacePath), then a header row of column names, then
// one row per message. A "#" line after rows starts the next stream. Rows with
// the wrong field count, a number that does not parse, a MessageID that does
// not increase or a position out of range are reported and skipped. A stream
// without rows or without a MessageID column is noted (LogNotices.h).
//
// A section's key lines and header row take at most kMaxLineBytes together, so
// text that is no log is refused after that much: reading stops at a section
// without a header row within it, or whose header row cannot be one (an unclosed
// quote, a control character), as its rows cannot be read. A row line longer
// than kMaxLineBytes is reported and skipped without being kept.
//
// While a section's rows are read, parts of them may be read apart and joined in
// order (ReadingRows, Rows; LogSectionRows.h).

#include "basekit/csv/CsvLine.h"
#include "basekit/csv/LogIssue.h"
#include "feedsource/log/LogColumnCatalog.h"
#include "feedsource/log/LogLineLimit.h"
#include "feedsource/log/LogProblemList.h"
#include "feedsource/log/LogSectionRows.h"
#include "feedsource/log/LogStreamData.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class LogParser {
public:
    static constexpr size_t kMaxLineBytes = LogLineLimit::kMaxLineBytes;
    static constexpr size_t kMaxListedProblems = LogProblemList::kMaxListed;

    // defaultStreamName names a stream whose keys do not; gbk converts texts.
    LogParser(std::string fileName, std::string defaultStreamName, const ILogColumnCatalog& catalog);
    ~LogParser();

    void SetGbk(bool gbk) { m_gbk = gbk; }
    // Threads that gather the rows of sections read in parts (LogSectionRows); they must outlive
    // the parser's Finish. Null: the calling thread gathers them.
    void SetThreads(ReadingThreads* threads) { m_threads = threads; }
    void FeedLine(std::string_view line);
    // A line longer than kMaxLineBytes, passed over without being read.
    void FeedOverlongLine();
    // True once the rest of the text cannot be read as a log: further lines are ignored.
    bool Stopped() const { return m_state == State::Stopped; }
    // True after a section's header, until a key line ends its rows: Rows() reads them.
    bool ReadingRows() const { return m_state == State::Rows; }
    LogSectionRows& Rows() { return *m_rows; }
    // How many sections have started: it changes where the rows of another begin.
    int SectionCount() const { return m_sectionCount; }
    // Ends the last stream; returns every stream read.
    std::vector<std::unique_ptr<LogStreamData>> Finish();
    // Every problem and note, after Finish.
    std::vector<LogIssue>& Issues() { return m_issues; }

private:
    enum class State { Keys, Rows, Stopped };

    void ReadKey(std::string_view line);
    void StartStream(std::string_view headerLine);
    void CloseStream();
    // Counts a line of that many bytes; false when it is not to be read.
    bool CountLine(size_t bytes);
    void Report(std::string message);
    void Stop(std::string message);
    std::string Decoded(std::string_view text) const;

    std::string m_defaultStreamName;
    const ILogColumnCatalog& m_catalog;
    bool m_gbk = false;
    ReadingThreads* m_threads = nullptr;
    int m_lineNumber = 0;  // of the last line read before the current section's rows
    State m_state = State::Keys;
    size_t m_sectionStartBytes = 0;  // of the key lines and header read so far in State::Keys
    int m_headerLine = 0;
    int m_sectionCount = 0;
    LogStreamHeader m_pendingHeader;
    std::unique_ptr<LogStreamData> m_stream;
    std::unique_ptr<LogSectionRows> m_rows;  // of m_stream
    CsvLine m_csv;  // of the header
    std::vector<std::unique_ptr<LogStreamData>> m_streams;
    LogProblemList m_problems;
    std::vector<LogIssue> m_issues;
};
