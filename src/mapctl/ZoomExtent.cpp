#include "mapctl/ZoomExtent.h"

#include "mapctl/CMap1Ex.h"

#include <algorithm>

namespace {
// Margin of the zooms: a tenth of the larger side.
constexpr double kZoomMargin = 0.1;
// The smallest side of a zoom, in degrees (about 100 m): a layer of one point or one small cell
// is shown with its surroundings, never as an extent without size.
constexpr double kMinZoomSide = 0.001;
}  // namespace

void WidenForZoom(moLib::CMoRectangle& extent)
{
    const double margin = kZoomMargin * std::max(extent.GetWidth(), extent.GetHeight());
    extent.Inset(-margin, -margin);
    const double growX = (kMinZoomSide - extent.GetWidth()) / 2.0;
    const double growY = (kMinZoomSide - extent.GetHeight()) / 2.0;
    extent.Inset(-std::max(growX, 0.0), -std::max(growY, 0.0));
}

void TakeInExtent(moLib::CMoRectangle& target, const moLib::CMoRectangle& other)
{
    target.SetLeft(std::min(target.GetLeft(), other.GetLeft()));
    target.SetRight(std::max(target.GetRight(), other.GetRight()));
    target.SetBottom(std::min(target.GetBottom(), other.GetBottom()));
    target.SetTop(std::max(target.GetTop(), other.GetTop()));
}

void ShowWidened(moLib::CMap1Ex& map, moLib::CMoRectangle extent)
{
    WidenForZoom(extent);
    if (const moLib::CMoRectangle full = map.GetFullExtent())
        map.SetFullExtent(full);
    else
        map.Refresh();
    map.SetExtent(extent);
}
