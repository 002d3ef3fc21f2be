#include "tools/CMoToolZoomIn.h"

#include "mapctl/CMap1Ex.h"
#include "molib/control/IMapEvents.h"
#include "molib/control/MousePointers.h"
#include "tools/NavigationRectangle.h"

namespace {
constexpr double kZoomInFactor = 2.0 / 3.0;
}

CString CMoToolZoomIn::GetToolName()
{
    return ToolName();
}

void CMoToolZoomIn::OnMouseDownInMap(short button, short /*shift*/, long x, long y)
{
    if (button != moLib::MouseButton::Left || m_pMap == nullptr)
        return;
    const moLib::CMoRectangle tracked = m_pMap->TrackRectangle();
    if (tracked.IsEmpty())
        return;
    moLib::CMoRectangle rect = CreateNavigationRectangle();
    if (tracked.GetWidth() != 0.0 && tracked.GetHeight() != 0.0) {
        m_pMap->SetExtent(tracked);
        return;
    }
    // A click: the current extent's size around the click, two thirds of it. A map whose extent
    // cannot be halved keeps its extent (a zero-size rectangle would show nothing).
    if (CentreExtentOn(*m_pMap, x, y, kZoomInFactor, rect))
        m_pMap->SetExtent(rect);
}

void CMoToolZoomIn::SetCursor()
{
    SetMapPointer(moLib::MousePointer::ZoomIn);
}

CString CMoToolZoomIn::ToolName()
{
    static const CString sToolName("ToolZoomIn");
    return sToolName;
}

moLib::CMoToolEx* CMoToolZoomIn::CreateTool()
{
    return new CMoToolZoomIn;
}
