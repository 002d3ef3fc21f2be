/*
 * Groups cells that share a planned value and pairs those lying close together. A check kind
 * selects a Reuse, ReuseGroups gathers cells by their ReuseKey, and ClosePairs measures distances
 * within each group. Nothing is stored between calls, and the results point at the caller's cells,
 * which must outlive them.
 */
#include "forgeworks/mapper/CodePlan.h"

#include "basekit/geo/GeoMath.h"

#include <cmath>
#include <cstdint>

namespace codeplan {

namespace {

// Channel 2 with code 5 gives 8589934597, which is 2 * 2^32 + 5. The unsigned cast stops a
// negative code from overwriting the channel.
long long Packed(int channel, int code)
{
    return (static_cast<long long>(channel) << 32) | static_cast<std::uint32_t>(code);
}

bool IsPlaced(const CellParamRecord& cell)
{
    return IsValidLont(cell.Longitude) && IsValidLati(cell.Latitude);
}

}  // namespace

bool ReuseOfKind(int kind, Reuse& reuse)
{
    switch (kind) {
    case 46:
    case 47: reuse = Reuse::ChannelAndCode; return true;
    case 48:
    case 49: reuse = Reuse::ChannelAndSyncDl; return true;
    case 50:
    case 51: reuse = Reuse::CustomGroup; return true;
    case 52:
    case 53: reuse = Reuse::Code; return true;
    default: return false;
    }
}

// An unlisted code 0 becomes -1 and code 5 becomes -6: distinct values below the table's ids.
int GroupOfCode(const CodeGroups& groups, int code)
{
    const auto found = groups.find(code);
    // The table's group ids are never negative.
    return found == groups.end() ? -1 - code : found->second;
}

// The key is written even when the result is false, so test the result before using it.
bool ReuseKey(Reuse reuse, const CellParamRecord& cell, const CodeGroups& groups, long long& key)
{
    switch (reuse) {
    case Reuse::ChannelAndCode: key = Packed(cell.Channel, cell.Code); return cell.Channel != -255 && cell.Code != -255;
    case Reuse::ChannelAndSyncDl:
        key = Packed(cell.Channel, cell.Sync_dl);
        return cell.Channel != -255 && cell.Sync_dl != -255;
    case Reuse::CustomGroup: key = GroupOfCode(groups, cell.Code); return cell.Code != -255;
    case Reuse::Code: key = cell.Code; return cell.Code != -255;
    }
    return false;
}

std::vector<Group> ReuseGroups(const std::vector<const CachedCell*>& cells, Reuse reuse, const CodeGroups& groups,
                               int channel, int code)
{
    std::vector<Group> found;
    std::unordered_map<long long, std::size_t> place;
    for (const CachedCell* cell : cells) {
        long long key = 0;
        // The filter applies before grouping. If code 5 is used on channels 10 and 20, restricting
        // to channel 10 leaves one cell, and the group is dropped below.
        if (!ReuseKey(reuse, cell->record, groups, key) || (channel != -255 && cell->record.Channel != channel) ||
            (code != -255 && cell->record.Code != code))
            continue;
        // Positions are stored, not pointers, because found may reallocate as it grows.
        const auto [at, added] = place.try_emplace(key, found.size());
        if (added)
            found.emplace_back();
        found[at->second].cells.push_back(cell);
    }
    // Dropped only after the loop, since erasing earlier would shift the positions held in place.
    std::erase_if(found, [](const Group& group) { return group.cells.size() < 2; });
    return found;
}

std::vector<Pair> ClosePairs(const std::vector<Group>& groups, double limit)
{
    std::vector<Pair> pairs;
    // A cheap bound first: a difference of latitude alone already farther than the limit.
    const double latitudeLimit = limit < 0 ? 0 : MeterToLat(limit) * 1.01;
    for (const Group& group : groups) {
        for (std::size_t i = 0; i < group.cells.size(); ++i) {
            const CellParamRecord& a = group.cells[i]->record;
            if (!IsPlaced(a))
                continue;
            // Starting after i forms each pair once: three placed cells give (0,1), (0,2) and
            // (1,2).
            for (std::size_t j = i + 1; j < group.cells.size(); ++j) {
                const CellParamRecord& b = group.cells[j]->record;
                // The latitude bound is one percent wider than the limit, leaving borderline pairs
                // to the measured distance.
                if (!IsPlaced(b) || (limit >= 0 && std::fabs(a.Latitude - b.Latitude) > latitudeLimit))
                    continue;
                const double metres = CalDistance(a.Longitude, a.Latitude, b.Longitude, b.Latitude);
                if (limit < 0 || metres <= limit)
                    pairs.push_back({group.cells[i], group.cells[j], metres});
            }
        }
    }
    return pairs;
}

}  // namespace codeplan
