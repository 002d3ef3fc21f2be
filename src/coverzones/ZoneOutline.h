#pragma once
// The outline of a cell's coverage zone from the positions its samples were measured at: the
// directions around the cell are cut into sectors of width degrees, each sector keeps the sample
// farthest from the cell (the first of equal distances), and these points are joined in sector
// order. A ring when the points lie all around the cell; when they lie within less than a half
// circle, a fan that begins after its widest gap and closes through the cell.

#include "coverzones/ZoneSamples.h"

#include <span>
#include <vector>

struct ZonePoint {
    double lon;
    double lat;
    int level;
};

// The sector of a point seen from the cell: its bearing (truncated to whole degrees) divided by
// width; -1 for a level below threshold (equal passes) and for a width outside 1..360.
int ZoneSectorOf(const ZonePosition& cell, const ZonePoint& point, int width, int threshold);

// The outline's points in drawing order, the cell last when the fan closes through it; empty when
// fewer than two sectors hold a point.
std::vector<ZonePosition> ZoneOutline(const ZonePosition& cell, std::span<const ZonePoint> points, int width,
                                      int threshold);
