#pragma once
// The value (a level, under a prefix) at which a scanner sample heard one cell: of the sample's
// scan entries of the cell's channel and code, largest first, the single one goes to the nearest
// of the cells that share that channel and code, several go by descending distance. The cell's
// look-ups are made once per load (ScannedCellPlan); the sample is read through a reader of its
// record (the record road) or of its row (the column road), which offers:
//   bool Entry(int i, double& channel, double& code) const  scan entry i + 1, both read
//   bool Value(int i, double& value) const                   its value under the prefix
//   bool Position(double& lon, double& lat) const
//   bool NearestCell(double lon, double lat, int code, int channel, int& ci) const

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

class IDBMapper;

// A chosen cell's channel and code and the positioned cells that share them, as the data mapper
// gives them.
struct ScannedCellPlan {
    struct PlacedCell {
        int ci;
        double lon, lat;
    };
    int ci = -255;
    bool known = false;  // the mapper knows the cell's channel and code
    int code = -255;
    int channel = -255;
    std::size_t sharing = 0;  // the cells of that channel and code
    std::vector<PlacedCell> placed;  // those of them with a position, in the mapper's order

    static ScannedCellPlan Of(IDBMapper* mapper, int ci);
};

// The scan entries the values are collected from.
inline constexpr int kCollectedScanEntries = 32;

// The distance from (lon, lat) to a cell's position.
double DistanceToPlacedCell(double lon, double lat, const ScannedCellPlan::PlacedCell& cell);

// The values of the sample's entries of that channel and code (channel and code read truncated
// toward zero, compared as 16-bit numbers), largest first.
template <class Sample>
std::vector<double> CollectScanned(const Sample& sample, short channel, short code)
{
    std::vector<double> values;
    for (int i = 0; i < kCollectedScanEntries; ++i) {
        double scannedChannel = -255.0;
        double scannedCode = -255.0;
        if (!sample.Entry(i, scannedChannel, scannedCode) || scannedChannel == -255.0 || scannedCode == -255.0)
            continue;
        if (static_cast<short>(static_cast<int>(scannedChannel)) != channel ||
            static_cast<short>(static_cast<int>(scannedCode)) != code)
            continue;
        double value = -255.0;
        if (sample.Value(i, value) && value != -255.0)
            values.push_back(value);
    }
    std::sort(values.begin(), values.end(), std::greater<>());
    return values;
}

// The cell's place among its positioned sharing cells by their distance from the sample, the
// farthest 0; -255 when the sample has no position or the cell no place.
template <class Sample>
int DistanceRankOf(const ScannedCellPlan& plan, const Sample& sample)
{
    double lon = -255.0;
    double lat = -255.0;
    if (!sample.Position(lon, lat) || !plan.known)
        return -255;
    std::vector<double> distances;
    std::optional<double> own;
    for (const ScannedCellPlan::PlacedCell& cell : plan.placed) {
        const double d = DistanceToPlacedCell(lon, lat, cell);
        distances.push_back(d);
        if (cell.ci == plan.ci)
            own = d;
    }
    if (!own)
        return -255;
    // Farthest first: the values, largest first, are paired with the cells from the farthest on.
    std::sort(distances.begin(), distances.end(), std::greater<>());
    return static_cast<int>(std::find(distances.begin(), distances.end(), *own) - distances.begin());
}

// The value at which the sample heard the plan's cell; -255 when it did not.
template <class Sample>
double ScannedValueOf(const ScannedCellPlan& plan, const Sample& sample)
{
    if (!plan.known)
        return -255.0;
    const std::vector<double> values =
        CollectScanned(sample, static_cast<short>(plan.channel), static_cast<short>(plan.code));
    if (values.empty())
        return -255.0;
    if (plan.sharing == 1 && values.size() == 1)
        return values.front();
    if (plan.sharing > 1 && values.size() == 1) {
        // The single value is the nearest sharing cell's.
        double lon = -255.0;
        double lat = -255.0;
        int nearest = -255;
        return sample.Position(lon, lat) && sample.NearestCell(lon, lat, plan.code, plan.channel, nearest) &&
                       nearest == plan.ci
                   ? values.front()
                   : -255.0;
    }
    const int rank = DistanceRankOf(plan, sample);
    return rank >= 0 && rank < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(rank)] : -255.0;
}
