#pragma once
// The code plan checks of the TD-SCDMA cells: which cells reuse one value (check kinds 46-53 of
// IDBMapper::LoadCodeQuery and LoadCodeVerify, a query and its verification each) and the pairs
// they form.
//
// Rules:
// - 46/47 reuse a main channel (UARFCN) with a CellParameterID; 48/49 a main channel with a
//   Sync_dl; 50/51 a custom code group; 52/53 a CellParameterID alone.
// - The custom code group of a CellParameterID is the one the project's group table gives it; a
//   code the table does not name is a group of its own. Whether two cells of a group share a
//   channel (main or secondary) is the layer's test, not the grouping's.
// - A cell without the values its kind reuses (-255) reuses nothing.
// - A query restricted to a channel or code (-255: any) keeps the groups of that channel or code.
// - Every pair of cells of a group is formed once, the earlier cell in table order first.
// - A pair with a cell without a valid position has no distance and is left out.

#include "forgeworks/mapper/CellCatalog.h"

#include <unordered_map>
#include <vector>

namespace codeplan {

enum class Reuse { ChannelAndCode, ChannelAndSyncDl, CustomGroup, Code };

// The reuse of a check kind; false for a kind outside 46-53.
[[nodiscard]] bool ReuseOfKind(int kind, Reuse& reuse);
// Kinds 46, 48, 50 and 52 are the queries; their verifications are one above.
[[nodiscard]] inline bool IsQueryKind(int kind)
{
    return kind % 2 == 0;
}

// The custom code groups: CellParameterID -> group id.
using CodeGroups = std::unordered_map<int, int>;
// The group of a code: the table's, else one of the code's own (a value no group id of the
// table takes).
[[nodiscard]] int GroupOfCode(const CodeGroups& groups, int code);

// The value a cell reuses under the rule (channel and code packed in one number); false when the
// cell lacks one of its values.
[[nodiscard]] bool ReuseKey(Reuse reuse, const CellParamRecord& cell, const CodeGroups& groups, long long& key);

struct Group {
    std::vector<const CachedCell*> cells;  // in table order
};

// The groups of two or more cells that reuse one value, in order of their first cell. channel
// and code (-255: any) restrict the groups to those of that main channel and code.
[[nodiscard]] std::vector<Group> ReuseGroups(const std::vector<const CachedCell*>& cells, Reuse reuse,
                                             const CodeGroups& groups, int channel = -255, int code = -255);

struct Pair {
    const CachedCell* first;
    const CachedCell* second;
    double metres;
};

// The pairs of each group no farther apart than limit metres (every pair when limit < 0), in
// group order, the earlier cell first.
[[nodiscard]] std::vector<Pair> ClosePairs(const std::vector<Group>& groups, double limit);

}  // namespace codeplan
