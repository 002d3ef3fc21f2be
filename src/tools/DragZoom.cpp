/*
 * Zooms or pans the map by a drag pressed without modifier keys. The right button hands over to
 * the map's Pan; a left drag tracks a rectangle, and the corner where it began decides between
 * showing that rectangle and showing the doubled extent from ZoomedOutExtent.
 */
#include "tools/DragZoom.h"

#include "mapctl/CMap1Ex.h"
#include "molib/control/IMapEvents.h"
#include "molib/geometry/CMoPoint.h"

#include <algorithm>

namespace {

// A drag smaller than this in map units is a click.
constexpr double kSmallestDrag = 1e-6;

}  // namespace

moLib::CMoRectangle ZoomedOutExtent(const moLib::CMoRectangle& extent, const moLib::CMoRectangle& full,
                                    const moLib::CMoRectangle& dragged)
{
    moLib::CMoRectangle zoomed = extent.Clone();
    zoomed.ScaleRectangle(2.0);
    const double halfWidth = zoomed.GetWidth() * 0.5;
    const double halfHeight = zoomed.GetHeight() * 0.5;
    const moLib::CMoPoint centre = dragged.GetCenter();
    double left = centre.GetX() - halfWidth;
    double right = centre.GetX() + halfWidth;
    double top = centre.GetY() + halfHeight;
    double bottom = centre.GetY() - halfHeight;
    // Edges are cut at the full extent, not shifted: a width of 100 doubled around x = 50 spans
    // -50 to 150, and a full extent starting at 0 leaves 0 to 150.
    if (!full.IsEmpty()) {
        left = std::max(full.GetLeft(), left);
        right = std::min(full.GetRight(), right);
        top = std::min(full.GetTop(), top);
        bottom = std::max(full.GetBottom(), bottom);
    }
    zoomed.SetLeft(left);
    zoomed.SetRight(right);
    zoomed.SetTop(top);
    zoomed.SetBottom(bottom);
    return zoomed;
}

bool ZoomByDrag(moLib::CMap1Ex& map, short button, short shift, long x, long y)
{
    if (shift != 0)
        return false;
    if (button == moLib::MouseButton::Right) {
        map.Pan();
        return false;
    }
    if (button != moLib::MouseButton::Left)
        return false;
    const moLib::CMoRectangle dragged = map.TrackRectangle();
    // The negated comparisons also turn away NaN sizes.
    if (dragged.IsEmpty() || !(dragged.GetWidth() > kSmallestDrag) || !(dragged.GetHeight() > kSmallestDrag))
        return false;
    const moLib::CMoPoint press = map.ToMapPoint(static_cast<float>(x), static_cast<float>(y));
    // Y grows upwards. On a rectangle from (0, 0) to (10, 10) a press at (0, 10) zooms in and one
    // at (10, 0) zooms out; the other two corners change nothing but still return true.
    if (press.GetX() < dragged.GetRight() && press.GetY() > dragged.GetBottom())
        map.SetExtent(dragged);
    else if (press.GetX() > dragged.GetLeft() && press.GetY() < dragged.GetTop())
        map.SetExtent(ZoomedOutExtent(map.GetExtent(), map.GetControlFullExtent(), dragged));
    return true;
}
