#pragma once
// Work of one drawing split into parts run on a few threads at once: the drawing thread takes
// parts itself while helper threads wake up, so a slow wake-up costs no more than its share.

#include <cstddef>
#include <functional>

namespace moLib {

// The number of parts that count items are worth splitting into: 1 when they are too few to
// pay for the hand-over, or when the caller is itself a part (parts never wait for parts).
[[nodiscard]] int DrawingPartsFor(std::size_t count);

// How many threads a drawing's parts can run on at once, the drawing thread among them: 1 when
// the caller is itself a part.
[[nodiscard]] int DrawingThreadCount();

// Runs work(part) once for every part in [0, parts), on several threads when parts > 1, and
// returns when all have ended; the first exception a part throws is thrown again here, after
// the others have ended.
void RunDrawingParts(int parts, const std::function<void(int part)>& work);

using RangeWork = std::function<void(std::size_t begin, std::size_t end, int part)>;
// Splits [0, count) into parts ranges in order and runs work(begin, end, part) for each of
// them, as RunDrawingParts does.
void ForDrawingRanges(std::size_t count, int parts, const RangeWork& work);
// The same in DrawingPartsFor(count) ranges.
void ForDrawingRanges(std::size_t count, const RangeWork& work);

}  // namespace moLib
