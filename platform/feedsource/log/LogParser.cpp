/*
 * Walks the lines through three states. In Keys, lines starting with # fill m_pendingHeader and
 * the first other non-blank line is taken as the header row; in Rows, lines go to m_rows until it
 * refuses a key line; Stopped ignores the rest. StartStream makes the stream and its row reader,
 * CloseStream moves the finished stream to m_streams. SetGbk and SetThreads must come before the
 * lines they are to affect, as the row reader gets both values at the header. Finish comes last.
 */
#include "feedsource/log/LogParser.h"

#include "feedsource/log/LogLineLimit.h"
#include "feedsource/log/LogNotices.h"

#include <algorithm>
#include <charconv>
#include <strings.h>

namespace {
constexpr int kLongitudeIE = 2379;
constexpr int kLatitudeIE = 2380;
constexpr const char* kMessageIdColumn = "MessageID";

bool KeyIs(std::string_view key, const char* name)
{
    // Only key.size() characters are compared, so without the length test a key "Net" would match
    // "Network".
    return key.size() == std::char_traits<char>::length(name) && strncasecmp(key.data(), name, key.size()) == 0;
}

bool ParseFlag(std::string_view text)
{
    return text == "1" || KeyIs(text, "true") || KeyIs(text, "yes");
}

// Column names are text: a NUL or another control byte says the line is none.
bool HoldsControlCharacter(std::string_view line)
{
    return std::any_of(line.begin(), line.end(), [](char c) {
        // Where char is signed, the bytes of Chinese text are negative and would count as below
        // 0x20 without the cast.
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && byte != '\t') || byte == 0x7F;
    });
}
}  // namespace

LogParser::LogParser(std::string fileName, std::string defaultStreamName, const ILogColumnCatalog& catalog)
    : m_defaultStreamName(std::move(defaultStreamName)), m_catalog(catalog), m_problems(std::move(fileName))
{}

LogParser::~LogParser() = default;

void LogParser::Report(std::string message)
{
    m_problems.Report(m_lineNumber, std::move(message));
}

void LogParser::Stop(std::string message)
{
    Report(std::move(message));
    m_state = State::Stopped;
}

std::string LogParser::Decoded(std::string_view text) const
{
    return LogRowReader::Decoded(text, m_gbk);
}

bool LogParser::CountLine(size_t bytes)
{
    if (m_state == State::Stopped)
        return false;
    ++m_lineNumber;
    if (m_state == State::Keys) {
        m_sectionStartBytes += bytes;
        if (m_sectionStartBytes > kMaxLineBytes) {
            Stop("前 " + LogLineLimit::Text() + " 内没有表头行");
            return false;
        }
    }
    return true;
}

void LogParser::FeedLine(std::string_view rawLine)
{
    if (m_state == State::Rows) {
        if (m_rows->FeedLine(rawLine))
            return;
        CloseStream();  // a key line starts the next section
        m_state = State::Keys;
        m_sectionStartBytes = 0;
    }
    if (!CountLine(rawLine.size() + 1))
        return;
    const std::string_view line = WithoutCarriageReturn(rawLine);
    if (TrimmedField(line).empty())
        return;
    if (line.starts_with('#'))
        ReadKey(line.substr(1));
    else
        StartStream(line);
}

void LogParser::FeedOverlongLine()
{
    if (m_state == State::Rows)
        m_rows->FeedOverlongLine();
    else
        CountLine(kMaxLineBytes + 1);  // longer than a section's start may be: this stops the reading
}

void LogParser::ReadKey(std::string_view text)
{
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return;  // a comment
    const std::string_view key = TrimmedField(text.substr(0, equals));
    const std::string value = Decoded(TrimmedField(text.substr(equals + 1)));
    if (KeyIs(key, "StreamName"))
        m_pendingHeader.name = value;
    else if (KeyIs(key, "Network"))
        m_pendingHeader.network = value;
    else if (KeyIs(key, "StreamType")) {
        int type = 0;
        const auto result = std::from_chars(value.data(), value.data() + value.size(), type);
        // from_chars stops at the first character it cannot use: 12a yields 12 without an error,
        // and only the end test refuses it. An empty value fails by its error code.
        if (result.ec != std::errc() || result.ptr != value.data() + value.size())
            Report("StreamType '" + value + "' is not a number");
        else
            m_pendingHeader.streamType = type;
    }
    else if (KeyIs(key, "HasPosition"))
        m_pendingHeader.hasPosition = ParseFlag(value);
    else if (KeyIs(key, "RouteBased"))
        m_pendingHeader.routeBased = ParseFlag(value);
    else if (KeyIs(key, "PlacePath"))
        m_pendingHeader.placePath = value;
    else
        Report("未知的键 '" + std::string(key) + "'");
}

