/*
 * Builds an ellipse from the two dragged corners, afresh for each tracking redraw and once more on
 * release to store it. Both paths go through MakeEllipse, and its empty result makes them do
 * nothing.
 */
#include "tools/CMoToolDrawEllipse.h"

#include "mapctl/CMap1Ex.h"
#include "mapctl/DrawSymbols.h"

#include <algorithm>

CMoToolDrawEllipse::CMoToolDrawEllipse() : CMoToolDrawDrag(5), m_fillSymbol(MakeDrawFillSymbol()) {}

moLib::CMoEllipse CMoToolDrawEllipse::MakeEllipse() const
{
    const double x1 = m_firstPoint.GetX();
    const double y1 = m_firstPoint.GetY();
    const double x2 = m_secondPoint.GetX();
    const double y2 = m_secondPoint.GetY();
    if (x1 == x2 || y1 == y2)
        return {};
    // Sorting the corners lets the drag run in any direction: (5, 1) to (2, 4) is passed as left
    // 2, top 4, right 5, bottom 1.
    return moLib::CMoEllipse::Make(std::min(x1, x2), std::max(y1, y2), std::max(x1, x2), std::min(y1, y2));
}

void CMoToolDrawEllipse::DrawTracking(HDC /*hDC*/)
{
    if (!IsDragging() || m_pMap == nullptr)
        return;
    if (const moLib::CMoEllipse ellipse = MakeEllipse())
        m_pMap->DrawShape(ellipse, m_fillSymbol.GetDispatch());
}

void CMoToolDrawEllipse::Commit()
{
    if (m_pMap == nullptr)
        return;
    // A press released in place leaves equal corners, so nothing is stored.
    if (const moLib::CMoEllipse ellipse = MakeEllipse()) {
        m_pMap->AddEllipse(ellipse);
        m_pMap->RefreshTrackingLayer();
    }
}

CString CMoToolDrawEllipse::GetToolName()
{
    return ToolName();
}

CString CMoToolDrawEllipse::ToolName()
{
    static const CString sToolName("ToolDrawEllipse");
    return sToolName;
}

moLib::CMoToolEx* CMoToolDrawEllipse::CreateTool()
{
    return new CMoToolDrawEllipse;
}
