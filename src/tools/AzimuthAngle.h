#pragma once
// The geometry of the angle tool: the angle at a cell between the direction to a point and the
// cell's antenna azimuth, in plain degree coordinates.

#include <optional>

// The unset value of an azimuth (and of every cell parameter).
inline constexpr double kUnsetAzimuth = -255.0;

// Where the azimuth line of a cell at (cellX, cellY) ends: one and a half site radii (metres)
// along the azimuth (degrees clockwise from north), at 1 / 110940 degree per metre.
void AzimuthLineEnd(double cellX, double cellY, double azimuth, int radius, double& endX, double& endY);
// The angle in degrees (0 to 180) at the cell between the point (x, y) and the azimuth line's end
// (endX, endY); 0 when the point lies on the cell or the azimuth line has no length. The cosine is
// kept within [-1, 1], so nearly parallel directions give 0 or 180 and never NaN.
double AngleAtCell(double x, double y, double cellX, double cellY, double endX, double endY);
// The angle at a cell of azimuth (unset: none) between the point (x, y) and the cell's azimuth
// line of the site radius, whose end is stored in endX and endY.
std::optional<double> AngleToAzimuth(double x, double y, double cellX, double cellY, double azimuth, int radius,
                                     double& endX, double& endY);