void LogParser::StartStream(std::string_view headerLine)
{
    if (!m_csv.Split(headerLine)) {
        Stop("表头中的引号没有闭合");
        return;
    }
    if (HoldsControlCharacter(headerLine)) {
        Stop("表头中有控制字符");
        return;
    }
    m_state = State::Rows;
    m_headerLine = m_lineNumber;
    ++m_sectionCount;
    LogStreamHeader header = std::move(m_pendingHeader);
    // Keys hold for one section; a moved-from header has unspecified contents, which could reach
    // the next stream.
    m_pendingHeader = {};
    // m_streams holds the closed streams, named or not: with the default name "drive", an unnamed
    // first section is "drive" and an unnamed second one "drive_2".
    if (header.name.empty())
        header.name =
            m_streams.empty() ? m_defaultStreamName : m_defaultStreamName + "_" + std::to_string(m_streams.size() + 1);
    m_stream = std::make_unique<LogStreamData>(std::move(header));
    LogRowLayout layout;
    layout.gbk = m_gbk;
    const std::vector<std::string_view>& names = m_csv.Fields();
    for (size_t field = 0; field < names.size(); ++field) {
        std::string name = Decoded(TrimmedField(names[field]));
        const LogColumnSpec described = m_catalog.Describe(name);
        const bool messageId = name == kMessageIdColumn;
        if (messageId)
            layout.messageIdField = static_cast<int>(field);
        // MessageIDs are whole numbers below 2^31; positions need more digits than a float keeps.
        const bool wide = described.ieId == kLongitudeIE || described.ieId == kLatitudeIE || name == "Longitude" ||
                          name == "Latitude";
        // The first match decides: MessageID is Integer whatever the catalog says, and a column
        // the catalog calls text stays text even under a position's name.
        const LogColumnKind kind = messageId           ? LogColumnKind::Integer
                                   : described.text    ? LogColumnKind::Text
                                   : wide              ? LogColumnKind::Double
                                   : described.integer ? LogColumnKind::Integer
                                                       : LogColumnKind::Float;
        const int column = name.empty() ? -1 : m_stream->AddColumn(name, described.ieId, kind);
        if (column < 0)
            Report(name.empty() ? "表头中有空的列名，该列已忽略" : "列 '" + name + "' 重复，后一列已忽略");
        else if (name == "Longitude" || described.ieId == kLongitudeIE)
            layout.longitudeColumn = column;
        else if (name == "Latitude" || described.ieId == kLatitudeIE)
            layout.latitudeColumn = column;
        // An ignored field gets its entry too, so the index stays the field's: a header A,A,B
        // gives 0, -1, 1, and its rows still need three fields.
        layout.fieldColumn.push_back(column);
    }
    // Without a MessageID column the messages are numbered from 0, and the numbers read like one.
    layout.generatedIdColumn =
        layout.messageIdField < 0
            ? m_stream->AddColumn(kMessageIdColumn, m_catalog.Describe(kMessageIdColumn).ieId, LogColumnKind::Integer)
            : -1;
    // Built once all columns exist, the generated one included, because the reader takes their
    // count and kinds here. The -1 stands for the MessageID before the first row, so a MessageID
    // of 0 is accepted and generated numbers start at 0.
    m_rows = std::make_unique<LogSectionRows>(LogRowReader(std::move(layout), *m_stream), *m_stream, m_problems,
                                              m_headerLine, -1, m_threads);
}

void LogParser::CloseStream()
{
    if (!m_stream)
        return;
    // Joined parts must be in the stream before its spare room is released and its rows are
    // counted below.
    m_rows->GatherParts();
    m_stream->ReleaseSpareRoom();
    m_lineNumber = m_rows->LastLine();
    // DataLines counts skipped rows too: a section of three bad rows has 3 data lines and 0 stored
    // rows, and gets neither note.
    if (m_rows->DataLines() == 0)
        m_problems.Note(m_headerLine, LogNotice::kNoRows);
    else if (!m_rows->ChecksMessageIds() && m_stream->RowCount() > 0)
        m_problems.Note(m_headerLine, LogNotice::kNoMessageId);
    m_rows.reset();
    m_streams.push_back(std::move(m_stream));
}

std::vector<std::unique_ptr<LogStreamData>> LogParser::Finish()
{
    // Once a stream has been read, key lines at the end lack a header only if they gave a name or
    // a network, so a closing comment is not noted. A stopped reading has already reported its
    // reason.
    if (m_state == State::Keys &&
        (m_streams.empty() || !m_pendingHeader.name.empty() || !m_pendingHeader.network.empty()))
        m_problems.Note(0, "缺少表头行");
    CloseStream();
    m_issues = m_problems.Finish();
    return std::move(m_streams);
}
