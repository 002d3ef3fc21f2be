#include "make-project/NetworkPlan.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <unordered_map>
#include <utility>

namespace {

// The sites whose TD-SCDMA antennas were turned after the database was written, and by how many
// degrees: two the sample drive passes all around.
constexpr std::pair<int, double> kTurnedSites[] = {{22, 40.0}, {9, -50.0}};
constexpr int kTdCarriers[] = {10055, 10063, 10071};
constexpr int kCodeGroups = 32;  // 128 cell parameter ids in groups of four
constexpr int kGsmReuseSites = 4;  // 4/12 frequency reuse
constexpr int kAdjacentChannelSites = 5;
constexpr int kLteEarfcn = 38950;
constexpr int kNeighbours = 8;
constexpr int kSitesPerArea = 30;
// The over-shooting site: its height, and how much stronger its channels are sent.
constexpr double kOverShootHeight = 90.0;
constexpr double kOverShootBoost = 10.0;
const char* const kDistricts[] = {"黄浦", "徐汇", "静安", "浦东", "长宁", "普陀", "虹口", "杨浦"};

// Hexagonal grid positions in rings around the centre, innermost first.
std::vector<std::pair<double, double>> HexPositions(int count, double spacing)
{
    std::vector<std::pair<double, double>> positions{{0.0, 0.0}};
    const double dirs[6][2] = {{1, 0},  {0.5, 0.8660254},   {-0.5, 0.8660254},
                               {-1, 0}, {-0.5, -0.8660254}, {0.5, -0.8660254}};
    for (int ring = 1; static_cast<int>(positions.size()) < count; ++ring) {
        double x = dirs[4][0] * ring * spacing;
        double y = dirs[4][1] * ring * spacing;
        for (int side = 0; side < 6; ++side)
            for (int step = 0; step < ring; ++step) {
                positions.emplace_back(x, y);
                x += dirs[side][0] * spacing;
                y += dirs[side][1] * spacing;
            }
    }
    positions.resize(static_cast<size_t>(count));
    return positions;
}

// Where a sector's coverage lies: a little along its azimuth from the site.
std::pair<double, double> CoverageCentre(const PlannedCell& cell)
{
    const double a = cell.azimuth * std::numbers::pi / 180.0;
    return {cell.east + 250.0 * std::sin(a), cell.north + 250.0 * std::cos(a)};
}

double Distance2(std::pair<double, double> a, std::pair<double, double> b)
{
    return (a.first - b.first) * (a.first - b.first) + (a.second - b.second) * (a.second - b.second);
}

// The nearest cells of a network to each cell of another (or the same) network, by their coverage
// centres, nearer index first among equals; the cells of the lonely site are left without any and
// are nobody's. The candidates come from square buckets of the centres, ring by ring around the
// cell's own, until the rings hold the count and reach beyond the farthest of them: every nearer
// cell is then among them.
void Relate(NetworkPlan& plan, Network from, Network to, int count, int kind, int lonelySite)
{
    constexpr double kBucket = 1000.0;
    const auto bucketOf = [](double metres) { return static_cast<long>(std::floor(metres / kBucket)); };
    std::unordered_map<long long, std::vector<int>> buckets;
    const auto key = [](long x, long y) { return (static_cast<long long>(x) << 32) ^ static_cast<unsigned long>(y); };
    long lowest = 0, highest = 0;
    std::size_t targets = 0;
    for (size_t j = 0; j < plan.cells.size(); ++j) {
        if (plan.cells[j].network != to || plan.cells[j].site == lonelySite)
            continue;
        const auto centre = CoverageCentre(plan.cells[j]);
        const long bx = bucketOf(centre.first), by = bucketOf(centre.second);
        lowest = std::min({lowest, bx, by});
        highest = std::max({highest, bx, by});
        buckets[key(bx, by)].push_back(static_cast<int>(j));
        ++targets;
    }
    const long widest = highest - lowest + 1;
    for (size_t i = 0; i < plan.cells.size(); ++i) {
        if (plan.cells[i].network != from || plan.cells[i].site == lonelySite)
            continue;
        const auto centre = CoverageCentre(plan.cells[i]);
        const long bx = bucketOf(centre.first), by = bucketOf(centre.second);
        const size_t wanted = std::min(targets - (from == to ? 1 : 0), static_cast<size_t>(count));
        std::vector<std::pair<double, int>> candidates;
        for (long ring = 0; ring <= widest; ++ring) {
            for (long x = bx - ring; x <= bx + ring; ++x) {
                for (long y = by - ring; y <= by + ring; ++y) {
                    if (std::max(std::labs(x - bx), std::labs(y - by)) != ring)
                        continue;
                    const auto it = buckets.find(key(x, y));
                    if (it == buckets.end())
                        continue;
                    for (int j : it->second)
                        if (j != static_cast<int>(i))
                            candidates.emplace_back(
                                Distance2(centre, CoverageCentre(plan.cells[static_cast<size_t>(j)])), j);
                }
            }
            if (candidates.size() < wanted)
                continue;
            std::partial_sort(candidates.begin(), candidates.begin() + static_cast<long>(wanted), candidates.end());
            const double reach = static_cast<double>(ring) * kBucket;
            if (wanted == 0 || candidates[wanted - 1].first <= reach * reach)
                break;
        }
        for (size_t k = 0; k < wanted; ++k)
            plan.relations.push_back({static_cast<int>(i), candidates[k].second, kind});
    }
}
}  // namespace

