#pragma once
// Reading the samples of a stream, as the stream analyses do: as the rows of the stream's
// columns, in message order. A row's value of a column is what the stream-view subject answers
// on that record under the column's name.

#include "afx/core/CString.h"
#include "feedsource/log/LogColumn.h"
#include "listenkit/ISubject.h"

#include <cmath>
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

class IDataStream;
class LogStreamData;

// What a sample answers for an element it has no value of.
inline constexpr double kNoSampleValue = -255.0;

// The rows of a stream's samples; none when the stream holds no columns.
class SampleRows {
public:
    explicit SampleRows(IDataStream& stream);

    [[nodiscard]] std::size_t Count() const;
    [[nodiscard]] int MessageId(std::size_t row) const;
    [[nodiscard]] const LogColumn* ColumnNamed(std::string_view name) const;

private:
    const LogStreamData* m_data = nullptr;
};

// One column's numbers: kNoSampleValue where the row has none, and everywhere when the stream
// has no numbers under that name.
class SampleColumn {
public:
    SampleColumn(const SampleRows& rows, std::string_view name);

    // False when the row has no number; a recorded -255 is a number. Inline: analyses call it
    // per field of every row.
    bool Read(std::size_t row, double& value) const
    {
        if (!m_column)
            return false;
        const double number = m_column->Number(row);
        if (std::isnan(number))
            return false;
        value = number;
        return true;
    }
    [[nodiscard]] double ValueOf(std::size_t row) const
    {
        double value = kNoSampleValue;
        return Read(row, value) ? value : kNoSampleValue;
    }

private:
    const LogColumn* m_column;
};

// Splits [0, count) into stretches in order and runs work(stretch, begin, end) for each, on
// several threads at once when there are rows enough to pay for it; returns when all have
// ended, throwing again the first exception one threw. StretchCount gives how many there are.
using StretchWork = std::function<void(std::size_t stretch, std::size_t begin, std::size_t end)>;
[[nodiscard]] std::size_t StretchCount(std::size_t count);
void ForEachStretch(std::size_t count, const StretchWork& work);

// What judge(begin, end, found) appends for each stretch of [0, count), in row order.
template <class Item, class Judge>
std::vector<Item> JudgeByStretches(std::size_t count, Judge&& judge)
{
    std::vector<std::vector<Item>> found(StretchCount(count));
    ForEachStretch(count, [&](std::size_t stretch, std::size_t begin, std::size_t end) {
        judge(begin, end, found[stretch]);
    });
    std::size_t total = 0;
    for (const std::vector<Item>& part : found)
        total += part.size();
    std::vector<Item> all;
    all.reserve(total);
    for (std::vector<Item>& part : found) {
        all.insert(all.end(), std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
        part = {};
    }
    return all;
}

// Calls visit() on each record of a subject in turn, in an iteration of its own so that the
// host's current record stays where it is.
template <class Visit>
void ForEachSample(ISubject& view, Visit&& visit)
{
    view.BeginIteration();
    view.MoveFirst();
    for (int more = view.IsEmpty() ? 0 : 1; more; more = view.MoveNext(1))
        visit();
    view.EndIteration();
}
