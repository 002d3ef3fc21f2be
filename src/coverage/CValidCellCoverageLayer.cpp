/*
 * Values a sample by how many of its cells reach the level threshold. CountValidCells treats
 * serving cell and neighbours alike, and PointOfSample turns a count of 0 into no point.
 */
#include "coverage/CValidCellCoverageLayer.h"

std::optional<SamplePoint> CValidCellCoverageLayer::PointOfSample(const SampleReading& sample)
{
    const SamplePoint point = CountValidCells(sample);
    if (point.value <= 0)
        return std::nullopt;
    return point;
}

SamplePoint CValidCellCoverageLayer::CountValidCells(const SampleReading& sample)
{
    const int threshold = Thresholds().nLevelThreshold;
    SamplePoint point;
    int count = 0;
    for (int number = 0; number <= m_nNborFieldCount; ++number) {
        const std::optional<double> level = sample.HeardLevel(number);
        if (level && *level >= threshold) {
            point.cells.Add(number);
            ++count;
        }
    }
    point.value = count;
    return point;
}
