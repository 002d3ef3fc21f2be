/*
 * Sorts the GSM neighbours by BCCH so that equal and consecutive channels stand side by side, then
 * marks co- and adjacent-channel groups in one pass over neighbouring pairs.
 */
#include "checks/GsmChannelGroups.h"

#include <algorithm>

namespace checks {

void GroupGsmNeighbours(std::vector<GsmNeighbourEntry>& neighbours)
{
    std::stable_sort(neighbours.begin(), neighbours.end(),
                     [](const GsmNeighbourEntry& a, const GsmNeighbourEntry& b) { return a.BCCH < b.BCCH; });
    for (GsmNeighbourEntry& entry : neighbours)
        entry.group = kOtherGsmGroup;
    for (std::size_t i = 1; i < neighbours.size(); ++i) {
        GsmNeighbourEntry& previous = neighbours[i - 1];
        GsmNeighbourEntry& entry = neighbours[i];
        if (entry.BCCH == previous.BCCH) {
            previous.group = entry.group = kCoChannelGroup;
        }
        else if (entry.BCCH == previous.BCCH + 1) {
            // An adjacent match must not downgrade a co-channel entry: BCCHs 50, 50, 51 become
            // groups 1, 1, 2. In 50, 51, 51 the middle entry is first set to 2, then raised to 1
            // by the next pair.
            if (previous.group != kCoChannelGroup)
                previous.group = kAdjacentChannelGroup;
            entry.group = kAdjacentChannelGroup;
        }
    }
}

bool HasChannelGroup(const std::vector<GsmNeighbourEntry>& neighbours)
{
    return std::any_of(neighbours.begin(), neighbours.end(), [](const GsmNeighbourEntry& entry) {
        return entry.group == kCoChannelGroup || entry.group == kAdjacentChannelGroup;
    });
}

}  // namespace checks
