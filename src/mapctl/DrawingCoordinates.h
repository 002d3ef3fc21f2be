#pragma once
// The coordinates a stored drawing may have: finite numbers no farther from 0 than any map in
// degrees or metres reaches. Beyond that the drawings file's fixed-point numbers grow without
// bound and the map's pixels overflow, so such shapes are refused where they are made or read.

#include "molib/geometry/CMoPathShape.h"
#include "molib/geometry/CMoSidedShape.h"

#include <cmath>
#include <span>

inline constexpr double kMaxDrawingCoordinate = 1e9;

// False for NaN as well.
[[nodiscard]] inline bool IsDrawingCoordinate(double value)
{
    return std::fabs(value) <= kMaxDrawingCoordinate;
}

[[nodiscard]] bool AreDrawingCoordinates(std::span<const double> values);
// False for an empty wrapper.
[[nodiscard]] bool HasDrawingCoordinates(const moLib::CMoPathShape& shape);
[[nodiscard]] bool HasDrawingCoordinates(const moLib::CMoSidedShape& shape);
