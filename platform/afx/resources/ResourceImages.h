#pragma once
// Decoding of image resources (PNG or BMP bytes) for the window layer.
// Look-ups go through the resource chain (ResourceRegistry.h); a missing id or
// undecodable bytes give a null image or icon and the arrow cursor.

#include "afx/resources/ResourceTables.h"

#include <QCursor>
#include <QIcon>
#include <QImage>

namespace afx {

QImage LoadBitmapResource(UINT id);
QIcon LoadIconResource(UINT id);
// The cursor image with the hot spot the table gives.
QCursor LoadCursorResource(UINT id);

// Image of the button at index (counting buttons only, separators skipped) cut
// from the toolbar's image strip; null when the strip is missing or too short.
QImage ToolbarButtonImage(const ToolbarResource& toolbar, int buttonIndex);

// Decoded images are kept by the embedded bytes they came from; a module that goes away takes
// its bytes with it, so unregistering a module forgets them all.
void ForgetDecodedImages();

}  // namespace afx
