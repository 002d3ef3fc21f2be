/*
 * Gives analyses access by row and by column name to a stream's recorded data, and splits row
 * ranges among threads. A stream that is not a CDataStream leaves the data pointer null, which
 * then reads as no rows and no columns. ForEachStretch takes its split from StretchCount, so a
 * caller can size one result slot per stretch beforehand.
 */
#include "feedsource/analysis/StreamSamples.h"

#include "feedsource/log/LogStreamData.h"
#include "feedsource/log/ReadingThreads.h"
#include "feedsource/stream/CDataStream.h"

#include <algorithm>
#include <thread>

namespace {
// Fewer rows than this are judged on the caller's thread: starting threads would cost more.
constexpr std::size_t kRowsPerStretch = 16'384;
}  // namespace

SampleRows::SampleRows(IDataStream& stream)
{
    if (auto* data = dynamic_cast<CDataStream*>(&stream))
        m_data = &data->Data();
}

std::size_t SampleRows::Count() const
{
    return m_data ? m_data->RowCount() : 0;
}

int SampleRows::MessageId(std::size_t row) const
{
    // Unlike its neighbours this has no null test: row must be below Count(), which is 0 without
    // data.
    return m_data->MessageIds()[row];
}

const LogColumn* SampleRows::ColumnNamed(std::string_view name) const
{
    return m_data ? m_data->ColumnByName(name) : nullptr;
}

SampleColumn::SampleColumn(const SampleRows& rows, std::string_view name) : m_column(rows.ColumnNamed(name))
{
    if (m_column && !m_column->IsNumeric())
        m_column = nullptr;
}

std::size_t StretchCount(std::size_t count)
{
    // hardware_concurrency() may answer 0, and the clamp below needs an upper bound of at least 1.
    const std::size_t threads = std::max(1u, std::thread::hardware_concurrency());
    return std::clamp<std::size_t>(count / kRowsPerStretch, 1, threads);
}

void ForEachStretch(std::size_t count, const StretchWork& work)
{
    const std::size_t stretches = StretchCount(count);
    auto run = [&](std::size_t stretch) {
        // Neighbouring stretches share a bound, so no row is lost or read twice: 40,000 rows in 2
        // stretches give [0, 20000) and [20000, 40000).
        work(stretch, count * stretch / stretches, count * (stretch + 1) / stretches);
    };
    if (stretches == 1) {
        run(0);
        return;
    }
    ReadingThreads threads(static_cast<unsigned>(stretches - 1));
    threads.ForEach(stretches, run);
}
