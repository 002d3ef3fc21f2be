#include "coverage/COverDistanceCoverageLayer.h"

#include "basekit/geo/GeoMath.h"
#include "coverage/SampleServingCell.h"
#include "network/CellLookups.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Up to this latitude a plane scaled by the latitude's cosine tells distances within a city to
// well under the margin below.
constexpr double kPlaneLatitude = 70.0;
constexpr double kPlaneMargin = 0.02;
constexpr double kRadians = std::numbers::pi / 180.0;

}  // namespace

bool COverDistanceCoverageLayer::IsFar(const CellParamRecord& cell, double threshold) const
{
    if (cell.Longitude == -255.0 || cell.Latitude == -255.0)
        return false;
    // Every sample is tested against several cells: the plane settles all but the cells near the
    // threshold, which the great circle decides.
    if (std::fabs(m_dSampleLat) < kPlaneLatitude) {
        const double east = (cell.Longitude - m_dSampleLon) * std::cos((cell.Latitude + m_dSampleLat) * 0.5 * kRadians);
        const double north = cell.Latitude - m_dSampleLat;
        const double plane = std::hypot(east, north) * basekit::kMetresPerDegree;
        if (plane < threshold * (1.0 - kPlaneMargin))
            return false;
        if (plane > threshold * (1.0 + kPlaneMargin))
            return true;
    }
    return CalDistance(m_dSampleLon, m_dSampleLat, cell.Longitude, cell.Latitude) >= threshold;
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
