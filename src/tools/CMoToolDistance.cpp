/*
 * Turns left clicks into a polyline and its lengths. An accepted click appends to m_points, and
 * the handler then rebuilds m_line from that collection, sums the whole path again and records the
 * newest segment. Reset empties the points, the line, the total and the segment list together, so
 * that they keep describing the same path.
 */
#include "tools/CMoToolDistance.h"

#include "basekit/geo/GeoMath.h"
#include "mapctl/CMap1Ex.h"
#include "molib/control/IMapEvents.h"
#include "molib/control/MousePointers.h"
#include "molib/geometry/CMoParts.h"
#include "tools/MeasureClick.h"
#include "tools/MeasureSymbols.h"

namespace moLib {

namespace {
constexpr COLORREF kMeasureColour = 255;
}

CMoToolDistance::CMoToolDistance()
{
    if (!m_points.CreateDispatch("MapObjects2.Points"))
        FailMeasureObject("创建Points失败！");
    if (!m_line.CreateDispatch("MapObjects2.Line"))
        FailMeasureObject("创建Line失败！");
    m_lineSymbol = MakeMeasureLineSymbol(kMeasureColour);
    m_textSymbol = MakeMeasureTextSymbol("创建Symbol!");
    m_pointSymbol = MakeMeasurePointSymbol(kMeasureColour);
}

CString CMoToolDistance::GetToolName()
{
    return ToolName();
}

void CMoToolDistance::OnMouseDownInMap(short button, short /*shift*/, long x, long y)
{
    if (button == MouseButton::Right) {
        Reset();
        return;
    }
    const std::optional<CMoPoint> pressed = LeftPressMapPoint(m_pMap, button, x, y);
    if (!pressed)
        return;
    const CMoPoint& point = *pressed;
    m_points.Add(point);
    CMoParts parts = m_line.GetParts();
    // The line keeps one part that holds the whole path; without emptying it first, each click
    // would add another part over the old one.
    while (parts.GetCount() > 0)
        parts.Remove(0);
    parts.Add(m_points);
    const long count = m_points.GetCount();
    // One point makes no segment: the total stays 0 and the list stays empty.
    if (count < 2)
        return;
    m_dTotal = 0.0;
    double segment = 0.0;
    for (long i = 0; i + 1 < count; ++i) {
        const CMoPoint from = m_points.Item(i);
        const CMoPoint to = m_points.Item(i + 1);
        segment = CalDistance(from.GetX(), from.GetY(), to.GetX(), to.GetY());
        m_dTotal += segment;
    }
    // After the loop, segment holds the last length, the only one not yet listed: with segments of
    // 100 and 50 the total is 150 and 50 is appended.
    m_vecDistances.push_back(segment);
}

void CMoToolDistance::SetCursor()
{
    SetMapPointer(MousePointer::Cross);
}

void CMoToolDistance::Reset()
{
    CMoToolEx::Reset();
    while (m_points.GetCount() > 0)
        m_points.Remove(0);
    CMoParts parts = m_line.GetParts();
    while (parts.GetCount() > 0)
        parts.Remove(0);
    m_dTotal = 0.0;
    m_vecDistances.clear();
}

CString CMoToolDistance::ToolName()
{
    static const CString sToolName("ToolDistance");
    return sToolName;
}

CMoToolEx* CMoToolDistance::CreateTool()
{
    return new CMoToolDistance;
}

}  // namespace moLib
