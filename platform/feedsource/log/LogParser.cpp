#include "feedsource/log/LogParser.h"

#include "afx/core/Gbk.h"
#include "basekit/csv/FieldNumber.h"

#include "feedsource/log/LogNotices.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <strings.h>

namespace {
constexpr int kLongitudeIE = 2379;
constexpr int kLatitudeIE = 2380;
constexpr double kNoValue = -255.0;
constexpr const char* kMessageIdColumn = "MessageID";

bool KeyIs(std::string_view key, const char* name)
{
    return key.size() == std::char_traits<char>::length(name) && strncasecmp(key.data(), name, key.size()) == 0;
}

bool ParseFlag(std::string_view text)
{
    return text == "1" || KeyIs(text, "true") || KeyIs(text, "yes");
}

bool OutOfRange(double value, double limit)
{
    return !std::isnan(value) && value != kNoValue && std::fabs(value) > limit;
}

std::string LimitText()
{
    return std::to_string(LogParser::kMaxLineBytes >> 20) + " MiB";
}

// Column names are text: a NUL or another control byte says the line is none.
bool HoldsControlCharacter(std::string_view line)
{
    return std::any_of(line.begin(), line.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && byte != '\t') || byte == 0x7F;
    });
}
}  // namespace

LogParser::LogParser(std::string fileName, std::string defaultStreamName, const ILogColumnCatalog& catalog)
    : m_fileName(std::move(fileName)), m_defaultStreamName(std::move(defaultStreamName)), m_catalog(catalog)
{}

void LogParser::Report(std::string message)
{
    if (m_listedProblems == kMaxListedProblems) {
        ++m_unlistedProblems;
        return;
    }
    ++m_listedProblems;
    m_issues.push_back({m_fileName, m_lineNumber, std::move(message)});
}

void LogParser::Stop(std::string message)
{
    Report(std::move(message));
    m_state = State::Stopped;
}

std::string LogParser::Decoded(std::string_view text) const
{
    if (!m_gbk)
        return std::string(text);
    std::optional<std::string> utf8 = afx::GbkToUtf8(text);
    return utf8 ? std::move(*utf8) : std::string(text);  // reported where it matters: in rows
}

bool LogParser::CountLine(size_t bytes)
{
    if (m_state == State::Stopped)
        return false;
    ++m_lineNumber;
    if (m_state == State::Keys) {
        m_sectionStartBytes += bytes;
        if (m_sectionStartBytes > kMaxLineBytes) {
            Stop("前 " + LimitText() + " 内没有表头行");
            return false;
        }
    }
    return true;
}

void LogParser::FeedLine(std::string_view rawLine)
{
    const std::string_view line = WithoutCarriageReturn(rawLine);
    const bool keyLine = line.starts_with('#');
    if (m_state == State::Rows && keyLine) {
        CloseStream();
        m_state = State::Keys;
        m_sectionStartBytes = 0;
    }
    if (!CountLine(rawLine.size() + 1))
        return;
    if (TrimmedField(line).empty())
        return;
    if (keyLine) {
        ReadKey(line.substr(1));
        return;
    }
    if (m_state == State::Keys) {
        StartStream(line);
        return;
    }
    ++m_dataLines;
    if (!m_csv.Split(line)) {
        Report("引号没有闭合");
        return;
    }
    ReadRow();
}

void LogParser::FeedOverlongLine()
{
    // Longer than a section's start may be: in the key lines this stops the reading.
    if (!CountLine(kMaxLineBytes + 1))
        return;
    ++m_dataLines;
    Report("行长超过 " + LimitText() + "，已跳过");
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
    m_dataLines = 0;
    LogStreamHeader header = std::move(m_pendingHeader);
    m_pendingHeader = {};
    if (header.name.empty())
        header.name =
            m_streams.empty() ? m_defaultStreamName : m_defaultStreamName + "_" + std::to_string(m_streams.size() + 1);
    m_stream = std::make_unique<LogStreamData>(std::move(header));
    m_fieldColumn.clear();
    m_messageIdField = m_longitudeColumn = m_latitudeColumn = m_generatedIdColumn = -1;
    m_lastMessageId = -1;
    const std::vector<std::string_view>& names = m_csv.Fields();
    for (size_t field = 0; field < names.size(); ++field) {
        std::string name = Decoded(TrimmedField(names[field]));
        const LogColumnSpec described = m_catalog.Describe(name);
        const bool messageId = name == kMessageIdColumn;
        if (messageId)
            m_messageIdField = static_cast<int>(field);
        // MessageIDs and positions need more digits than a float keeps.
        const bool wide = messageId || described.ieId == kLongitudeIE || described.ieId == kLatitudeIE ||
                          name == "Longitude" || name == "Latitude";
        const LogColumnKind kind = messageId           ? LogColumnKind::Double
                                   : described.text    ? LogColumnKind::Text
                                   : wide              ? LogColumnKind::Double
                                   : described.integer ? LogColumnKind::Integer
                                                       : LogColumnKind::Float;
        const int column = name.empty() ? -1 : m_stream->AddColumn(name, described.ieId, kind);
        if (column < 0)
            Report(name.empty() ? "表头中有空的列名，该列已忽略" : "列 '" + name + "' 重复，后一列已忽略");
        else if (name == "Longitude" || described.ieId == kLongitudeIE)
            m_longitudeColumn = column;
        else if (name == "Latitude" || described.ieId == kLatitudeIE)
            m_latitudeColumn = column;
        m_fieldColumn.push_back(column);
    }
    // Without a MessageID column the messages are numbered from 0, and the numbers read like one.
    m_generatedIdColumn =
        m_messageIdField < 0
            ? m_stream->AddColumn(kMessageIdColumn, m_catalog.Describe(kMessageIdColumn).ieId, LogColumnKind::Double)
            : -1;
    m_rowNumbers.assign(m_stream->ColumnCount(), 0.0);
}

