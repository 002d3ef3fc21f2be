#include "tools/DragZoom.h"

#include "mapctl/CMap1Ex.h"
#include "molib/control/IMapEvents.h"

#include <algorithm>

namespace {
// A tracked rectangle no larger than this (map units) is a click.
constexpr double kClickSize = 1e-6;
constexpr double kZoomOutFactor = 2.0;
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
    const moLib::CMoRectangle tracked = map.TrackRectangle();
    if (tracked.IsEmpty() || tracked.GetWidth() <= kClickSize || tracked.GetHeight() <= kClickSize)
        return false;
    const moLib::CMoPoint press = map.ToMapPoint(static_cast<float>(x), static_cast<float>(y));
    if (press.GetX() < tracked.GetRight() && press.GetY() > tracked.GetBottom()) {
        map.SetExtent(tracked);
        return true;
    }
    if (press.GetX() > tracked.GetLeft() && press.GetY() < tracked.GetTop()) {
        moLib::CMoRectangle extent = map.GetExtent();
        extent.ScaleRectangle(kZoomOutFactor);
        const moLib::CMoRectangle full = map.GetFullExtent();
        const double centreX = (tracked.GetLeft() + tracked.GetRight()) / 2.0;
        const double centreY = (tracked.GetBottom() + tracked.GetTop()) / 2.0;
        // The size is taken once: setting one side changes the width or height the next reads.
        const double halfWidth = extent.GetWidth() * 0.5;
        const double halfHeight = extent.GetHeight() * 0.5;
        double left = centreX - halfWidth;
        double right = centreX + halfWidth;
        double top = centreY + halfHeight;
        double bottom = centreY - halfHeight;
        if (full) {
            left = std::max(full.GetLeft(), left);
            right = std::min(full.GetRight(), right);
            top = std::min(full.GetTop(), top);
            bottom = std::max(full.GetBottom(), bottom);
        }
        extent.SetLeft(left);
        extent.SetRight(right);
        extent.SetTop(top);
        extent.SetBottom(bottom);
        map.SetExtent(extent);
    }
    return true;
}
