/*
 * Makes a sample's point by handing FindSecondStrongestCells to SearchedValue as the search over
 * its levels.
 */
#include "coverage/CSecondCellCoverageLayer.h"

SamplePoint CSecondCellCoverageLayer::RecordValue(const SampleReading& sample)
{
    return SearchedValue(sample, [](const LevelReader& levels, int count, double& best, std::vector<int>& cells) {
        return FindSecondStrongestCells(levels, count, best, cells);
    });
}