void LogParser::ReadRow()
{
    const std::vector<std::string_view>& fields = m_csv.Fields();
    if (fields.size() != m_fieldColumn.size()) {
        Report("应有 " + std::to_string(m_fieldColumn.size()) + " 个字段，实有 " + std::to_string(fields.size()) +
               " 个");
        return;
    }
    // Parse the whole row before storing any of it, so a bad row leaves no trace.
    for (size_t field = 0; field < fields.size(); ++field) {
        const int column = m_fieldColumn[field];
        if (column < 0 || !m_stream->Column(static_cast<size_t>(column)).IsNumeric())
            continue;
        const std::string_view text = TrimmedField(fields[field]);
        double& value = m_rowNumbers[static_cast<size_t>(column)];
        if (text.empty())
            value = std::numeric_limits<double>::quiet_NaN();
        else if (!ParseFieldNumber(text, value)) {
            Report("列 '" + m_stream->Column(static_cast<size_t>(column)).Name() + "'：'" + Decoded(text) +
                   "' 不是数值");
            return;
        }
        else if (m_stream->Column(static_cast<size_t>(column)).Kind() == LogColumnKind::Integer &&
                 !LogColumn::FitsInteger(value)) {
            Report("列 '" + m_stream->Column(static_cast<size_t>(column)).Name() + "'：'" + Decoded(text) +
                   "' 不是整数");
            return;
        }
    }
    if (m_gbk) {
        m_rowTexts.assign(fields.size(), std::string());
        for (size_t field = 0; field < fields.size(); ++field) {
            const int column = m_fieldColumn[field];
            if (column < 0 || m_stream->Column(static_cast<size_t>(column)).IsNumeric())
                continue;
            std::optional<std::string> utf8 = afx::GbkToUtf8(fields[field]);
            if (!utf8) {
                Report("列 '" + m_stream->Column(static_cast<size_t>(column)).Name() +
                       "'：文本既不是 UTF-8 也不是 GBK");
                return;
            }
            m_rowTexts[field] = std::move(*utf8);
        }
    }
    long messageId = m_lastMessageId + 1;
    if (m_messageIdField >= 0) {
        const std::string_view text = TrimmedField(fields[static_cast<size_t>(m_messageIdField)]);
        const auto result = std::from_chars(text.data(), text.data() + text.size(), messageId);
        if (result.ec != std::errc() || result.ptr != text.data() + text.size() || messageId < 0 ||
            messageId > std::numeric_limits<int>::max()) {
            Report("MessageID '" + Decoded(text) + "' 不是有效的编号");
            return;
        }
        if (messageId <= m_lastMessageId) {
            Report("MessageID " + std::to_string(messageId) + " 应大于前一条消息的 " + std::to_string(m_lastMessageId));
            return;
        }
    }
    if ((m_longitudeColumn >= 0 && OutOfRange(m_rowNumbers[static_cast<size_t>(m_longitudeColumn)], 180.0)) ||
        (m_latitudeColumn >= 0 && OutOfRange(m_rowNumbers[static_cast<size_t>(m_latitudeColumn)], 90.0))) {
        Report("经纬度超出范围");
        return;
    }
    for (size_t field = 0; field < fields.size(); ++field) {
        const int column = m_fieldColumn[field];
        if (column < 0)
            continue;
        LogColumn& target = m_stream->Column(static_cast<size_t>(column));
        if (target.IsNumeric())
            target.AppendNumber(m_rowNumbers[static_cast<size_t>(column)]);
        else
            target.AppendText(m_gbk ? m_rowTexts[field] : fields[field]);
    }
    if (m_generatedIdColumn >= 0)
        m_stream->Column(static_cast<size_t>(m_generatedIdColumn)).AppendNumber(static_cast<double>(messageId));
    m_stream->AppendMessageId(static_cast<int>(messageId));
    m_lastMessageId = messageId;
}

void LogParser::CloseStream()
{
    if (!m_stream)
        return;
    if (m_dataLines == 0)
        m_issues.push_back({m_fileName, m_headerLine, LogNotice::kNoRows});
    else if (m_generatedIdColumn >= 0 && m_stream->RowCount() > 0)
        m_issues.push_back({m_fileName, m_headerLine, LogNotice::kNoMessageId});
    m_streams.push_back(std::move(m_stream));
}

std::vector<std::unique_ptr<LogStreamData>> LogParser::Finish()
{
    if (m_state == State::Keys &&
        (m_streams.empty() || !m_pendingHeader.name.empty() || !m_pendingHeader.network.empty()))
        m_issues.push_back({m_fileName, 0, "缺少表头行"});
    CloseStream();
    if (m_unlistedProblems > 0)
        m_issues.push_back(
            {m_fileName, 0, "另有 " + std::to_string(m_unlistedProblems) + " 处问题未列出", m_unlistedProblems});
    return std::move(m_streams);
}
