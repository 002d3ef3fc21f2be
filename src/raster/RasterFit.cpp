/*
 * Places an image by fitting longitude to pixel column and latitude to pixel row, as two lines
 * independent of each other. The number of points is tested first, then the columns, the rows and
 * last the slopes; the first fault ends the fit, so a set with several faults reports just one.
 * The world file counts only when the fault is None.
 */
#include "raster/RasterFit.h"

#include "raster/RasterTexts.h"

#include <cmath>
#include <optional>

namespace {

struct Line {
    double slope = 0.0;
    double intercept = 0.0;
};

// The least-squares line through (x, y); nullopt when every x is the same.
template <typename X, typename Y>
std::optional<Line> FitLine(const std::vector<GeoControlPoint>& points, X x, Y y)
{
    const double n = static_cast<double>(points.size());
    double sx = 0, sxx = 0, sy = 0, sxy = 0;
    for (const GeoControlPoint& point : points) {
        sx += x(point);
        sxx += x(point) * x(point);
        sy += y(point);
        sxy += x(point) * y(point);
    }
    // Pixel coordinates are whole numbers: the sums are exact, so is a zero.
    const double d = n * sxx - sx * sx;
    if (d == 0)
        return std::nullopt;
    // For (0, 10) and (2, 14): n = 2, sx = 2, sxx = 4, sy = 24, sxy = 28, so d = 4, the slope is
    // (56 - 48) / 4 = 2 and the intercept (96 - 56) / 4 = 10.
    return Line{(n * sxy - sy * sx) / d, (sy * sxx - sxy * sx) / d};
}

}  // namespace

RasterFit FitControlPoints(const std::vector<GeoControlPoint>& points)
{
    if (points.size() < 2)
        return {FitFault::TooFew, {}};
    const auto column = [](const GeoControlPoint& p) { return static_cast<double>(p.pixelX); };
    const auto row = [](const GeoControlPoint& p) { return static_cast<double>(p.pixelY); };
    const std::optional<Line> x = FitLine(points, column, [](const GeoControlPoint& p) { return p.longitude; });
    if (!x)
        return {FitFault::Vertical, {}};
    const std::optional<Line> y = FitLine(points, row, [](const GeoControlPoint& p) { return p.latitude; });
    if (!y)
        return {FitFault::Horizontal, {}};
    const moLib::WorldFile world{x->slope, 0.0, 0.0, y->slope, x->intercept, y->intercept};
    // Zero, subnormal, infinite and NaN slopes are turned down in one test.
    if (!std::isnormal(world.columnX) || !std::isnormal(world.rowY))
        return {FitFault::NoSpan, {}};
    return {FitFault::None, world};
}

const char* FitFaultText(FitFault fault)
{
    switch (fault) {
    case FitFault::TooFew: return rastertext::kNeedTwoPoints;
    case FitFault::Vertical: return rastertext::kAllVertical;
    case FitFault::Horizontal: return rastertext::kAllHorizontal;
    case FitFault::NoSpan: return rastertext::kNoSpan;
    case FitFault::None: break;
    }
    return "";
}
