#include "coverage/COverDistanceCoverageLayer.h"

#include "basekit/geo/GeoMath.h"
#include "coverage/SampleServingCell.h"
#include "network/CellLookups.h"

#include <algorithm>

bool COverDistanceCoverageLayer::IsFar(const CellParamRecord& cell, double threshold) const
{
    return cell.Longitude != -255.0 && cell.Latitude != -255.0 &&
           CalDistance(m_dSampleLon, m_dSampleLat, cell.Longitude, cell.Latitude) >= threshold;
}

bool COverDistanceCoverageLayer::QualifiesRecord(ISubject* subject)
{
    ClearRecordCells();
    const NetCoverThresholds& thresholds = Thresholds();
    const int protocol = GetProtocolType();
    std::optional<double> strongest;
    const auto far = [&](int number, double level) {
        ListRecordCell(number);
        strongest = std::max(strongest.value_or(level), level);
    };
    if (const std::optional<double> level = LevelOf(subject, 0); level && *level >= thresholds.nOverDistLevel) {
        const std::optional<CellParamRecord> cell =
            FindSampleServingCell(subject, protocol, Fields(), m_ieIds, m_dSampleLon, m_dSampleLat);
        if (cell && IsFar(*cell, thresholds.dOverDistance))
            far(0, *level);
    }
    for (int index = 0; index < m_nNborFieldCount; ++index) {
        const std::optional<double> level = LevelOf(subject, index + 1);
        const std::optional<FreqCode> heard = NeighbourFreqCodeOf(subject, index);
        if (!level || !heard || *level < thresholds.nOverDistLevel)
            continue;
        int ci = -255;
        int lac = -255;
        CellParamRecord cell;
        if (FindCellByFreqCode(protocol, m_dSampleLon, m_dSampleLat, heard->code, heard->channel, ci, lac) &&
            FindCellByCI(protocol, ci, lac, cell) && IsFar(cell, thresholds.dOverDistance))
            far(index + 1, *level);
    }
    if (!strongest)
        return false;
    m_dValue = *strongest;
    return true;
}
