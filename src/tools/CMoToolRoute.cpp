/*
 * Hands a press of any button to the map's own line tracking and keeps the result, which replaces
 * the line of the press before.
 */
#include "tools/CMoToolRoute.h"

#include "mapctl/CMap1Ex.h"
#include "molib/control/MousePointers.h"

CString CMoToolRoute::GetToolName()
{
    return ToolName();
}

void CMoToolRoute::SetCursor()
{
    SetMapPointer(moLib::MousePointer::Route);
}

void CMoToolRoute::OnMouseDownInMap(short, short, long, long)
{
    if (m_pMap)
        m_trackedLine = m_pMap->TrackLine();
}

CString CMoToolRoute::ToolName()
{
    static const CString sToolName("ToolRoute");
    return sToolName;
}

moLib::CMoToolEx* CMoToolRoute::CreateTool()
{
    return new CMoToolRoute;
}
