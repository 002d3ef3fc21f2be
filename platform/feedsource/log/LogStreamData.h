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

class ReadingThreads;

class LogStreamData {
public:
    explicit LogStreamData(LogStreamHeader header) : m_header(std::move(header)) {}

    const LogStreamHeader& Header() const { return m_header; }
    void Rename(std::string name) { m_header.name = std::move(name); }
    size_t RowCount() const { return m_messageIds.size(); }
    const ValueArray<int>& MessageIds() const { return m_messageIds; }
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
    // An empty stream of the same header and columns, to read rows into apart.
    std::unique_ptr<LogStreamData> WithSameColumns() const;
    // Room for that many more rows in every column; with texts like those of sample, scaled to as
    // many rows, when one is given.
    void Reserve(size_t rows, const LogStreamData* sample = nullptr);
    // Gives back room made for rows that did not come, once the stream is read.
    void ReleaseSpareRoom();
    // Adds offset to every MessageID and to the numbers of the column idColumn (-1 for none).
    void OffsetMessageIds(long offset, int idColumn);
    // Appends the rows of the parts in order; they have the same columns and are emptied. The
    // columns are filled on the threads given, each by one of them, or else on the caller's.
    void AppendRows(std::vector<std::unique_ptr<LogStreamData>> parts, ReadingThreads* threads);

private:
    LogStreamHeader m_header;
    std::vector<std::unique_ptr<LogColumn>> m_columns;
    unsigned m_generation = 0;
    ValueArray<int> m_messageIds;
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> m_columnByName;
    std::unordered_map<int, int> m_columnById;
};
