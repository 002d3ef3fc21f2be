#pragma once
// The messages of one stream of a log: its header keys and its columns.
// Rows are messages in file order; MessageIDs strictly increase.

#include "feedsource/IDataStream.h"
#include "feedsource/log/LogColumn.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct LogStreamHeader {
    std::string name;
    std::string network;  // "TD-SCDMA", "GSM", "WCDMA", "CDMA", "LTE", "DOUBLEPROTOCOL"
    int streamType = IDataStream::kUeStream;
    bool hasPosition = true;
    bool routeBased = false;
    std::string placePath;
};

class LogStreamData {
public:
    explicit LogStreamData(LogStreamHeader header) : m_header(std::move(header)) {}

    const LogStreamHeader& Header() const { return m_header; }
    void Rename(std::string name) { m_header.name = std::move(name); }
    size_t RowCount() const { return m_messageIds.size(); }
    const std::vector<int>& MessageIds() const { return m_messageIds; }
    // Row of a MessageID, -1 when the stream has none.
    long RowOfMessage(int messageId) const;

    // Adds a column, filled with missing values for the rows already read;
    // -1 when a column of that name exists already. Columns never move, so
    // readers may keep pointers to them; Generation() tells them a column came.
    int AddColumn(std::string name, int ieId, LogColumnKind kind);
    size_t ColumnCount() const { return m_columns.size(); }
    LogColumn& Column(size_t index) { return *m_columns[index]; }
    const LogColumn& Column(size_t index) const { return *m_columns[index]; }
    const LogColumn* ColumnByName(std::string_view name) const;
    const LogColumn* ColumnById(int ieId) const;
    LogColumn* MutableColumnById(int ieId);
    unsigned Generation() const { return m_generation; }

    void AppendMessageId(int messageId) { m_messageIds.push_back(messageId); }

private:
    LogStreamHeader m_header;
    std::vector<std::unique_ptr<LogColumn>> m_columns;
    unsigned m_generation = 0;
    std::vector<int> m_messageIds;
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> m_columnByName;
    std::unordered_map<int, int> m_columnById;
};
