/*
 * Builds a star of distances from one centre. Each spoke adds one entry to m_endPoints, m_line and
 * m_vecDistances, in step, so one index means the same spoke in all three; Reset empties them
 * together. m_bNewStar decides whether a left press sets a centre or adds a spoke, and m_nState
 * whether DrawTracking paints the rubber line that mouse moves update.
 */
#include "tools/CMoToolStarDistance.h"

#include "basekit/geo/GeoMath.h"
#include "mapctl/CMap1Ex.h"
#include "mapctl/CreateLine.h"
#include "molib/control/IMapEvents.h"
#include "molib/geometry/CMoParts.h"
#include "tools/MeasureClick.h"
#include "tools/MeasureSymbols.h"

namespace moLib {

namespace {
// COLORREF keeps blue in its high byte, so this is blue and not red.
constexpr COLORREF kStarColour = 0xFF0000;
// The state while a rubber line follows the mouse.
constexpr int kTracking = 2;
}  // namespace

CMoToolStarDistance::CMoToolStarDistance()
{
    if (!m_center.CreateDispatch("MapObjects2.Point"))
        FailMeasureObject("创建Point失败！");
    if (!m_endPoints.CreateDispatch("MapObjects2.Points"))
        FailMeasureObject("创建Points失败！");
    if (!m_mousePoint.CreateDispatch("MapObjects2.Point"))
        FailMeasureObject("创建m_curPoint失败！");
    if (!m_line.CreateDispatch("MapObjects2.Line"))
        FailMeasureObject("创建Line失败！");
    m_lineSymbol = MakeMeasureLineSymbol(kStarColour);
    m_textSymbol = MakeMeasureTextSymbol("创建Symbol!");
    m_pointSymbol = MakeMeasurePointSymbol(kStarColour);
}

CString CMoToolStarDistance::GetToolName()
{
    return ToolName();
}

void CMoToolStarDistance::OnMouseDownInMap(short button, short /*shift*/, long x, long y)
{
    if (button == MouseButton::Right) {
        Reset();
        return;
    }
    const std::optional<CMoPoint> pressed = LeftPressMapPoint(m_pMap, button, x, y);
    if (!pressed)
        return;
    const CMoPoint& point = *pressed;
    if (m_bNewStar) {
        // Empties the finished star; it also resets both flags, so they have to be set after it.
        Reset();
        m_center.SetX(point.GetX());
        m_center.SetY(point.GetY());
        m_bNewStar = FALSE;
        m_bHasCentre = TRUE;
        return;
    }
    const CMoLine spoke = CreateLine(m_center.GetX(), m_center.GetY(), point.GetX(), point.GetY());
    // Leaves before any of the three lists has grown, which keeps them in step.
    if (spoke.IsEmpty())
        return;
    m_endPoints.Add(point);
    m_line.GetParts().Add(spoke.GetParts().Item(0));
    m_vecDistances.push_back(CalDistance(m_center.GetX(), m_center.GetY(), point.GetX(), point.GetY()));
}

void CMoToolStarDistance::OnMouseMoveInMap(short button, short shift, long x, long y)
{
    CMoToolEx::OnMouseMoveInMap(button, shift, x, y);
    if (m_bNewStar || m_pMap == nullptr)
        return;
    // Set by the move and not by the press, so the rubber line first shows when the mouse moves
    // after the centre is set.
    m_nState = kTracking;
    const CMoPoint point = m_pMap->ToMapPoint(static_cast<float>(x), static_cast<float>(y));
    m_mousePoint.SetX(point.GetX());
    m_mousePoint.SetY(point.GetY());
    m_pMap->RefreshTrackingLayer();
}

void CMoToolStarDistance::OnDblClickInMap()
{
    // Stops the rubber line, and m_bNewStar keeps further moves from restarting it; centre and
    // spokes stay.
    m_nState = 0;
    m_bNewStar = TRUE;
}

void CMoToolStarDistance::Reset()
{
    CMoToolEx::Reset();
    while (m_endPoints.GetCount() > 0)
        m_endPoints.Remove(0);
    CMoParts parts = m_line.GetParts();
    while (parts.GetCount() > 0)
        parts.Remove(0);
    m_vecDistances.clear();
    m_nState = 0;
    m_bNewStar = TRUE;
    // m_center keeps its old coordinates; this flag is what makes GetCenter return an empty point.
    m_bHasCentre = FALSE;
}

void CMoToolStarDistance::DrawTracking(HDC /*hDC*/)
{
    if (m_nState != kTracking || m_pMap == nullptr)
        return;
    m_pMap->DrawShape(m_center, m_pointSymbol.GetDispatch());
    const CMoLine rubber = CreateLine(m_center.GetX(), m_center.GetY(), m_mousePoint.GetX(), m_mousePoint.GetY());
    if (!rubber.IsEmpty())
        m_pMap->DrawShape(rubber, m_lineSymbol.GetDispatch());
}

CString CMoToolStarDistance::ToolName()
{
    static const CString sToolName("ToolStarDistance");
    return sToolName;
}

CMoToolEx* CMoToolStarDistance::CreateTool()
{
    return new CMoToolStarDistance;
}

}  // namespace moLib
