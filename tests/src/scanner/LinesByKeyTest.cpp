// The lines of many points made in parts and joined: each key's own run, found in whichever part
// holds it; a key held with no line is held, one never added is not.
#include <gtest/gtest.h>

#include "scanner/LinesByKey.h"

#include <optional>
#include <string>
#include <vector>

namespace {

// Each key's lines end at x = key + 0.1 * i, so a run shows whose it is.
std::vector<CellLineRecord> LinesOf(int key, int count)
{
    std::vector<CellLineRecord> lines(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        lines[static_cast<std::size_t>(i)].dToX = key + 0.1 * i;
    return lines;
}

std::optional<std::vector<double>> Ends(const LinesByKey& held, int key)
{
    const auto run = held.Of(key);
    if (!run)
        return std::nullopt;
    std::vector<double> ends;
    for (const CellLineRecord& line : *run)
        ends.push_back(line.dToX);
    return ends;
}

TEST(LinesByKeyTest, EachKeyFindsItsOwnRunInTheJoinedParts)
{
    // Keys per part with their line counts; the second part is empty.
    const std::vector<std::vector<std::pair<int, int>>> made = {{{2, 1}, {5, 0}, {7, 3}}, {}, {{8, 2}}, {{12, 0}}};
    LinesByKey held;
    EXPECT_TRUE(held.IsEmpty());
    std::vector<LinesByKey::Part> parts(made.size());
    for (std::size_t p = 0; p < made.size(); ++p) {
        for (const auto& [key, count] : made[p]) {
            std::vector<CellLineRecord> lines = LinesOf(key, count);
            parts[p].Add(key, lines);
        }
        parts[p].Seal();
    }
    held.Join(parts);
    ASSERT_FALSE(held.IsEmpty());
    for (const auto& part : made) {
        for (const auto& [key, count] : part) {
            SCOPED_TRACE(key);
            std::vector<double> expected;
            for (const CellLineRecord& line : LinesOf(key, count))
                expected.push_back(line.dToX);
            EXPECT_EQ(Ends(held, key), expected);
        }
    }
    for (const int missing : {0, 1, 3, 6, 9, 13})
        EXPECT_EQ(Ends(held, missing), std::nullopt) << missing;
    held.Clear();
    EXPECT_TRUE(held.IsEmpty());
    EXPECT_EQ(Ends(held, 2), std::nullopt);
}

}  // namespace
