#pragma once
// Reads the data rows of one stream section into its columns, by the layout its header set:
// each field's column, the MessageID field (or the column of the numbers given instead), the
// position columns. A row is parsed whole before any of it is stored, so a bad row leaves no
// trace. The reader is copied into every part of a log read apart; copies share nothing.

#include "basekit/csv/CsvLine.h"
#include "feedsource/log/LogStreamData.h"

#include <string>
#include <string_view>
#include <vector>

struct LogRowLayout {
    std::vector<int> fieldColumn;  // column index per field, -1 for an ignored field
    int messageIdField = -1;
    int generatedIdColumn = -1;  // without a MessageID field, the column that numbers the messages
    int longitudeColumn = -1;
    int latitudeColumn = -1;
    bool gbk = false;  // texts are GBK, converted as they are stored
};

class LogRowReader {
public:
    // columns: the columns of the section's streams, whose kinds decide how fields are read.
    LogRowReader(LogRowLayout layout, const LogStreamData& columns);

    // False when the section has no MessageID field: its messages are numbered in row order.
    bool ChecksMessageIds() const { return m_layout.messageIdField >= 0; }
    int GeneratedIdColumn() const { return m_layout.generatedIdColumn; }

    // Text of the log as UTF-8: GBK text converted, text that is not GBK as it is.
    static std::string Decoded(std::string_view text, bool gbk);

    // Reads a data line (without its line break and carriage return) into `into`, which has the
    // section's columns. True when it was stored; otherwise `problem` says why. lastMessageId is
    // the MessageID stored last (-1 before the first) and follows the rows stored; checkedId
    // receives the row's MessageID when it was compared with lastMessageId, else -1.
    bool Read(std::string_view line, LogStreamData& into, long& lastMessageId, long& checkedId, std::string& problem);

private:
    bool ParseNumbers(const std::vector<std::string_view>& fields, const LogStreamData& into, std::string& problem);
    bool DecodeTexts(const std::vector<std::string_view>& fields, const LogStreamData& into, std::string& problem);
    void Store(const std::vector<std::string_view>& fields, LogStreamData& into, long messageId) const;

    LogRowLayout m_layout;
    std::vector<LogColumnKind> m_fieldKind;  // of each field's column; Text for an ignored field
    CsvLine m_csv;
    std::vector<double> m_rowNumbers;  // by column
    std::vector<std::string> m_rowTexts;  // decoded texts of the row in GBK files, by field
};
