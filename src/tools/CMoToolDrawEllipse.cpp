#include "tools/CMoToolDrawEllipse.h"

#include "mapctl/CMap1Ex.h"
#include "tools/DrawSymbols.h"

#include <algorithm>

CMoToolDrawEllipse::CMoToolDrawEllipse()
    : m_firstCorner(moLib::CMoPoint::Make(0, 0)), m_secondCorner(moLib::CMoPoint::Make(0, 0)),
      m_fillSymbol(MakeDrawFillSymbol())
{
}

void CMoToolDrawEllipse::OnMouseDownInMap(short button, short /*shift*/, long x, long y)
{
    if ((button & 1) == 0 || m_pMap == nullptr)
        return;
    m_nState = 5;
    PixelToMap(x, y, m_firstCorner);
    PixelToMap(x, y, m_secondCorner);
}

void CMoToolDrawEllipse::OnMouseMoveInMap(short button, short shift, long x, long y)
{
    CMoToolDraw::OnMouseMoveInMap(button, shift, x, y);
    if (m_nState != 5 || m_pMap == nullptr)
        return;
    PixelToMap(x, y, m_secondCorner);
    m_pMap->RefreshTrackingLayer();
}

void CMoToolDrawEllipse::OnMouseUpInMap(short /*button*/, short /*shift*/, long x, long y)
{
    if (m_nState != 5 || m_pMap == nullptr)
        return;
    PixelToMap(x, y, m_secondCorner);
    m_nState = 0;
    Commit();
}

moLib::CMoEllipse CMoToolDrawEllipse::MakeEllipse() const
{
    const double x1 = m_firstCorner.GetX();
    const double y1 = m_firstCorner.GetY();
    const double x2 = m_secondCorner.GetX();
    const double y2 = m_secondCorner.GetY();
    if (x1 == x2 || y1 == y2)
        return {};
    return moLib::CMoEllipse::Make(std::min(x1, x2), std::max(y1, y2), std::max(x1, x2), std::min(y1, y2));
}

void CMoToolDrawEllipse::DrawTracking(HDC /*hDC*/)
{
    if (m_nState != 5 || m_pMap == nullptr)
        return;
    if (const moLib::CMoEllipse ellipse = MakeEllipse())
        m_pMap->DrawShape(ellipse, m_fillSymbol.GetDispatch());
}

void CMoToolDrawEllipse::Commit()
{
    if (m_pMap == nullptr)
        return;
    if (const moLib::CMoEllipse ellipse = MakeEllipse()) {
        m_pMap->AddEllipse(ellipse);
        m_pMap->RefreshTrackingLayer();
    }
}

CString CMoToolDrawEllipse::GetToolName() { return ToolName(); }

CString CMoToolDrawEllipse::ToolName()
{
    static const CString sToolName("ToolDrawEllipse");
    return sToolName;
}

moLib::CMoToolEx* CMoToolDrawEllipse::CreateTool() { return new CMoToolDrawEllipse; }
