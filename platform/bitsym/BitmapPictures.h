#pragma once
// The pictures of the numbered bitmaps: the 25 direction arrows of a log trace (2088 to 2112)
// and one event icon for every other number. Drawn here, so that every number has a picture.

#include <QImage>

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

// The picture of a bitmap number, kPictureSize pixels square with a transparent background.
// Numbers below 1 have no picture (a null image).
[[nodiscard]] QImage DrawBitmapPicture(int number);

} // namespace bitsym
