#pragma once
// The numbers of the bitmaps the bitmap symbols draw, and the size of their pictures.

namespace bitsym {

// The trace arrows: bitmap kFirstTraceArrow + p points at p * 15 degrees counter-clockwise
// from east (0 east, 6 north, 12 west, 18 south, 24 east again).
inline constexpr int kFirstTraceArrow = 2088;
inline constexpr int kTraceArrowCount = 25;
inline constexpr int kPictureSize = 16;

[[nodiscard]] constexpr bool IsTraceArrow(int number)
{
    return number >= kFirstTraceArrow && number < kFirstTraceArrow + kTraceArrowCount;
}

}  // namespace bitsym
