#pragma once
// Internal: how window DCs (CClientDC, CWindowDC, GetDC) reach the screen.
//
// Qt widgets can only be painted inside their paint events, so a window DC draws on a
// transparent overlay image of the window's size. When the DC is released and it drew
// something, that image becomes the window's overlay: it is painted over the window's own
// painting at every paint, until a later window DC that draws replaces it or the window
// is resized. Reading a window DC (BitBlt from it, GetPixel) renders the window with its
// overlay and then the DC's own drawing so far. Raster operations (SetROP2) on a window DC
// combine with the overlay, not with the window's picture: inverting rubber bands belong on
// a memory DC or on the painter of the window's own paint.

#include <QImage>

class QWidget;

namespace afx {

void ShowWindowOverlay(QWidget* widget, const QImage& overlay);
// The window's picture now: its own painting, its overlay on top.
QImage RenderWindow(QWidget* widget);

}  // namespace afx
