/*
 * Collects one polygon per press and keeps it in m_polygon until the next left press replaces or
 * clears it.
 */
#include "tools/CMoToolDrawPolygon2.h"

#include "mapctl/CMap1Ex.h"
#include "molib/geometry/PathData.h"

void CMoToolDrawPolygon2::OnMouseDownInMap(short button, short /*shift*/, long /*x*/, long /*y*/)
{
    if ((button & 1) == 0 || m_pMap == nullptr)
        return;
    m_nState = 6;
    const moLib::CMoPolygon polygon = m_pMap->TrackPolygon();
    // Cleared before the checks, so a rejected drawing cannot leave the previous polygon to be
    // taken for the new one.
    m_polygon = moLib::CMoPolygon();
    if (!polygon)
        return;
    const moLib::PathData& path = polygon.GetPathData();
    if (path.GetPartCount() == 0 || path.GetPointCount(0) <= 2)
        return;
    const moLib::CMoRectangle extent = polygon.GetExtent();
    // Both dimensions must vanish for a refusal: left 3, right 3, top 5, bottom 1 still passes.
    if (!extent || (extent.GetLeft() == extent.GetRight() && extent.GetTop() == extent.GetBottom()))
        return;
    m_polygon = polygon;
}

CString CMoToolDrawPolygon2::GetToolName()
{
    return ToolName();
}

CString CMoToolDrawPolygon2::ToolName()
{
    static const CString sToolName("ToolDrawPolygon2");
    return sToolName;
}

moLib::CMoToolEx* CMoToolDrawPolygon2::CreateTool()
{
    return new CMoToolDrawPolygon2;
}
