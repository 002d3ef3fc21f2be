/*
 * Sorts a cell's placement into drawable or the first reason it is not, and singles out beam
 * widths drawn at the default or not at all.
 */
#include "cells/CellPlacement.h"

#include "basekit/geo/GeoMath.h"

namespace {

constexpr double kOmniBeamWidth = 360.0;

}  // namespace

CellPlacementProblem CheckCellPlacement(const CellPlacement& cell)
{
    if (!IsValidLont(cell.longitude) || !IsValidLati(cell.latitude))
        return CellPlacementProblem::Position;
    // Written as a negated range so that a NaN azimuth is refused too, as NaN fails both
    // comparisons.
    if (cell.beamWidth != kOmniBeamWidth && !(cell.azimuth >= 0.0 && cell.azimuth <= 360.0))
        return CellPlacementProblem::Azimuth;
    if (!(cell.carrierCount >= 1.0 && cell.carrierIndex >= 1.0 && cell.carrierIndex <= cell.carrierCount))
        return CellPlacementProblem::Carriers;
    return CellPlacementProblem::None;
}

bool HasDefaultBeamWidth(const CellPlacement& cell)
{
    return !(cell.beamWidth > 0.0 && cell.beamWidth <= kOmniBeamWidth);
}

bool HasNarrowBeamWidth(const CellPlacement& cell)
{
    return cell.beamWidth > 0.0 && cell.beamWidth < 4.0;
}
