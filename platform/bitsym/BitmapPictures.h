#pragma once
// The pictures of the numbered bitmaps: the 25 direction arrows of a log trace (2088 to 2112)
// and one event icon for every other number. Drawn here, so that every number has a picture.

#include "bitsym/BitmapNumbers.h"

#include <QImage>

namespace bitsym {

// The picture of a bitmap number, kPictureSize pixels square with a transparent background.
// Numbers below 1 have no picture (a null image).
[[nodiscard]] QImage DrawBitmapPicture(int number);

}  // namespace bitsym
