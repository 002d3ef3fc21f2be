#pragma once
// The drag gesture of the tools that pick cells (cell cover, cell verify, antenna judge, coverage
// zones, automatic coverage verify): a left drag from the upper left to the lower right zooms the
// map to the dragged rectangle, one from the lower right to the upper left zooms out by two
// around it, kept within the control's full extent, and a right press pans. Not applied while
// Shift, Ctrl or Alt is held (shift is the event's key mask), so that those presses pick at once.

#include "molib/geometry/CMoRectangle.h"

namespace moLib {
class CMap1Ex;
}

// True when the press was a drag the gesture took (a zoom, or a drag in another direction,
// which changes nothing); false for a plain click, a pan and every other press.
bool ZoomByDrag(moLib::CMap1Ex& map, short button, short shift, long x, long y);
// The extent of the zoom out: twice the width and height of extent, centred on the dragged
// rectangle, each side kept within full (unless full is empty). Width and height are taken once,
// before any side moves, so that a side held at the full extent does not shift the other.
moLib::CMoRectangle ZoomedOutExtent(const moLib::CMoRectangle& extent, const moLib::CMoRectangle& full,
                                    const moLib::CMoRectangle& dragged);
