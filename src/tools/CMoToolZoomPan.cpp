/*
 * Passes a left press to the map's own Pan, which follows the drag itself, so the tool ignores the
 * press position and keeps no state; other buttons do nothing.
 */
#include "tools/CMoToolZoomPan.h"

#include "mapctl/CMap1Ex.h"
#include "molib/control/IMapEvents.h"
#include "molib/control/MousePointers.h"

CString CMoToolZoomPan::GetToolName()
{
    return ToolName();
}

void CMoToolZoomPan::OnMouseDownInMap(short button, short /*shift*/, long /*x*/, long /*y*/)
{
    if (button == moLib::MouseButton::Left && m_pMap != nullptr)
        m_pMap->Pan();
}

void CMoToolZoomPan::SetCursor()
{
    SetMapPointer(moLib::MousePointer::Pan);
}

CString CMoToolZoomPan::ToolName()
{
    static const CString sToolName("ToolZoomPan");
    return sToolName;
}

moLib::CMoToolEx* CMoToolZoomPan::CreateTool()
{
    return new CMoToolZoomPan;
}
