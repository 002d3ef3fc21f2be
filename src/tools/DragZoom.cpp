#include "tools/DragZoom.h"

#include "mapctl/CMap1Ex.h"
#include "molib/control/IMapEvents.h"
#include "molib/geometry/CMoPoint.h"

#include <algorithm>

namespace {

// A drag smaller than this in map units is a click.
constexpr double kSmallestDrag = 1e-6;

// The extent twice as wide and high as the map's, centred on the dragged rectangle and kept
// within the full extent. Width and height are taken once, before any side moves.
moLib::CMoRectangle ZoomedOut(const moLib::CMap1Ex& map, const moLib::CMoRectangle& dragged)
{
    moLib::CMoRectangle extent = map.GetExtent();
    extent.ScaleRectangle(2.0);
    const double halfWidth = extent.GetWidth() * 0.5;
    const double halfHeight = extent.GetHeight() * 0.5;
    const moLib::CMoPoint centre = dragged.GetCenter();
    double left = centre.GetX() - halfWidth;
    double right = centre.GetX() + halfWidth;
    double top = centre.GetY() + halfHeight;
    double bottom = centre.GetY() - halfHeight;
    if (const moLib::CMoRectangle full = map.GetFullExtent(); !full.IsEmpty()) {
        left = std::max(full.GetLeft(), left);
        right = std::min(full.GetRight(), right);
        top = std::min(full.GetTop(), top);
        bottom = std::max(full.GetBottom(), bottom);
    }
    extent.SetLeft(left);
    extent.SetRight(right);
    extent.SetTop(top);
    extent.SetBottom(bottom);
    return extent;
}

}  // namespace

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
    if (dragged.IsEmpty() || !(dragged.GetWidth() > kSmallestDrag) || !(dragged.GetHeight() > kSmallestDrag))
        return false;
    const moLib::CMoPoint press = map.ToMapPoint(static_cast<float>(x), static_cast<float>(y));
    if (press.GetX() < dragged.GetRight() && press.GetY() > dragged.GetBottom())
        map.SetExtent(dragged);
    else if (press.GetX() > dragged.GetLeft() && press.GetY() < dragged.GetTop())
        map.SetExtent(ZoomedOut(map, dragged));
    return true;
}
