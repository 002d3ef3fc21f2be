// The grid's nearest point against a scan of every point, on layouts that
// stress its sizing and its stop test.

#include "forgeworks/mapper/FreqCodeGrid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {
// The expected answer: squared distances order the points as the distances themselves do, without
// a square root. Of equally near points the smallest index wins, whatever their order in the
// vector; an empty vector gives 0.
std::uint32_t NearestByScan(const std::vector<PlanePoint>& points, double x, double y)
{
    double best = 0;
    std::uint32_t found = 0;
    bool any = false;
    for (const PlanePoint& p : points) {
        const double dx = p.x - x, dy = p.y - y, d = dx * dx + dy * dy;
        // The flag lets the first point in at any distance; without it the initial best of 0 would
        // beat every point not exactly at the query.
        if (!any || d < best || (d == best && p.index < found)) {
            best = d;
            found = p.index;
            any = true;
        }
    }
    return found;
}

struct Layout {
    std::string name;
    std::function<PlanePoint(std::mt19937&, std::uint32_t)> point;
    int count;
};

double Unit(std::mt19937& random)
{
    // The generator gives 0 to 4294967295, so dividing by 2^32 stays in [0, 1): 2147483648 gives
    // 0.5, and 1 is never reached.
    return static_cast<double>(random()) / 4294967296.0;
}

TEST(FreqCodeGrid, AnswersWhatAScanOfEveryPointAnswers)
{
    const std::vector<Layout> layouts = {
        {"uniform",
         [](std::mt19937& r, std::uint32_t i) {
             return PlanePoint{104 + Unit(r) * 0.5, 31 + Unit(r) * 0.4, i};
         },
         300},
        {"one point",
         [](std::mt19937&, std::uint32_t i) {
             return PlanePoint{104.1, 31.2, i};
         },
         1},
        {"all on one spot",
         [](std::mt19937&, std::uint32_t i) {
             return PlanePoint{104.1, 31.2, i};
         },
         20},
        {"on a horizontal line",
         [](std::mt19937& r, std::uint32_t i) {
             return PlanePoint{104 + Unit(r), 31.2, i};
         },
         200},
        {"on a vertical line",
         [](std::mt19937& r, std::uint32_t i) {
             return PlanePoint{104.3, 31 + Unit(r), i};
         },
         200},
        {"thin strip",
         [](std::mt19937& r, std::uint32_t i) {
             return PlanePoint{104 + Unit(r), 31.2 + Unit(r) * 1e-6, i};
         },
         200},
        {"two far clusters",
         [](std::mt19937& r, std::uint32_t i) {
             // Even indices land near (104, 31), odd ones near (104.8, 31.8), 50 in each cluster.
             const double shift = i % 2 ? 0.8 : 0;
             return PlanePoint{104 + shift + Unit(r) * 0.01, 31 + shift + Unit(r) * 0.01, i};
         },
         100},
        {"a lattice with repeated positions",
         [](std::mt19937&, std::uint32_t i) {
             // 300 points share 100 positions: 7, 107 and 207 all sit at (104.07, 31), so a query
             // there must answer 7.
             return PlanePoint{104 + (i % 10) * 0.01, 31 + (i / 10 % 10) * 0.01, i};
         },
         300},
    };
    // The fixed seed makes runs repeat. Layouts and queries draw from this one generator, so
    // adding or moving a layout changes the numbers of those after it.
    std::mt19937 random(7);
    for (const Layout& layout : layouts) {
        std::vector<PlanePoint> points;
        for (int i = 0; i < layout.count; ++i)
            points.push_back(layout.point(random, static_cast<std::uint32_t>(i)));
        const FreqCodeGrid grid(points);
        // Queries on the points, between them and far off the grid on every side.
        for (int q = 0; q < 2000; ++q) {
            double x, y;
            if (q % 4 == 0) {
                const PlanePoint& p = points[random() % points.size()];
                x = p.x;
                y = p.y;
            }
            else {
                // 1.2 keeps x within 103.8 to 105 and y within 30.8 to 32; 6.0, used for half the
                // queries, widens this to 101.4 to 107.4 and 28.4 to 34.4.
                const double spread = q % 4 == 1 ? 1.2 : 6.0;
                x = 104.4 + (Unit(random) - 0.5) * spread;
                y = 31.4 + (Unit(random) - 0.5) * spread;
            }
            ASSERT_EQ(grid.Nearest(x, y), NearestByScan(points, x, y)) << layout.name << " at " << x << ", " << y;
        }
    }
}
}  // namespace
