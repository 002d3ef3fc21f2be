#include "feedsource/log/LogStreamData.h"

#include "feedsource/log/ReadingThreads.h"

#include <algorithm>

long LogStreamData::RowOfMessage(int messageId) const
{
    const auto it = std::lower_bound(m_messageIds.begin(), m_messageIds.end(), messageId);
    if (it == m_messageIds.end() || *it != messageId)
        return -1;
    return static_cast<long>(it - m_messageIds.begin());
}

int LogStreamData::AddColumn(std::string name, int ieId, LogColumnKind kind)
{
    if (m_columnByName.contains(name))
        return -1;
    const int index = static_cast<int>(m_columns.size());
    m_columnByName.emplace(name, index);
    if (ieId >= 0)
        m_columnById.emplace(ieId, index);
    auto column = std::make_unique<LogColumn>(std::move(name), ieId, kind);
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
    const double scale =
        sample && sample->RowCount() > 0 ? static_cast<double>(rows) / static_cast<double>(sample->RowCount()) : 0;
    for (size_t c = 0; c < m_columns.size(); ++c) {
        LogColumn& column = *m_columns[c];
        const double sampleBytes = sample ? static_cast<double>(sample->m_columns[c]->TextBytes()) : 0;
        column.Reserve(RowCount() + rows, column.TextBytes() + static_cast<size_t>(sampleBytes * scale));
    }
    m_messageIds.reserve(RowCount() + rows);
}

void LogStreamData::OffsetMessageIds(long offset, int idColumn)
{
    for (int& id : m_messageIds)
        id += static_cast<int>(offset);
    if (idColumn < 0)
        return;
    LogColumn& ids = *m_columns[static_cast<size_t>(idColumn)];
    for (size_t row = 0; row < ids.NumberCount(); ++row)
        ids.SetNumber(row, ids.Number(row) + static_cast<double>(offset));
}

void LogStreamData::AppendRows(std::vector<std::unique_ptr<LogStreamData>> parts, ReadingThreads* threads)
{
    for (const auto& part : parts)
        m_messageIds.insert(m_messageIds.end(), part->m_messageIds.begin(), part->m_messageIds.end());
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
