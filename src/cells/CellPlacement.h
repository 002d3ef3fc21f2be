#pragma once
// Where and how a cell is drawn, as its table gives it, and whether it can be drawn at all.
//
// A directed cell needs a usable position, an azimuth within 0-360 and carrier values with
// 1 <= index <= count. An omnidirectional cell (beam width 360) is drawn as a ring whatever its
// azimuth: many tables give omni cells none (-255). A beam width outside (0, 360] is drawn as
// 60 degrees, and is reported as such.

struct CellPlacement {
    double longitude = -255.0;
    double latitude = -255.0;
    double azimuth = -255.0;
    double beamWidth = -255.0;
    double carrierCount = -255.0;
    double carrierIndex = -255.0;
};

enum class CellPlacementProblem { None, Position, Azimuth, Carriers };

[[nodiscard]] CellPlacementProblem CheckCellPlacement(const CellPlacement& cell);
// The beam width is one the drawing replaces by 60 degrees.
[[nodiscard]] bool HasDefaultBeamWidth(const CellPlacement& cell);
// The beam width is below 4 degrees: the sector's wedge opens half the beam in whole degrees,
// halved again, so it has no width and nothing is drawn.
[[nodiscard]] bool HasNarrowBeamWidth(const CellPlacement& cell);
