/*
 * Gives drawing tools their shared parts: a state number set on activation and deactivation, a
 * cross pointer, empty drawing and commit hooks, and pixel-to-map conversion.
 */
#include "mapctl/CMoToolDraw.h"

#include "mapctl/CMap1Ex.h"
#include "molib/control/MousePointers.h"

CString CMoToolDraw::GetToolName()
{
    return ToolName();
}

void CMoToolDraw::SetCursor()
{
    SetMapPointer(moLib::MousePointer::Cross);
}

void CMoToolDraw::OnActivate()
{
    // Activation restarts at idle, so a state left from earlier use, such as the -1 of
    // deactivation, does not carry over.
    m_nState = 0;
}

void CMoToolDraw::OnDeactivate()
{
    m_nState = -1;
}

void CMoToolDraw::DrawTracking(HDC /*hDC*/) {}

void CMoToolDraw::Commit() {}

void CMoToolDraw::PixelToMap(long x, long y, moLib::CMoPoint& target) const
{
    if (m_pMap == nullptr)
        return;
    const POINT pixel{static_cast<LONG>(x), static_cast<LONG>(y)};
    m_pMap->PixelToMapPoint(&pixel, target);
}

CString CMoToolDraw::ToolName()
{
    static const CString sToolName("ToolDraw");
    return sToolName;
}

moLib::CMoToolEx* CMoToolDraw::CreateTool()
{
    return new CMoToolDraw;
}
