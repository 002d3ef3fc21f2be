#pragma once
// The sample map drawn by the map control in a window of its own and saved as a PNG picture.

#include <QString>

// Builds the layers in a temporary folder, styles them (sectors by sector number, sites with
// their names, the route by its level in five classes with a few levels written beside it, a
// legend of the classes), draws the map at width x height pixels and writes it to pngPath.
// Returns an empty text, or why the picture could not be made.
[[nodiscard]] QString WriteSampleMapPicture(const QString& pngPath, int width, int height);
