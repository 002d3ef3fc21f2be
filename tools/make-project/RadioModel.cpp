/*
 * Turns a point of a drive into a list of the cells of one network heard there. The constructor
 * sets the band's constants and sorts the cells by map square, Measure gathers the candidates
 * around the point, and Level works out their levels from antenna, path loss and shadowing.
 * Shadowing and the random generator carry over from call to call, so points must be measured in
 * driving order, and the plan, held by reference, must outlive the model.
 */
#include "make-project/RadioModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double kBucket = 1000.0;
constexpr int kReachBuckets = 3;  // cells further than about 3 km are not heard in a city
constexpr double kShadowSigma = 7.0;
constexpr double kDecorrelation = 50.0;  // metres
constexpr double kAntennaGain = 15.0;
constexpr double kMobileHeight = 1.5;
// The 900 MHz street level: car body and clutter between the roofs, which Hata's urban curve
// (made for receivers in the open) leaves out.
constexpr double kGsmClutterLoss = 25.0;
// The strongest level a drive measures in any network: right under a mast the path loss curves
// (made for kilometres) give levels of -20 dBm, which no receiver in a car reports.
constexpr double kLevelCeiling = -40.0;

long BucketKey(long x, long y)
{
    return x * 1000003L + y;
}
long BucketOf(double metres)
{
    // Rounds down, not towards zero: -200 m belongs to square -1, where a bare cast would make
    // square 0 two kilometres wide.
    return static_cast<long>(std::floor(metres / kBucket));
}
}  // namespace

RadioModel::RadioModel(const NetworkPlan& plan, Network network, std::uint64_t seed)
    : m_plan(plan), m_ceiling(kLevelCeiling), m_random(seed)
{
    switch (network) {
    case Network::TdScdma:
        m_frequencyMHz = 2017.0;
        m_floor = -115.0;
        break;
    case Network::Gsm:
        m_frequencyMHz = 940.0;
        m_floor = -110.0;
        m_clutterLoss = kGsmClutterLoss;
        break;
    case Network::Lte:
        m_frequencyMHz = 2600.0;
        m_floor = -125.0;
        break;
    }
    for (size_t i = 0; i < plan.cells.size(); ++i) {
        const PlannedCell& cell = plan.cells[i];
        if (cell.network != network)
            continue;
        // Tall sites stay out of the squares, because the search around a point would lose them
        // beyond its few kilometres.
        if (cell.height >= kTallSiteHeight)
            m_tallCells.push_back(static_cast<int>(i));
        else
            m_buckets[BucketKey(BucketOf(cell.east), BucketOf(cell.north))].push_back(static_cast<int>(i));
    }
}

double RadioModel::PathLoss(double metres, double baseHeight) const
{
    // The 20 m minimum keeps the logarithm finite at the foot of the mast.
    const double km = std::max(metres, 20.0) / 1000.0;
    const double logF = std::log10(m_frequencyMHz);
    const double mobile = (1.1 * logF - 0.7) * kMobileHeight - (1.56 * logF - 0.8);
    const double slope = (44.9 - 6.55 * std::log10(baseHeight)) * std::log10(km);
    if (m_frequencyMHz >= 1500.0)
        return 46.3 + 33.9 * logF - 13.82 * std::log10(baseHeight) - mobile + slope + 3.0;
    return 69.55 + 26.16 * logF - 13.82 * std::log10(baseHeight) - mobile + slope;
}

double RadioModel::Level(int index, double east, double north, double rho, double innovation)
{
    const PlannedCell& cell = m_plan.cells[static_cast<size_t>(index)];
    const double de = east - cell.east, dn = north - cell.north;
    const double bearing = std::atan2(de, dn) * 180.0 / std::numbers::pi;
    // Folds the difference into 0 to 180 degrees: bearing -170 and azimuth 170 give 200 after
    // fmod, so 20 degrees off. Adding 540 keeps the argument of fmod from going negative.
    const double off = std::fabs(std::fmod(bearing - cell.azimuth + 540.0, 360.0) - 180.0);
    const double pattern = -std::min(12.0 * (off / cell.beamWidth) * (off / cell.beamWidth), 20.0);
    // A cell's first value is drawn with the full sigma; later ones keep the share rho of the
    // last.
    auto [shadow, fresh] = m_shadowing.try_emplace(index, 0.0);
    shadow->second = fresh ? kShadowSigma * m_random.Normal() : rho * shadow->second + innovation * m_random.Normal();
    const double level = cell.txPower + kAntennaGain + pattern - PathLoss(std::hypot(de, dn), cell.height) -
                         m_clutterLoss + shadow->second;
    return std::min(level, m_ceiling);
}

std::vector<HeardCell> RadioModel::Measure(double east, double north, double stepMetres)
{
    // The two factors together hold the spread at kShadowSigma however long the step: 10 m gives
    // rho 0.82 and an innovation of about 4.0 dB.
    const double rho = std::exp(-stepMetres / kDecorrelation);
    const double innovation = std::sqrt(1.0 - rho * rho) * kShadowSigma;
    std::vector<HeardCell> heard;
    // Level runs before the floor test, so the shadowing of a candidate too weak to report still
    // moves on with the drive.
    const auto hear = [&](int index) {
        const double level = Level(index, east, north, rho, innovation);
        if (level >= m_floor)
            heard.push_back({index, level});
    };
    const long bx = BucketOf(east), by = BucketOf(north);
    for (long x = bx - kReachBuckets; x <= bx + kReachBuckets; ++x) {
        for (long y = by - kReachBuckets; y <= by + kReachBuckets; ++y) {
            const auto it = m_buckets.find(BucketKey(x, y));
            if (it == m_buckets.end())
                continue;
            for (int index : it->second)
                hear(index);
        }
    }
    for (int index : m_tallCells)
        hear(index);
    // Cells cut to the ceiling tie at exactly -40 dBm; the index then settles their order, so
    // equal seeds give equal lists.
    std::sort(heard.begin(), heard.end(), [](const HeardCell& a, const HeardCell& b) {
        return a.level != b.level ? a.level > b.level : a.cell < b.cell;
    });
    return heard;
}
