#pragma once
// The pictures of the plug-in's window icons, by icon id.

#include <QImage>

namespace icons {

// A 32 x 32 icon image; a null image for an id without a picture.
QImage WindowIcon(unsigned iconId);

}  // namespace icons
