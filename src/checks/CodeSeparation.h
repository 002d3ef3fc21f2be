#pragma once
// The isolation distances of the code separation checks, read from the system configuration at
// each use, in metres: each reuse has an ordinary distance and one for cells of one site
// (relation types 4, 5 and 6 of IDBMapper::GetCellRelationType); every other relation type takes
// the ordinary one.

#include "forgeworks/CellParamRecord.h"

namespace checks {

enum class CodeReuse {
    SameCode,  // the same CellParameterID (with or without the same channel)
    SameSyncDl,
    SameCustomGroup,  // and the two cells must share a channel
};

struct IsolationDistances {
    double ordinary = 0;
    double sameSite = 0;
};

[[nodiscard]] IsolationDistances IsolationOf(CodeReuse reuse);
// The distance of the pair's relation type.
[[nodiscard]] double IsolationFor(const IsolationDistances& distances, int relationType);
// The two cells have a channel in common among their main and two secondary channels.
[[nodiscard]] bool ShareFrequency(const CellParamRecord& a, const CellParamRecord& b);

}  // namespace checks
