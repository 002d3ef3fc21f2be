#pragma once
// The outline of one cell as the cell layers draw it, in degrees of longitude and latitude taken
// alike (one degree is 110,940 m, without correction for latitude):
// - an omnidirectional cell (beam width 360): a ring from 10 m to half the site radius;
// - a directed cell: a wedge whose apex lies 10 m from the site along the azimuth, cut by a disc
//   of the site radius around the site;
// - a cell of a multi-carrier site (carrier count and index both at least 2): the slice of that
//   wedge between index - 1 and index parts of the radius, less 5 m at its inner side, so that the
//   carriers of one sector lie one behind the other.
// Discs are the map engine's: kEllipseSegments vertices on the circle, equally spaced in angle
// about the site, so the outline is the one the engine's own area operations give.

#include "molib/data/table/ArcOutlines.h"
#include "molib/geometry/PathData.h"

#include <array>

namespace sector {

inline constexpr double kDegreesPerMetre = 9.013881377321074e-6;
// The degree-to-radian factor the cell drawing uses throughout.
inline constexpr double kRadiansPerDegree = 0.017453277777777776;

struct Cell {
    double azimuth;  // degrees clockwise from north
    double x;  // the site, degrees
    double y;
    double beamWidth;  // degrees; outside (0, 360] it counts as 60
    int radius;  // the site radius, metres
    int carrierCount;
    int carrierIndex;
};

// About how many vertices the outline of a directed cell has: its disc's arc over the 30-odd
// degrees of a usual wedge, and the wedge's corners.
inline constexpr int kUsualOutlinePoints = 40;

// The wedge: the apex, then the far corners at direction - n and direction + n degrees
// (direction counter-clockwise from east, n half the half beam width, truncated), reach + 0.0008
// from the apex. It opens about half the beam width and reaches far past the disc that cuts it.
[[nodiscard]] std::array<moLib::Vertex, 3> MakeSectorPoints(double apexX, double apexY, double reach, double direction,
                                                            int halfBeamWidth);

// The cell's rings, closed, outer rings clockwise and holes counter-clockwise; empty when nothing
// of the cell is left (a site radius too small for the apex, a wedge without width).
[[nodiscard]] moLib::PathData Outline(const Cell& cell);
// The discs whose vertices most vertices of the cell's outline are: the omni ring's two, or the
// outer disc and the inner one of a carrier's slice (ShapeColumn keeps the outline by them).
[[nodiscard]] moLib::CircleHint Discs(const Cell& cell);

}  // namespace sector
