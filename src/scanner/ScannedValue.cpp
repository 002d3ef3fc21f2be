/*
 * Gathers through the data mapper what matching samples to a cell needs: its channel and code, how
 * many cells share them, and where they lie.
 */
#include "scanner/ScannedValue.h"

#include "basekit/geo/GeoMath.h"
#include "forgeworks/IDBMapper.h"

ScannedCellPlan ScannedCellPlan::Of(IDBMapper* mapper, int ci)
{
    ScannedCellPlan plan;
    plan.ci = ci;
    if (!mapper || mapper->GetCellFreqCode(ci, plan.code, plan.channel) != 1)
        return plan;
    plan.known = true;
    std::vector<CellParamRecord> cells;
    mapper->GetCellsByFreqCode(static_cast<short>(plan.channel), static_cast<short>(plan.code), cells);
    plan.sharing = cells.size();
    // A cell with either coordinate unset still counts in sharing, so sharing can exceed
    // placed.size().
    for (const CellParamRecord& cell : cells)
        if (cell.Longitude != -255.0 && cell.Latitude != -255.0)
            plan.placed.push_back({cell.CI, cell.Longitude, cell.Latitude});
    return plan;
}

double DistanceToPlacedCell(double lon, double lat, const ScannedCellPlan::PlacedCell& cell)
{
    return CalDistance(lon, lat, cell.lon, cell.lat);
}
