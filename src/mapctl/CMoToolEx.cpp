/*
 * Supplies the default behaviour of a map tool. Mouse moves turn a control pixel into map
 * coordinates through the attached map and store them in one point object made by the constructor.
 * The map pointer starts null and is set later, so the methods that reach the map check it first.
 */
#include "mapctl/CMoToolEx.h"

#include "afx/dialogs/MessageBox.h"
#include "mapctl/CMap1Ex.h"
#include "molib/control/MousePointers.h"

namespace moLib {

CMoToolEx::CMoToolEx() : m_pMap(nullptr)
{
    if (!m_curPoint.CreateDispatch("MapObjects2.Point")) {
        AfxMessageBox("create Point error!");
        throw "create Point error!";
    }
}

CMoToolEx::~CMoToolEx() = default;

CString CMoToolEx::GetToolName()
{
    return ToolName();
}

void CMoToolEx::OnMouseDownInMap(short /*button*/, short /*shift*/, long /*x*/, long /*y*/) {}

void CMoToolEx::OnMouseUpInMap(short /*button*/, short /*shift*/, long /*x*/, long /*y*/) {}

void CMoToolEx::OnMouseMoveInMap(short /*button*/, short /*shift*/, long x, long y)
{
    SetCurPoint(x, y);
}

void CMoToolEx::SetCursor()
{
    SetMapPointer(MousePointer::Arrow);
}

void CMoToolEx::SetMapPointer(long code)
{
    if (m_pMap != nullptr)
        m_pMap->SetMousePointer(code);
}

void CMoToolEx::Reset()
{
    SetCurPoint(-1, -1);
}

void CMoToolEx::OnActivate() {}

void CMoToolEx::OnDeactivate() {}

void CMoToolEx::OnDblClickInMap() {}

void CMoToolEx::SetCurPoint(long x, long y)
{
    if (m_pMap == nullptr)
        return;
    const CMoPoint point = m_pMap->ToMapPoint(static_cast<float>(x), static_cast<float>(y));
    // The coordinates are written into the existing point object, so a wrapper handed out earlier
    // by GetCurPoint sees the new position too.
    m_curPoint.SetX(point.GetX());
    m_curPoint.SetY(point.GetY());
}

CMoPoint CMoToolEx::GetCurPoint() const
{
    return m_curPoint;
}

CString CMoToolEx::ToolName()
{
    static const CString sToolName("ToolBase");
    return sToolName;
}

CMoToolEx* CMoToolEx::CreateTool()
{
    return new CMoToolEx;
}

}  // namespace moLib
