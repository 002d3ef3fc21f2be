/*
 * Cuts, moves, merges and cleans the value ranges of a class-break list, and copies them to and
 * from stored segments. The rows are held as a plain ascending vector in which one row's upper
 * bound is the next row's lower bound, and the editing functions keep neighbours joined that way.
 * UpdateRange can leave rows of no width, which stay in the list until RemoveEmptyRows is called.
 */
#include "legend/RangeRows.h"

#include "basekit/project/CSegment.h"

#include <algorithm>
#include <cmath>

RangeItem RangeItemOf(const CSegment& segment)
{
    RangeItem row;
    row.lower = segment.m_dLower;
    row.upper = segment.m_dUpper;
    row.intervalType = segment.m_nIntervalType;
    row.colour = segment.m_crColor;
    row.size = segment.m_nSize;
    row.symbol = segment.m_nSymbol;
    return row;
}

void FillSegment(const RangeItem& row, int key, CSegment& segment)
{
    segment.m_nIndex = key;
    segment.m_dLower = row.lower;
    segment.m_dUpper = row.upper;
    segment.m_nIntervalType = row.intervalType;
    segment.m_crColor = row.colour;
    segment.m_nSize = row.size;
    segment.m_nSymbol = row.symbol;
    segment.m_byFlag = 0;
}

std::vector<RangeItem> SplitEvenly(double min, double max, int n, const std::vector<RangeItem>& old)
{
    std::vector<RangeItem> rows;
    const double step = (max - min) / n;
    // Each row starts at the very value the previous one ended with, so no rounding gap opens
    // between them: 0 to 10 in 4 rows gives 0, 2.5, 5, 7.5, 10.
    double lower = min;
    for (int i = 0; i < n; ++i) {
        RangeItem row = static_cast<std::size_t>(i) < old.size() ? old[static_cast<std::size_t>(i)] : RangeItem{};
        row.lower = lower;
        row.upper = lower + step;
        row.intervalType = -1;
        lower = row.upper;
        rows.push_back(row);
    }
    return rows;
}

namespace {

// The pieces of a row cut at the given points inside it (in ascending order); empty pieces are
// left out.
void AppendPieces(std::vector<RangeItem>& out, const RangeItem& row, std::vector<double> cuts)
{
    double lower = row.lower;
    // The row's own upper bound closes the last piece: 0-10 cut at 3 and 7 gives 0-3, 3-7, 7-10.
    cuts.push_back(row.upper);
    for (const double cut : cuts) {
        if (cut != lower) {
            RangeItem piece = row;
            piece.lower = lower;
            piece.upper = cut;
            piece.intervalType = -1;
            out.push_back(piece);
        }
        lower = cut;
    }
}

}  // namespace

BOOL AddRange(std::vector<RangeItem>& rows, double lower, double upper)
{
    std::vector<RangeItem> result;
    for (const RangeItem& row : rows) {
        // Expects lower at or below upper. With rows 0-10 and 10-20, the range 5 to 15 cuts each
        // row once, giving 0-5, 5-10, 10-15, 15-20. A row only touched at its bound keeps its
        // range but loses its interval type.
        if (lower >= row.lower && upper <= row.upper)
            AppendPieces(result, row, {lower, upper});
        else if (row.lower <= lower && lower <= row.upper)
            AppendPieces(result, row, {lower});
        else if (row.lower <= upper && upper <= row.upper)
            AppendPieces(result, row, {upper});
        else
            result.push_back(row);
    }
    if (result.size() > static_cast<std::size_t>(kMaxRangeRows))
        return FALSE;
    rows = std::move(result);
    return TRUE;
}

void UpdateRange(std::vector<RangeItem>& rows, int selected, double lower, double upper)
{
    const int n = static_cast<int>(rows.size());
    if (n <= 1 || selected < 0 || selected >= n)
        return;
    auto at = [&](int k) -> RangeItem& { return rows[static_cast<std::size_t>(k)]; };
    const double oldLower = at(selected).lower;
    const double oldUpper = at(selected).upper;
    // The first row ignores the lower argument and the last row the upper one.
    if (selected == 0) {
        at(0).upper = upper;
        at(1).lower = upper;
    }
    else if (selected == n - 1) {
        at(selected).lower = lower;
        at(selected - 1).upper = lower;
    }
    else {
        at(selected).lower = lower;
        at(selected).upper = upper;
        at(selected - 1).upper = lower;
        at(selected + 1).lower = upper;
    }
    // Rows the move ran over collapse; the first and the last row's outer bounds stay.
    if (selected > 0 && at(selected).lower < oldLower) {
        // With 0-10, 10-20, 20-30, moving the last row's lower bound to 5 leaves 0-5, 5-5, 5-30.
        for (int k = selected - 1; k >= 0 && at(k).lower > at(k).upper; --k) {
            at(k).lower = at(k).upper;
            if (k > 0)
                at(k - 1).upper = at(k).lower;
        }
    }
    if (selected < n - 1 && at(selected).upper > oldUpper) {
        for (int k = selected + 1; k < n && at(k).lower > at(k).upper; ++k) {
            at(k).upper = at(k).lower;
            if (k < n - 1)
                at(k + 1).lower = at(k).upper;
        }
    }
}

void DeleteRange(std::vector<RangeItem>& rows, int selected)
{
    const int n = static_cast<int>(rows.size());
    if (selected <= 0 || selected >= n - 1)
        return;
    // The predecessor must take the upper bound before the row is erased, or a gap would remain.
    rows[static_cast<std::size_t>(selected - 1)].upper = rows[static_cast<std::size_t>(selected)].upper;
    rows.erase(rows.begin() + selected);
}

void RemoveEmptyRows(std::vector<RangeItem>& rows, bool floating)
{
    std::erase_if(rows, [floating](const RangeItem& row) {
        // Without floating, 3.2 to 3.9 counts as empty, while 2.9 to 3.1 stays.
        return floating ? row.lower == row.upper : std::trunc(row.lower) == std::trunc(row.upper);
    });
}