NetworkPlan NetworkPlan::Make(int siteCount, double siteSpacing, SampleRandom& random)
{
    NetworkPlan plan;
    const auto positions = HexPositions(std::max(1, siteCount), siteSpacing);
    for (int site = 0; site < static_cast<int>(positions.size()); ++site) {
        const double east = positions[static_cast<size_t>(site)].first + random.Uniform(-0.1, 0.1) * siteSpacing;
        const double north = positions[static_cast<size_t>(site)].second + random.Uniform(-0.1, 0.1) * siteSpacing;
        plan.radius = std::max(plan.radius, std::hypot(east, north));
        const double rotation = random.Uniform(0.0, 120.0);
        const double height = std::round(random.Uniform(20.0, 40.0));
        const std::string siteName = std::string(kDistricts[site % 8]) + std::to_string(1000 + site);
        for (Network network : {Network::TdScdma, Network::Gsm, Network::Lte}) {
            for (int sector = 0; sector < 3; ++sector) {
                PlannedCell cell;
                cell.network = network;
                cell.site = site;
                cell.sector = sector;
                cell.siteName = siteName;
                cell.east = east;
                cell.north = north;
                cell.azimuth = std::fmod(rotation + 120.0 * sector + random.Uniform(-10.0, 10.0) + 360.0, 360.0);
                cell.azimuth = std::round(cell.azimuth);
                cell.height = height;
                cell.downtilt = std::round(random.Uniform(3.0, 9.0));
                switch (network) {
                case Network::TdScdma:
                    cell.cellName = siteName + "_T" + std::to_string(sector + 1);
                    cell.ci = 10000 + site * 10 + sector + 1;
                    cell.lac = 4000 + site / kSitesPerArea;
                    // Every second site that reuses the code group of one of the first sites (the
                    // plan has kCodeGroups of them) has its carriers one sector on: its cells
                    // reuse the codes on other channels.
                    cell.channel = kTdCarriers[(sector + (site >= kCodeGroups && site % 2 == 1 ? 1 : 0)) % 3];
                    cell.code = ((site * 7) % kCodeGroups) * 4 + sector;
                    cell.txPower = 33.0;
                    break;
                case Network::Gsm:
                    cell.cellName = siteName + "_G" + std::to_string(sector + 1);
                    cell.ci = 20000 + site * 10 + sector + 1;
                    cell.lac = 5000 + site / kSitesPerArea;
                    cell.channel = 60 + ((site % kGsmReuseSites) * 3 + sector) * 2;
                    // Every fifth site puts its third sector right above its second: adjacent
                    // channels among the GSM neighbours of the TD-SCDMA cells nearby.
                    if (site % kAdjacentChannelSites == 0 && sector == 2)
                        cell.channel -= 1;
                    cell.code = (site * 5 + sector * 3) % 64;
                    cell.txPower = 43.0;
                    break;
                case Network::Lte:
                    cell.cellName = siteName + "_L" + std::to_string(sector + 1);
                    cell.ci = (46000 + site) * 256 + sector + 1;
                    cell.lac = 6000 + site / kSitesPerArea;
                    cell.channel = kLteEarfcn;
                    cell.code = (site * 3 + sector) % 504;
                    cell.txPower = 18.0;
                    break;
                }
                plan.cells.push_back(std::move(cell));
            }
        }
    }
    // The outermost site was built last and has no neighbour relation: its cells are lonely.
    const int lonelySite = static_cast<int>(positions.size()) - 1;
    // The site built before it, on the outer ring too, over-shoots.
    const int tallSite = lonelySite - 1;
    for (PlannedCell& cell : plan.cells) {
        if (cell.site != tallSite || tallSite <= 0)
            continue;
        cell.height = kOverShootHeight;
        cell.downtilt = 0;
        cell.txPower += kOverShootBoost;
    }
    for (PlannedCell& cell : plan.cells) {
        for (const auto& [site, turn] : kTurnedSites)
            if (cell.network == Network::TdScdma && cell.site == site)
                cell.recordedOffset = -turn;
    }
    Relate(plan, Network::TdScdma, Network::TdScdma, kNeighbours, 21, lonelySite);
    Relate(plan, Network::TdScdma, Network::Gsm, 3, 31, lonelySite);
    Relate(plan, Network::Gsm, Network::Gsm, kNeighbours, 51, lonelySite);
    return plan;
}
