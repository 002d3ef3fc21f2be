#pragma once
// The co- and adjacent-channel groups among the GSM neighbours of one TD cell: neighbours that
// share a BCCH are co-channel (1), neighbours whose BCCHs are one apart adjacent-channel (2), all
// others neither (3). The neighbours are compared in BCCH order, so that the groups do not depend
// on the order in which they were listed; a co-channel match wins over an adjacent one.

#include <vector>

namespace checks {

inline constexpr int kTdCellGroup = 0;
inline constexpr int kCoChannelGroup = 1;
inline constexpr int kAdjacentChannelGroup = 2;
inline constexpr int kOtherGsmGroup = 3;

struct GsmNeighbourEntry {
    int CI = -255;
    int LAC = -255;
    int BCCH = -255;
    int group = kOtherGsmGroup;
};

// Sorts the list by BCCH (ties keep their order) and sets each entry's group.
void GroupGsmNeighbours(std::vector<GsmNeighbourEntry>& neighbours);

// The list has an entry of group 1 or 2.
[[nodiscard]] bool HasChannelGroup(const std::vector<GsmNeighbourEntry>& neighbours);

}  // namespace checks
