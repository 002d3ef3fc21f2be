// The strongest and second-strongest of a sample's levels, read by IE id from a subject whose
// reads may fail; and the inner searches over plain lists of values.
#include <gtest/gtest.h>

#include "listenkit/ISubject.h"
#include "network/StrongestCells.h"

#include <initializer_list>
#include <map>
#include <optional>
#include <vector>

namespace {

constexpr int kServingId = 100;
constexpr int kFirstNborId = 200;

// One sample: the level of each IE id it has. A read of any other id fails and, as the host's
// readers may, leaves the variable as it was.
class LevelSubject : public ISubject {
public:
    LevelSubject(std::optional<double> serving, std::initializer_list<std::optional<double>> neighbours)
    {
        if (serving)
            m_levels[kServingId] = *serving;
        int id = kFirstNborId;
        for (const std::optional<double>& level : neighbours) {
            if (level)
                m_levels[id] = *level;
            ++id;
        }
    }
    int ReadValueByID(int id, double& value) override
    {
        const auto it = m_levels.find(id);
        if (it == m_levels.end())
            return 0;
        value = it->second;
        return 1;
    }

private:
    std::map<int, double> m_levels;
};

// The table holds no vectors: GCC 12 at -O3 takes their members of an array of cases for
// uninitialised.
struct Found {
    bool found;
    double best;
    std::initializer_list<int> indices;
};

constexpr Found kNone{false, -255.0, {}};
constexpr std::nullopt_t kFails = std::nullopt;

struct Case {
    const char* what;
    std::optional<double> serving;
    std::initializer_list<std::optional<double>> neighbours;
    Found strongest;
    Found second;
};

TEST(StrongestCellsTest, StrongestAndSecondOfTheReadLevels)
{
    const Case cases[] = {
        {"ties", -70, {-70, -80}, {true, -70, {0, 1}}, {true, -80, {2}}},
        {"all equal", -60, {-60, -60}, {true, -60, {0, 1, 2}}, kNone},
        {"equal to ten digits", -70, {-70.00000000001}, {true, -70, {0, 1}}, kNone},
        {"serving only", -70, {}, {true, -70, {0}}, kNone},
        {"every level -255", -255, {-255, -255}, kNone, kNone},
        {"-255 is no second level", -100, {-255}, {true, -100, {0}}, kNone},
        // A failed read must not repeat the level read before it.
        {"failed neighbour after a tie", -75, {kFails, -75}, {true, -75, {0, 2}}, kNone},
        {"failed neighbour among seconds", -60, {-90, kFails, -90}, {true, -60, {0}}, {true, -90, {1, 3}}},
        {"failed serving", kFails, {-85, -95}, {true, -85, {1}}, {true, -95, {2}}},
        {"every read fails", kFails, {kFails, kFails}, kNone, kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelSubject subject(c.serving, c.neighbours);
        const int count = static_cast<int>(c.neighbours.size());
        double best = 1.0;
        std::vector<int> indices{99};
        EXPECT_EQ(FindStrongestCells(&subject, kServingId, kFirstNborId, count, best, indices), c.strongest.found);
        EXPECT_EQ(best, c.strongest.best);
        EXPECT_EQ(indices, std::vector<int>(c.strongest.indices));

        best = 1.0;
        indices = {99};
        EXPECT_EQ(FindSecondStrongestCells(&subject, kServingId, kFirstNborId, count, best, indices), c.second.found);
        EXPECT_EQ(best, c.second.best);
        EXPECT_EQ(indices, std::vector<int>(c.second.indices));
    }
}

TEST(StrongestCellsTest, WithoutASubjectThereIsNoLevel)
{
    double best = 1.0;
    std::vector<int> indices{3};
    EXPECT_FALSE(FindStrongestCells(nullptr, kServingId, kFirstNborId, 2, best, indices));
    EXPECT_EQ(best, -255.0);
    EXPECT_TRUE(indices.empty());
}

TEST(StrongestCellsTest, TheInnerSearchesKeepTheirFloor)
{
    // Below the floor nothing changes; at or above it the floor rises and indices are appended.
    std::vector<int> indices{7};
    double floor = -50.0;
    FindMaxIndices({-60, -70}, indices, floor);
    EXPECT_EQ(floor, -50.0);
    EXPECT_EQ(indices, (std::vector<int>{7}));
    floor = -255.0;
    FindMaxIndices({-80, -60, -70, -60}, indices, floor);
    EXPECT_EQ(floor, -60.0);
    EXPECT_EQ(indices, (std::vector<int>{7, 1, 3}));
    FindMaxIndices({}, indices, floor);
    EXPECT_EQ(floor, -60.0);

    std::vector<double> one{-60};
    BlankIndices({5, 0, -1}, one);
    EXPECT_EQ(one, (std::vector<double>{kBlankLevel}));

    // The second search blanks the greatest in the list it is given, and only that: what the
    // index list held before is no index of it.
    std::vector<double> values{-60, -80, -60, -90};
    indices = {7};
    floor = -255.0;
    FindSecondMaxIndices(values, indices, floor);
    EXPECT_EQ(floor, -80.0);
    EXPECT_EQ(indices, (std::vector<int>{1}));
    EXPECT_EQ(values, (std::vector<double>{kBlankLevel, -80, kBlankLevel, -90}));
}

}  // namespace
