/*
 * Finds samples that hear distant cells loudly enough, and values them by the strongest such
 * level. PointOfSample tests the serving cell and then the neighbours: the level against the floor
 * first, then a lookup of the cell, then IsFar. IsFar tries a cheap flat distance before the great
 * circle.
 */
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

bool COverDistanceCoverageLayer::IsFar(const SampleReading& sample, const CellParamRecord& cell, double threshold)
{
    const double sampleLon = sample.Longitude();
    const double sampleLat = sample.Latitude();
    if (cell.Longitude == -255.0 || cell.Latitude == -255.0)
        return false;
    // Every sample is tested against several cells: the plane settles all but the cells near the
    // threshold, which the great circle decides.
    if (std::fabs(sampleLat) < kPlaneLatitude) {
        // A degree of longitude shrinks with the cosine of the latitude; scaling by it puts east
        // and north in the same unit before the conversion to metres.
        const double east = (cell.Longitude - sampleLon) * std::cos((cell.Latitude + sampleLat) * 0.5 * kRadians);
        const double north = cell.Latitude - sampleLat;
        const double plane = std::hypot(east, north) * basekit::kMetresPerDegree;
        // With a threshold of 1000 m, a plane distance under 980 is near and one over 1020 is far;
        // what lies between goes on to CalDistance.
        if (plane < threshold * (1.0 - kPlaneMargin))
            return false;
        if (plane > threshold * (1.0 + kPlaneMargin))
            return true;
    }
    return CalDistance(sampleLon, sampleLat, cell.Longitude, cell.Latitude) >= threshold;
}

std::optional<SamplePoint> COverDistanceCoverageLayer::PointOfSample(const SampleReading& sample)
{
    const NetCoverThresholds& thresholds = Thresholds();
    const int protocol = GetProtocolType();
    SamplePoint point;
    std::optional<double> strongest;
    // Records a far cell and raises strongest, which stays empty until the first one and so tells
    // at the end whether there is a point.
    const auto far = [&](int number, double level) {
        point.cells.Add(number);
        strongest = std::max(strongest.value_or(level), level);
    };
    if (const std::optional<double> level = sample.HeardLevel(0); level && *level >= thresholds.nOverDistLevel) {
        const std::optional<CellParamRecord> cell = FindSampleServingCell(sample, protocol);
        if (cell && IsFar(sample, *cell, thresholds.dOverDistance))
            far(0, *level);
    }
    for (int index = 0; index < m_nNborFieldCount; ++index) {
        const std::optional<double> level = sample.HeardLevel(index + 1);
        const std::optional<FreqCode> heard = sample.NeighbourFreqCode(index);
        if (!level || !heard || *level < thresholds.nOverDistLevel)
            continue;
        int ci = -255;
        int lac = -255;
        CellParamRecord cell;
        // The order matters: the first lookup fills ci and lac, the second uses them to fill cell,
        // and IsFar reads the position from cell.
        if (FindCellByFreqCode(protocol, sample.Longitude(), sample.Latitude(), heard->code, heard->channel, ci, lac) &&
            FindCellByCI(protocol, ci, lac, cell) && IsFar(sample, cell, thresholds.dOverDistance))
            far(index + 1, *level);
    }
    if (!strongest)
        return std::nullopt;
    point.value = *strongest;
    return point;
}
