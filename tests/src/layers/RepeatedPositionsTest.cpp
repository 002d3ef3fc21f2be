// Repeated positions left out stretch by stretch keep the rows that the record road, which
// compares each row with the last one it added, keeps, wherever the stretches are cut.
#include <gtest/gtest.h>

#include "basekit/geo/GeoMath.h"
#include "layers/RepeatedPositions.h"

#include <cstdint>
#include <vector>

namespace {

bool Same(const SamplePosition& a, const SamplePosition& b)
{
    return IsEqualDouble(a.lon, b.lon, 8) && IsEqualDouble(a.lat, b.lat, 8);
}

// The record road: each row against the last position added.
std::vector<std::uint32_t> KeptOneByOne(const std::vector<SamplePosition>& positions, SamplePosition& last)
{
    std::vector<std::uint32_t> kept;
    for (std::uint32_t row = 0; row < positions.size(); ++row) {
        if (Same(positions[row], last))
            continue;
        kept.push_back(row);
        last = positions[row];
    }
    return kept;
}

TEST(RepeatedPositionsTest, EveryCutIntoStretchesKeepsWhatTheRecordRoadKeeps)
{
    // Steps of 0.6e-8 agree with their neighbours but not with the step after: which row a run of
    // them keeps depends on the last row added, not on the row before.
    const double tiny = 0.6e-8;
    const std::vector<std::vector<double>> drives = {
        {1, 1, 2, 2, 2, 3, 1, 1, 4},
        {1, 1 + tiny, 1 + 2 * tiny, 1 + 3 * tiny, 1 + 4 * tiny, 2, 2 + tiny, 2, 2 - tiny},
        {5, 5, 5, 5, 5, 5, 5, 5, 5},
    };
    for (const std::vector<double>& lons : drives) {
        std::vector<SamplePosition> positions;
        for (const double lon : lons)
            positions.push_back({lon, 31.23});
        for (const SamplePosition start : {SamplePosition{-255, -255}, positions.front()}) {
            SamplePosition expectedLast = start;
            const std::vector<std::uint32_t> expected = KeptOneByOne(positions, expectedLast);
            // Three stretches cut at every pair of places, empty ones among them.
            for (std::uint32_t first = 0; first <= positions.size(); ++first) {
                for (std::uint32_t second = first; second <= positions.size(); ++second) {
                    SCOPED_TRACE(testing::Message()
                                 << lons[1] << " cut at " << first << ", " << second << " from " << start.lon);
                    std::vector<std::vector<std::uint32_t>> stretches(3);
                    for (std::uint32_t row = 0; row < positions.size(); ++row)
                        stretches[row < first ? 0 : (row < second ? 1 : 2)].push_back(row);
                    const SamplePosition last = DropRepeatedPositions(
                        stretches, start, [&](std::uint32_t row) { return positions[row]; }, Same);
                    std::vector<std::uint32_t> kept;
                    for (const std::vector<std::uint32_t>& stretch : stretches)
                        kept.insert(kept.end(), stretch.begin(), stretch.end());
                    EXPECT_EQ(kept, expected);
                    EXPECT_EQ(last.lon, expectedLast.lon);
                    EXPECT_EQ(last.lat, expectedLast.lat);
                }
            }
        }
    }
}

}  // namespace
