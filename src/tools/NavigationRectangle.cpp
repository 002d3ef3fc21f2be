/*
 * Creates a COM rectangle and fills it with the map's extent, moved to a pixel's map point and
 * scaled. CentreExtentOn makes its checks before the first setter.
 */
#include "tools/NavigationRectangle.h"

#include "afx/dialogs/MessageBox.h"
#include "mapctl/CMap1Ex.h"

namespace {
constexpr double kMinHalfSide = 1e-6;
}

moLib::CMoRectangle CreateNavigationRectangle()
{
    moLib::CMoRectangle rect;
    if (!rect.CreateDispatch("MapObjects2.Rectangle")) {
        AfxMessageBox("创建Rectangle失败!");
        throw "创建Rectangle失败!";
    }
    return rect;
}

BOOL CentreExtentOn(moLib::CMap1Ex& map, long x, long y, double factor, moLib::CMoRectangle& rect)
{
    const moLib::CMoRectangle extent = map.GetExtent();
    const moLib::CMoPoint centre = map.ToMapPoint(static_cast<float>(x), static_cast<float>(y));
    if (extent.IsEmpty() || centre.IsEmpty())
        return FALSE;
    const double halfWidth = extent.GetWidth() * 0.5;
    const double halfHeight = extent.GetHeight() * 0.5;
    // The negated comparison also refuses a NaN size.
    if (!(halfWidth > kMinHalfSide) || !(halfHeight > kMinHalfSide))
        return FALSE;
    // An extent 200 wide and 100 high moved to (50, 20) gets left -50, right 150, top 70 and
    // bottom -30 before scaling.
    rect.SetLeft(centre.GetX() - halfWidth);
    rect.SetRight(centre.GetX() + halfWidth);
    rect.SetTop(centre.GetY() + halfHeight);
    rect.SetBottom(centre.GetY() - halfHeight);
    rect.ScaleRectangle(factor);
    return TRUE;
}
