#include "tools/CMoToolDrawLine.h"

#include "mapctl/CMap1Ex.h"
#include "molib/geometry/PathData.h"
#include "tools/DrawSymbols.h"

CMoToolDrawLine::CMoToolDrawLine()
    : m_startPoint(moLib::CMoPoint::Make(0, 0)), m_endPoint(moLib::CMoPoint::Make(0, 0)),
      m_lineSymbol(MakeDrawLineSymbol())
{
}

void CMoToolDrawLine::OnMouseDownInMap(short button, short /*shift*/, long x, long y)
{
    if ((button & 1) == 0 || m_pMap == nullptr)
        return;
    m_nState = 2;
    PixelToMap(x, y, m_startPoint);
    PixelToMap(x, y, m_endPoint);
}

void CMoToolDrawLine::OnMouseMoveInMap(short button, short shift, long x, long y)
{
    CMoToolDraw::OnMouseMoveInMap(button, shift, x, y);
    if (m_nState != 2 || m_pMap == nullptr)
        return;
    PixelToMap(x, y, m_endPoint);
    m_pMap->RefreshTrackingLayer();
}

void CMoToolDrawLine::OnMouseUpInMap(short /*button*/, short /*shift*/, long x, long y)
{
    if (m_nState != 2 || m_pMap == nullptr)
        return;
    PixelToMap(x, y, m_endPoint);
    m_nState = 0;
    Commit();
}

moLib::CMoLine CMoToolDrawLine::MakeLine() const
{
    moLib::PathData path;
    const double xy[] = {m_startPoint.GetX(), m_startPoint.GetY(), m_endPoint.GetX(), m_endPoint.GetY()};
    path.AddPart(xy);
    return moLib::CMoLine::Make(std::move(path));
}

void CMoToolDrawLine::DrawTracking(HDC /*hDC*/)
{
    if (m_nState == 2 && m_pMap != nullptr)
        m_pMap->DrawShape(MakeLine(), m_lineSymbol.GetDispatch());
}

void CMoToolDrawLine::Commit()
{
    if (m_pMap == nullptr)
        return;
    m_pMap->AddLine(MakeLine());
    m_pMap->RefreshTrackingLayer();
}

CString CMoToolDrawLine::GetToolName() { return ToolName(); }

CString CMoToolDrawLine::ToolName()
{
    static const CString sToolName("ToolDrawLine");
    return sToolName;
}

moLib::CMoToolEx* CMoToolDrawLine::CreateTool() { return new CMoToolDrawLine; }
