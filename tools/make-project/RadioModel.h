#pragma once
// What a receiver hears of one network's cells at a point of a drive: the
// channel's transmit power, a 15 dBi sector antenna with a parabolic
// horizontal pattern, urban Hata path loss for the cell's antenna height
// (COST-231 above 1.5 GHz), the street-level clutter and vehicle loss of the
// 900 MHz band, and log-normal shadowing that is correlated along the route
// (each cell's shadowing follows an AR(1) process over the travelled
// distance). Levels are reported as a drive measures them: none above -40 dBm
// in any network.

#include "make-project/NetworkPlan.h"
#include "make-project/SampleRandom.h"

#include <unordered_map>
#include <vector>

struct HeardCell {
    int cell = 0;  // index into NetworkPlan::cells
    double level = 0;  // dBm
};

class RadioModel {
public:
    RadioModel(const NetworkPlan& plan, Network network, std::uint64_t seed);

    // The cells heard above the receiver's floor at the point, strongest first;
    // stepMetres is the distance travelled since the previous point.
    std::vector<HeardCell> Measure(double east, double north, double stepMetres);
    double Floor() const { return m_floor; }

private:
    double PathLoss(double metres, double baseHeight) const;
    // The level heard of the cell at the point, its shadowing stepped on.
    double Level(int index, double east, double north, double rho, double innovation);

    const NetworkPlan& m_plan;
    double m_frequencyMHz;
    double m_floor;
    double m_clutterLoss = 0;  // dB
    double m_ceiling;  // dBm
    SampleRandom m_random;
    std::unordered_map<long, std::vector<int>> m_buckets;  // cells per 1 km square, tall sites apart
    std::vector<int> m_tallCells;  // heard wherever the drive goes
    std::unordered_map<int, double> m_shadowing;  // dB per cell
};
