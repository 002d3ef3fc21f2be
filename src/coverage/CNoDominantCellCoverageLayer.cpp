#include "coverage/CNoDominantCellCoverageLayer.h"

#include <algorithm>
#include <cstdlib>

CNoDominantCellCoverageLayer::CNoDominantCellCoverageLayer(CGeopane* view)
    : CMultiCellCoverageLayer(view, MapLayerNoDominantCellCoverage)
{
    m_dValue = 0.0;
}

bool CNoDominantCellCoverageLayer::QualifiesRecord(ISubject* subject)
{
    ClearRecordCells();
    m_dValue = 0.0;
    const NetCoverThresholds& thresholds = Thresholds();
    const std::optional<double> serving = LevelOf(subject, 0);
    if (!serving || !(*serving >= thresholds.nNoDomLevel))
        return false;
    double strongest = *serving;
    double weakest = *serving;
    int count = 1;
    ListRecordCell(0);
    for (int number = 1; number <= m_nNborFieldCount; ++number) {
        const std::optional<double> level = LevelOf(subject, number);
        if (!level || *level < thresholds.nNoDomLevel)
            continue;
        strongest = std::max(strongest, *level);
        weakest = std::min(weakest, *level);
        ListRecordCell(number);
        ++count;
    }
    if (thresholds.nNoDomMinCells <= 0 || count < thresholds.nNoDomMinCells ||
        strongest - weakest > std::abs(thresholds.nNoDomMaxSpread))
        return false;
    m_dValue = count;
    return true;
}
