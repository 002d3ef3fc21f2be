#pragma once
// Lines from one point to another, as layers, tools and overlays draw them (lines to cells,
// offsets, check results).

#include "molib/geometry/CMoLine.h"

// A line of one part from (x1, y1) to (x2, y2); empty when the line or its points cannot be made.
moLib::CMoLine CreateLine(double x1, double y1, double x2, double y2);
