#pragma once
// Base of the strongest and second-strongest cell coverage layers: a sample becomes a point when
// its record value (the level it has at its best, or second best, cells) is not -255.

#include "coverage/CMultiCellCoverageLayer.h"

#include "network/StrongestCells.h"

class CBestServerCoverageLayer : public CMultiCellCoverageLayer {
public:
    using CMultiCellCoverageLayer::CMultiCellCoverageLayer;

protected:
    std::optional<SamplePoint> PointOfSample(const SampleReading& sample) override;
    // The sample's value with its cells; a value of -255 when it does not qualify.
    virtual SamplePoint RecordValue(const SampleReading& sample);
    // The value and cells from a search of the sample's levels (FindStrongestCells or
    // FindSecondStrongestCells); a value below the network's level threshold is none.
    template <class Search>
    SamplePoint SearchedValue(const SampleReading& sample, Search search);
};

template <class Search>
SamplePoint CBestServerCoverageLayer::SearchedValue(const SampleReading& sample, Search search)
{
    // Searched once per sample of a whole stream: the buffer is kept from one sample to the next.
    thread_local std::vector<int> bestCells;
    SamplePoint point;
    search([&sample](int number, double& level) { return sample.ReadLevel(number, level); }, m_nNborFieldCount,
           point.value, bestCells);
    for (const int number : bestCells)
        point.cells.Add(number);
    // A level that cannot be compared with the threshold is below it.
    if (!(point.value >= Thresholds().nLevelThreshold))
        point.value = -255.0;
    return point;
}
