/*
 * Makes a sample's point by handing FindStrongestCells to SearchedValue as the search over its
 * levels.
 */
#include "coverage/CStrongestCellCoverageLayer.h"

SamplePoint CStrongestCellCoverageLayer::RecordValue(const SampleReading& sample)
{
    return SearchedValue(sample, [](const LevelReader& levels, int count, double& best, std::vector<int>& cells) {
        return FindStrongestCells(levels, count, best, cells);
    });
}
