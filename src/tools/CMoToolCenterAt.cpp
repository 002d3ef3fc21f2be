/*
 * Converts the pixel of a left click to map coordinates and recentres the map there, keeping no
 * state between clicks.
 */
#include "tools/CMoToolCenterAt.h"

#include "mapctl/CMap1Ex.h"
#include "molib/control/IMapEvents.h"
#include "molib/control/MousePointers.h"

CString CMoToolCenterAt::GetToolName()
{
    return ToolName();
}

void CMoToolCenterAt::OnMouseDownInMap(short button, short /*shift*/, long x, long y)
{
    if (button != moLib::MouseButton::Left || m_pMap == nullptr)
        return;
    const moLib::CMoPoint point = m_pMap->ToMapPoint(static_cast<float>(x), static_cast<float>(y));
    // The coordinates are read only when the conversion gave a point; otherwise the map stays
    // where it is.
    if (!point.IsEmpty())
        m_pMap->CenterAt(point.GetX(), point.GetY());
}

void CMoToolCenterAt::SetCursor()
{
    SetMapPointer(moLib::MousePointer::CenterAt);
}

CString CMoToolCenterAt::ToolName()
{
    static const CString sToolName("ToolCenterAt");
    return sToolName;
}

moLib::CMoToolEx* CMoToolCenterAt::CreateTool()
{
    return new CMoToolCenterAt;
}
