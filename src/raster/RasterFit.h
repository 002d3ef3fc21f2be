#pragma once
// The placement of an image from control points: an ordinary least-squares straight line per
// axis, longitude against pixel column and latitude against pixel row, unturned.

#include "molib/data/raster/WorldFile.h"

#include <vector>

struct GeoControlPoint {
    double longitude = 0.0;
    double latitude = 0.0;
    int pixelX = 0;
    int pixelY = 0;
};

enum class FitFault {
    None,
    TooFew,  // fewer than two points
    Vertical,  // every point in one pixel column: no east-west scale
    Horizontal,  // every point in one pixel row: no north-south scale
    NoSpan,  // every point at one longitude or one latitude: a zero pixel size
};

struct RasterFit {
    FitFault fault = FitFault::None;
    moLib::WorldFile world;  // set when there is no fault: A, 0, 0, E, C, F
};

[[nodiscard]] RasterFit FitControlPoints(const std::vector<GeoControlPoint>& points);
// The message of a fault; the automatic fit shows it with "!" after it.
[[nodiscard]] const char* FitFaultText(FitFault fault);
