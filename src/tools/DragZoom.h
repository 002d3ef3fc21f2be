#pragma once
// The drag gesture of the tools that pick cells: dragged with the left button from the upper left
// to the lower right, the rectangle becomes the map's extent; from the lower right to the upper
// left, the map zooms out by two around the rectangle, kept inside the full extent; a right drag
// pans the map. Pressed with Shift, Ctrl or Alt, or clicked without dragging, the press is the
// tool's own.

namespace moLib {
class CMap1Ex;
}

// true when the gesture took the left press (either zoom, or a drag in another direction, which
// changes nothing); false for a click, a modified press and the right button (after the pan).
bool ZoomByDrag(moLib::CMap1Ex& map, short button, short shift, long x, long y);
