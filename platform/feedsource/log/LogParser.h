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

#include "basekit/csv/CsvLine.h"
#include "basekit/csv/LogIssue.h"
#include "feedsource/log/LogColumnCatalog.h"
#include "feedsource/log/LogStreamData.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class LogParser {
public:
    static constexpr size_t kMaxLineBytes = 1 << 20;
    // Problems listed one by one; the rest are counted in one closing record, so a file of bad
    // lines costs no memory per line.
    static constexpr size_t kMaxListedProblems = 1000;

    // defaultStreamName names a stream whose keys do not; gbk converts texts.
    LogParser(std::string fileName, std::string defaultStreamName, const ILogColumnCatalog& catalog);

    void SetGbk(bool gbk) { m_gbk = gbk; }
    void FeedLine(std::string_view line);
    // A line longer than kMaxLineBytes, passed over without being read.
    void FeedOverlongLine();
    // True once the rest of the text cannot be read as a log: further lines are ignored.
    bool Stopped() const { return m_state == State::Stopped; }
    // Ends the last stream; returns every stream read.
    std::vector<std::unique_ptr<LogStreamData>> Finish();
    std::vector<LogIssue>& Issues() { return m_issues; }

private:
    enum class State { Keys, Rows, Stopped };

    void ReadKey(std::string_view line);
    void StartStream(std::string_view headerLine);
    void ReadRow();
    void CloseStream();
    // Counts a line of that many bytes; false when it is not to be read.
    bool CountLine(size_t bytes);
    void Report(std::string message);
    void Stop(std::string message);
    std::string Decoded(std::string_view text) const;

    std::string m_fileName;
    std::string m_defaultStreamName;
    const ILogColumnCatalog& m_catalog;
    bool m_gbk = false;
    int m_lineNumber = 0;
    State m_state = State::Keys;
    size_t m_sectionStartBytes = 0;  // of the key lines and header read so far in State::Keys
    int m_headerLine = 0;
    int m_dataLines = 0;  // lines after the header, kept or skipped
    LogStreamHeader m_pendingHeader;
    std::unique_ptr<LogStreamData> m_stream;
    std::vector<int> m_fieldColumn;  // column index per field, -1 for an ignored duplicate
    int m_messageIdField = -1;
    int m_generatedIdColumn = -1;
    int m_longitudeColumn = -1;
    int m_latitudeColumn = -1;
    long m_lastMessageId = -1;
    CsvLine m_csv;
    std::vector<double> m_rowNumbers;
    std::vector<std::string> m_rowTexts;  // decoded texts of the row in GBK files
    std::vector<std::unique_ptr<LogStreamData>> m_streams;
    std::vector<LogIssue> m_issues;
    size_t m_listedProblems = 0;
    size_t m_unlistedProblems = 0;
};
