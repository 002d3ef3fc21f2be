/*
 * Holds a stream as columns of equal length beside the list of its MessageIDs, with maps from name
 * and id to a column's index. Parts read apart start from WithSameColumns and come back through
 * AppendRows, which matches columns by index alone, so no column may be added to one side in
 * between.
 */
#include "feedsource/log/LogStreamData.h"

#include "feedsource/log/ReadingThreads.h"

#include <algorithm>

long LogStreamData::RowOfMessage(int messageId) const
{
    // Needs ascending MessageIDs. With 3, 5, 9, looking for 5 gives row 1; looking for 6 lands on
    // 9, which differs, so the result is -1.
    const size_t first = m_messageIds.Bound(messageId);
    if (first == m_messageIds.size() || m_messageIds[first] != messageId)
        return -1;
    return static_cast<long>(first);
}

int LogStreamData::AddColumn(std::string name, int ieId, LogColumnKind kind)
{
    if (m_columnByName.contains(name))
        return -1;
    const int index = static_cast<int>(m_columns.size());
    m_columnByName.emplace(name, index);
    // emplace keeps an existing entry, so of several columns with one id ColumnById finds the
    // first. Negative ids are not indexed.
    if (ieId >= 0)
        m_columnById.emplace(ieId, index);
    auto column = std::make_unique<LogColumn>(std::move(name), ieId, kind);
    // A column added after rows were stored is filled up to their count, so its next value lands
    // in the right row.
    column->FillTo(RowCount());
    m_columns.push_back(std::move(column));
    ++m_generation;
    return index;
}

const LogColumn* LogStreamData::ColumnByName(std::string_view name) const
{
    const auto it = m_columnByName.find(name);
    return it == m_columnByName.end() ? nullptr : m_columns[static_cast<size_t>(it->second)].get();
}

const LogColumn* LogStreamData::ColumnById(int ieId) const
{
    const auto it = m_columnById.find(ieId);
    return it == m_columnById.end() ? nullptr : m_columns[static_cast<size_t>(it->second)].get();
}

LogColumn* LogStreamData::MutableColumnById(int ieId)
{
    const auto it = m_columnById.find(ieId);
    return it == m_columnById.end() ? nullptr : m_columns[static_cast<size_t>(it->second)].get();
}

std::unique_ptr<LogStreamData> LogStreamData::WithSameColumns() const
{
    auto copy = std::make_unique<LogStreamData>(m_header);
    for (const auto& column : m_columns)
        copy->AddColumn(column->Name(), column->IEID(), column->Kind());
    return copy;
}

void LogStreamData::Reserve(size_t rows, const LogStreamData* sample)
{
    // Text room is scaled from the sample: 100 rows with 2000 bytes and 5000 rows to come give a
    // factor of 50, so 100000 bytes more. Without sample rows the factor is 0 and only numbers and
    // MessageIDs get room.
    const double scale =
        sample && sample->RowCount() > 0 ? static_cast<double>(rows) / static_cast<double>(sample->RowCount()) : 0;
    for (size_t c = 0; c < m_columns.size(); ++c) {
        LogColumn& column = *m_columns[c];
        const double sampleBytes = sample ? static_cast<double>(sample->m_columns[c]->TextBytes()) : 0;
        column.Reserve(RowCount() + rows, column.TextBytes() + static_cast<size_t>(sampleBytes * scale));
    }
    m_messageIds.reserve(RowCount() + rows);
}

void LogStreamData::ReleaseSpareRoom()
{
    m_messageIds.ReleaseSpareRoom();
    for (const auto& column : m_columns)
        column->ReleaseSpareRoom();
}

void LogStreamData::OffsetMessageIds(long offset, int idColumn)
{
    // The generated column repeats the MessageIDs, so both must move by the same offset.
    m_messageIds.Offset(static_cast<int>(offset));
    if (idColumn >= 0)
        m_columns[static_cast<size_t>(idColumn)]->OffsetNumbers(offset);
}

void LogStreamData::AppendRows(std::vector<std::unique_ptr<LogStreamData>> parts, ReadingThreads* threads)
{
    std::vector<ValueArray<int>*> ids;
    for (const auto& part : parts)
        ids.push_back(&part->m_messageIds);
    m_messageIds.AppendAll(ids);
    // Each call touches column c alone, in the stream and in the parts, so calls for different
    // columns can run at once. Parts are taken in their given order, as for the MessageIDs above,
    // which keeps rows aligned.
    const auto gather = [this, &parts](size_t c) {
        std::vector<LogColumn*> columns;
        for (const auto& part : parts)
            columns.push_back(part->m_columns[c].get());
        m_columns[c]->Append(columns);
    };
    if (threads) {
        threads->ForEach(m_columns.size(), gather);
        return;
    }
    for (size_t c = 0; c < m_columns.size(); ++c)
        gather(c);
}
