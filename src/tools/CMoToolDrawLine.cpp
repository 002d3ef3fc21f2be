/*
 * Makes a line from the two drag points, afresh at each tracking redraw and once more when the
 * base class calls Commit after the release.
 */
#include "tools/CMoToolDrawLine.h"

#include "mapctl/CMap1Ex.h"
#include "mapctl/DrawSymbols.h"
#include "molib/geometry/PathData.h"

CMoToolDrawLine::CMoToolDrawLine() : CMoToolDrawDrag(2), m_lineSymbol(MakeDrawLineSymbol()) {}

moLib::CMoLine CMoToolDrawLine::MakeLine() const
{
    moLib::PathData path;
    // Coordinates alternate x and y, start point first: a drag from (1, 2) to (4, 6) gives 1, 2,
    // 4, 6 as one part.
    const double xy[] = {m_firstPoint.GetX(), m_firstPoint.GetY(), m_secondPoint.GetX(), m_secondPoint.GetY()};
    path.AddPart(xy);
    return moLib::CMoLine::Make(std::move(path));
}

void CMoToolDrawLine::DrawTracking(HDC /*hDC*/)
{
    if (IsDragging() && m_pMap != nullptr)
        m_pMap->DrawShape(MakeLine(), m_lineSymbol.GetDispatch());
}

void CMoToolDrawLine::Commit()
{
    if (m_pMap == nullptr)
        return;
    m_pMap->AddLine(MakeLine());
    m_pMap->RefreshTrackingLayer();
}

CString CMoToolDrawLine::GetToolName()
{
    return ToolName();
}

CString CMoToolDrawLine::ToolName()
{
    static const CString sToolName("ToolDrawLine");
    return sToolName;
}

moLib::CMoToolEx* CMoToolDrawLine::CreateTool()
{
    return new CMoToolDrawLine;
}
