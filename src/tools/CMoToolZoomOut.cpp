/*
 * Zooms out around a left click: CentreExtentOn works out the enlarged extent, and the map takes
 * it over only when that call succeeds.
 */
#include "tools/CMoToolZoomOut.h"

#include "mapctl/CMap1Ex.h"
#include "molib/control/IMapEvents.h"
#include "molib/control/MousePointers.h"
#include "tools/NavigationRectangle.h"

namespace {
// The reciprocal of the zoom-in click's 2/3: a width of 900 goes to 600 and back to 900.
constexpr double kZoomOutFactor = 1.5;
}

CString CMoToolZoomOut::GetToolName()
{
    return ToolName();
}

void CMoToolZoomOut::OnMouseDownInMap(short button, short /*shift*/, long x, long y)
{
    if (button != moLib::MouseButton::Left || m_pMap == nullptr)
        return;
    moLib::CMoRectangle rect = CreateNavigationRectangle();
    if (CentreExtentOn(*m_pMap, x, y, kZoomOutFactor, rect))
        m_pMap->SetExtent(rect);
}

void CMoToolZoomOut::SetCursor()
{
    SetMapPointer(moLib::MousePointer::ZoomOut);
}

CString CMoToolZoomOut::ToolName()
{
    static const CString sToolName("ToolZoomOut");
    return sToolName;
}

moLib::CMoToolEx* CMoToolZoomOut::CreateTool()
{
    return new CMoToolZoomOut;
}
