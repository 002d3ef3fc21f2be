/*
 * Gives the drawing tools their shared defaults: state 0 on activation, -1 on deactivation, and
 * tracking and commit steps that do nothing unless a derived tool overrides them.
 */
#include "tools/CMoToolDraw.h"

#include "molib/control/MousePointers.h"

CString CMoToolDraw::GetToolName() { return ToolName(); }

void CMoToolDraw::SetCursor() { SetMapPointer(moLib::MousePointer::Cross); }

void CMoToolDraw::OnActivate() { m_nState = 0; }

void CMoToolDraw::OnDeactivate() { m_nState = -1; }

void CMoToolDraw::DrawTracking(HDC /*hDC*/) {}

void CMoToolDraw::Commit() {}

CString CMoToolDraw::ToolName()
{
    static const CString sToolName("ToolDraw");
    return sToolName;
}

moLib::CMoToolEx* CMoToolDraw::CreateTool() { return new CMoToolDraw; }
