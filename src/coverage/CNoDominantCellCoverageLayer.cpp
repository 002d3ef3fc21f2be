/*
 * Keeps a sample when enough cells are heard at nearly the same level. The serving level must
 * reach the floor; neighbours that reach it too are added, and the strongest and weakest give the
 * spread tested at the end.
 */
#include "coverage/CNoDominantCellCoverageLayer.h"

#include <algorithm>
#include <cstdlib>

std::optional<SamplePoint> CNoDominantCellCoverageLayer::PointOfSample(const SampleReading& sample)
{
    const NetCoverThresholds& thresholds = Thresholds();
    const std::optional<double> serving = sample.HeardLevel(0);
    if (!serving || !(*serving >= thresholds.nNoDomLevel))
        return std::nullopt;
    SamplePoint point;
    double strongest = *serving;
    double weakest = *serving;
    int count = 1;
    point.cells.Add(0);
    for (int number = 1; number <= m_nNborFieldCount; ++number) {
        const std::optional<double> level = sample.HeardLevel(number);
        if (!level || *level < thresholds.nNoDomLevel)
            continue;
        strongest = std::max(strongest, *level);
        weakest = std::min(weakest, *level);
        point.cells.Add(number);
        ++count;
    }
    // A minimum of 0 or less yields no points. With levels -70, -73 and -75, a minimum of 3 and a
    // maximum spread of 6, the spread is 5 and the value 3.
    if (thresholds.nNoDomMinCells <= 0 || count < thresholds.nNoDomMinCells ||
        strongest - weakest > std::abs(thresholds.nNoDomMaxSpread))
        return std::nullopt;
    point.value = count;
    return point;
}
