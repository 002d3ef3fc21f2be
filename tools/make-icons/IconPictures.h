#pragma once
// The pictures of the plug-in's icons, by icon id: the map window's icon and the begin and end
// marks of a drive.

#include <QImage>

namespace icons {

// The icon's image (32 x 32 for the window, 24 x 24 for the route marks); a null image for an id
// without a picture.
QImage IconPicture(unsigned iconId);

}  // namespace icons
