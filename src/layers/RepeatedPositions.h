#pragma once
// The record road leaves out a record whose position is the last one added (IsLastLocation); the
// column road applies that rule to stretches of rows at once. Each stretch is filtered on its own
// as if its first row were added; then, stretch by stretch in order, its start is walked again
// from the true last position until both walks add the same row, from where they agree (both then
// stand on that row's position). The walk is short: it ends at the first row that moves.

#include "molib/core/DrawingThreads.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

struct SamplePosition {
    double lon;
    double lat;
};

// Drops from the stretches (rows in order, the stretches in order) every row that the record road
// would leave out, starting from last, the position added before the first row; the position of
// the last row kept, last when none is. positionOf(row) and same(a, b) are called on several
// threads at once; same need not be transitive (positions that agree to some digits).
template <class PositionOf, class Same>
SamplePosition DropRepeatedPositions(std::vector<std::vector<std::uint32_t>>& stretches, SamplePosition last,
                                     const PositionOf& positionOf, const Same& same)
{
    // Each stretch's rows as the record road would keep them after its first row.
    std::vector<std::vector<std::uint32_t>> kept(stretches.size());
    moLib::RunDrawingParts(static_cast<int>(stretches.size()), [&](int part) {
        const std::vector<std::uint32_t>& rows = stretches[static_cast<std::size_t>(part)];
        std::vector<std::uint32_t>& keep = kept[static_cast<std::size_t>(part)];
        keep.reserve(rows.size());
        SamplePosition at{};
        for (const std::uint32_t row : rows) {
            const SamplePosition position = positionOf(row);
            if (!keep.empty() && same(position, at))
                continue;
            keep.push_back(row);
            at = position;
        }
    });
    for (std::size_t part = 0; part < stretches.size(); ++part) {
        std::vector<std::uint32_t>& rows = stretches[part];
        std::vector<std::uint32_t>& keep = kept[part];
        // The true walk until it adds a row the stretch's own walk added too.
        std::vector<std::uint32_t> walked;
        std::size_t next = 0;  // the stretch's own next kept row
        bool agree = false;
        for (std::size_t row = 0; row < rows.size() && !agree; ++row) {
            const bool ownKept = next < keep.size() && keep[next] == rows[row];
            next += ownKept ? 1 : 0;
            const SamplePosition position = positionOf(rows[row]);
            if (same(position, last))
                continue;
            walked.push_back(rows[row]);
            last = position;
            agree = ownKept;
        }
        if (!agree) {
            rows = std::move(walked);
            continue;
        }
        last = positionOf(keep.back());
        // Mostly both walks kept the same first rows.
        const auto walkedUpTo = keep.begin() + static_cast<std::ptrdiff_t>(next);
        if (!std::equal(walked.begin(), walked.end(), keep.begin(), walkedUpTo)) {
            walked.insert(walked.end(), walkedUpTo, keep.end());
            keep = std::move(walked);
        }
        rows = std::move(keep);
    }
    return last;
}
