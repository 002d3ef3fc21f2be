/*
 * Turns one line at a time into a row of the stream. Read splits the line and checks its field
 * count, ParseNumbers and DecodeTexts fill the row buffers, the MessageID and position are judged,
 * and only then does Store append. The buffers are reused from row to row: numbers are kept by
 * column, texts by field. The caller keeps lastMessageId between calls, and it moves only when a
 * row is stored.
 */
#include "feedsource/log/LogRowReader.h"

#include "afx/core/Gbk.h"
#include "basekit/csv/FieldNumber.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace {
constexpr double kNoValue = -255.0;

// The limit itself is in range: with 180, both 180 and -180 pass and 180.5 fails. An empty field,
// read as NaN, and kNoValue pass as positions that are not given.
bool OutOfRange(double value, double limit)
{
    return !std::isnan(value) && value != kNoValue && std::fabs(value) > limit;
}
}  // namespace

LogRowReader::LogRowReader(LogRowLayout layout, const LogStreamData& columns)
    : m_layout(std::move(layout)), m_rowNumbers(columns.ColumnCount(), 0.0)
{
    // An ignored field counts as Text, so it has a kind without a column to ask. The kinds are
    // copied because Read may be given another stream with the same columns, as the parts are.
    for (const int column : m_layout.fieldColumn)
        m_fieldKind.push_back(column < 0 ? LogColumnKind::Text : columns.Column(static_cast<size_t>(column)).Kind());
}

std::string LogRowReader::Decoded(std::string_view text, bool gbk)
{
    if (!gbk)
        return std::string(text);
    std::optional<std::string> utf8 = afx::GbkToUtf8(text);
    return utf8 ? std::move(*utf8) : std::string(text);  // reported where it matters: in rows
}

bool LogRowReader::ParseNumbers(const std::vector<std::string_view>& fields, const LogStreamData& into,
                                std::string& problem)
{
    for (size_t field = 0; field < fields.size(); ++field) {
        const int column = m_layout.fieldColumn[field];
        const LogColumnKind kind = m_fieldKind[field];
        if (column < 0 || kind == LogColumnKind::Text)
            continue;
        const std::string_view text = TrimmedField(fields[field]);
        // The number is parsed straight into the row buffer; what a failed parse leaves there does
        // no harm, since the row is refused and the next one overwrites it.
        double& value = m_rowNumbers[static_cast<size_t>(column)];
        // An empty field is a missing value, not a bad number. An empty MessageID passes here too,
        // but Read refuses it when it parses the text.
        if (text.empty()) {
            value = std::numeric_limits<double>::quiet_NaN();
        }
        else if (!ParseFieldNumber(text, value)) {
            problem = "列 '" + into.Column(static_cast<size_t>(column)).Name() + "'：'" + Decoded(text, m_layout.gbk) +
                      "' 不是数值";
            return false;
        }
        else if (kind == LogColumnKind::Integer && !LogColumn::FitsInteger(value) &&
                 static_cast<int>(field) != m_layout.messageIdField) {  // a MessageID is judged below, as one
            problem = "列 '" + into.Column(static_cast<size_t>(column)).Name() + "'：'" + Decoded(text, m_layout.gbk) +
                      "' 不是整数";
            return false;
        }
    }
    return true;
}

bool LogRowReader::DecodeTexts(const std::vector<std::string_view>& fields, const LogStreamData& into,
                               std::string& problem)
{
    // Clears the previous row's texts and gives each field a slot, so Store can use the field's
    // index. Texts are converted untrimmed, unlike numbers.
    m_rowTexts.assign(fields.size(), std::string());
    for (size_t field = 0; field < fields.size(); ++field) {
        const int column = m_layout.fieldColumn[field];
        if (column < 0 || m_fieldKind[field] != LogColumnKind::Text)
            continue;
        std::optional<std::string> utf8 = afx::GbkToUtf8(fields[field]);
        if (!utf8) {
            problem = "列 '" + into.Column(static_cast<size_t>(column)).Name() + "'：文本既不是 UTF-8 也不是 GBK";
            return false;
        }
        m_rowTexts[field] = std::move(*utf8);
    }
    return true;
}

bool LogRowReader::Read(std::string_view line, LogStreamData& into, long& lastMessageId, long& checkedId,
                        std::string& problem)
{
    checkedId = -1;
    if (!m_csv.Split(line)) {
        problem = "引号没有闭合";
        return false;
    }
    const std::vector<std::string_view>& fields = m_csv.Fields();
    // The steps below index the layout by field, so the counts must agree before they run.
    if (fields.size() != m_layout.fieldColumn.size()) {
        problem = "应有 " + std::to_string(m_layout.fieldColumn.size()) + " 个字段，实有 " +
                  std::to_string(fields.size()) + " 个";
        return false;
    }
    if (!ParseNumbers(fields, into, problem) || (m_layout.gbk && !DecodeTexts(fields, into, problem)))
        return false;
    // The number given when there is no MessageID field: the first row after -1 gets 0.
    long messageId = lastMessageId + 1;
    if (m_layout.messageIdField >= 0) {
        const std::string_view text = TrimmedField(fields[static_cast<size_t>(m_layout.messageIdField)]);
        const auto result = std::from_chars(text.data(), text.data() + text.size(), messageId);
        // The text is parsed again as a whole number, so 12.0 stops at the point and is refused.
        // The upper bound is needed because the stream takes the number as an int.
        if (result.ec != std::errc() || result.ptr != text.data() + text.size() || messageId < 0 ||
            messageId > std::numeric_limits<int>::max()) {
            problem = "MessageID '" + Decoded(text, m_layout.gbk) + "' 不是有效的编号";
            return false;
        }
        // Set before the comparison, so a row refused by it still tells its number: LogSectionRows
        // keeps the lowest one up to its first stored row, and Joins decides by it.
        checkedId = messageId;
        // Equal numbers are refused as well: after 7, another 7 is skipped and 8 is stored.
        // RowOfMessage relies on this order.
        if (messageId <= lastMessageId) {
            problem = "MessageID " + std::to_string(messageId) + " 应大于前一条消息的 " + std::to_string(lastMessageId);
            return false;
        }
    }
    if ((m_layout.longitudeColumn >= 0 &&
         OutOfRange(m_rowNumbers[static_cast<size_t>(m_layout.longitudeColumn)], 180.0)) ||
        (m_layout.latitudeColumn >= 0 &&
         OutOfRange(m_rowNumbers[static_cast<size_t>(m_layout.latitudeColumn)], 90.0))) {
        problem = "经纬度超出范围";
        return false;
    }
    Store(fields, into, messageId);
    lastMessageId = messageId;
    return true;
}

// Appends one value to each column and one MessageID, which keeps the columns equally long, so
// that a row index means the same message in all of them.
void LogRowReader::Store(const std::vector<std::string_view>& fields, LogStreamData& into, long messageId) const
{
    for (size_t field = 0; field < fields.size(); ++field) {
        const int column = m_layout.fieldColumn[field];
        if (column < 0)
            continue;
        LogColumn& target = into.Column(static_cast<size_t>(column));
        if (m_fieldKind[field] != LogColumnKind::Text)
            target.AppendNumber(m_rowNumbers[static_cast<size_t>(column)]);
        else
            target.AppendText(m_layout.gbk ? std::string_view(m_rowTexts[field]) : fields[field]);
    }
    if (m_layout.generatedIdColumn >= 0)
        into.Column(static_cast<size_t>(m_layout.generatedIdColumn)).AppendNumber(static_cast<double>(messageId));
    into.AppendMessageId(static_cast<int>(messageId));
}
