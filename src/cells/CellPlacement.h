#pragma once
// Where and how a cell is drawn, as its table gives it, and whether it can be drawn at all.
//
// A directed cell needs a usable position, an azimuth within 0-360 and carrier values with
// 1 <= index <= count. An omnidirectional cell (beam width 360) is drawn as a ring whatever its
// azimuth: many tables give omni cells none (-255). A beam width outside (0, 360] is drawn as
// 60 degrees, and is reported as such.

#include <cstddef>
#include <iterator>

struct CellPlacement {
    double longitude = -255.0;
    double latitude = -255.0;
    double azimuth = -255.0;
    double beamWidth = -255.0;
    double carrierCount = -255.0;
    double carrierIndex = -255.0;
};

enum class CellPlacementProblem { None, Position, Azimuth, Carriers };

// The columns a cell is placed by, in the order they are read.
inline constexpr const char* kPlacementColumns[] = {"Longitude", "Latitude",   "Azimuth",
                                                    "BeamWidth", "CalCarrNum", "CalCarrIn"};
inline constexpr std::size_t kBeamWidthColumn = 3;

// The placement read column by column, read(i, value) reading kPlacementColumns[i] into value
// (true when it was read; a failed read leaves the value as it was). The first column that cannot
// be read is given, else null: without a beam width the cell is drawn with the default one.
template <class Read>
const char* ReadCellPlacement(const Read& read, CellPlacement& cell)
{
    double* const values[] = {&cell.longitude, &cell.latitude,     &cell.azimuth,
                              &cell.beamWidth, &cell.carrierCount, &cell.carrierIndex};
    for (std::size_t i = 0; i < std::size(values); ++i) {
        if (!read(i, *values[i]) && i != kBeamWidthColumn)
            return kPlacementColumns[i];
    }
    return nullptr;
}

[[nodiscard]] CellPlacementProblem CheckCellPlacement(const CellPlacement& cell);
// The beam width is one the drawing replaces by 60 degrees.
[[nodiscard]] bool HasDefaultBeamWidth(const CellPlacement& cell);
// The beam width is below 4 degrees: the sector's wedge opens half the beam in whole degrees,
// halved again, so it has no width and nothing is drawn.
[[nodiscard]] bool HasNarrowBeamWidth(const CellPlacement& cell);
