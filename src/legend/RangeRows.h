#pragma once
// The rows of the class-break dialog: the ranges of one IE in ascending order, each with its
// interval type and the display attributes of its class, which travel with the row through every
// split, merge and update so that no class takes another's colour.

#include "afx/core/Types.h"

#include <vector>

struct CSegment;

struct RangeItem {
    double lower = 0.0;
    double upper = 0.0;
    int intervalType = -1;  // -1: not chosen yet
    COLORREF colour = 0x00C0C0C0;
    WORD size = 8;
    int symbol = 35;
};

inline constexpr int kMaxRangeRows = 10;

// A row of a segment, and the segment of a row stored under key.
RangeItem RangeItemOf(const CSegment& segment);
void FillSegment(const RangeItem& row, int key, CSegment& segment);

// n rows from min to max in equal steps (running sums), without interval types; the rows take
// the display attributes of the old rows by position, the defaults beyond them.
std::vector<RangeItem> SplitEvenly(double min, double max, int n, const std::vector<RangeItem>& old);
// Splits the rows where lower and upper fall into them; pieces keep their row's attributes and
// have no interval type. FALSE, rows unchanged, when more than kMaxRangeRows rows would result.
BOOL AddRange(std::vector<RangeItem>& rows, double lower, double upper);
// Moves the selected row's bounds and its neighbours' with them; rows overrun by the move
// collapse to empty rows (removed by RemoveEmptyRows). Nothing for one row or a bad index.
void UpdateRange(std::vector<RangeItem>& rows, int selected, double lower, double upper);
// Merges a middle row into its predecessor; nothing for the first or last row.
void DeleteRange(std::vector<RangeItem>& rows, int selected);
// Drops rows whose bounds are equal (compared truncated toward zero unless floating).
void RemoveEmptyRows(std::vector<RangeItem>& rows, bool floating);
