/*
 * Tests shapes against the coordinate limit number by number; a single NaN or number out of range
 * refuses the whole shape.
 */
#include "mapctl/DrawingCoordinates.h"

#include "molib/geometry/PathData.h"

#include <algorithm>

bool AreDrawingCoordinates(std::span<const double> values)
{
    // An empty range passes, since no value in it fails.
    return std::all_of(values.begin(), values.end(), IsDrawingCoordinate);
}

bool HasDrawingCoordinates(const moLib::CMoPathShape& shape)
{
    return shape && AreDrawingCoordinates(shape.GetPathData().Coordinates());
}

bool HasDrawingCoordinates(const moLib::CMoSidedShape& shape)
{
    if (!shape)
        return false;
    const double sides[] = {shape.GetLeft(), shape.GetTop(), shape.GetRight(), shape.GetBottom()};
    return AreDrawingCoordinates(sides);
}
