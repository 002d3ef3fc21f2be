/*
 * Handles the whole drawing within the press: TrackPolygon hands back the finished shape, which is
 * stored before Commit redraws, so no move or release handler is needed.
 */
#include "tools/CMoToolDrawPolygon.h"

#include "mapctl/CMap1Ex.h"

void CMoToolDrawPolygon::OnMouseDownInMap(short button, short /*shift*/, long /*x*/, long /*y*/)
{
    if ((button & 1) == 0 || m_pMap == nullptr)
        return;
    m_nState = 6;
    // An empty polygon tests false, so nothing is stored or redrawn.
    if (const moLib::CMoPolygon polygon = m_pMap->TrackPolygon()) {
        m_pMap->AddPolygon(polygon);
        Commit();
    }
}

void CMoToolDrawPolygon::Commit()
{
    if (m_pMap != nullptr)
        m_pMap->RefreshTrackingLayer();
}

CString CMoToolDrawPolygon::GetToolName()
{
    return ToolName();
}

CString CMoToolDrawPolygon::ToolName()
{
    static const CString sToolName("ToolDrawPolygon");
    return sToolName;
}

moLib::CMoToolEx* CMoToolDrawPolygon::CreateTool()
{
    return new CMoToolDrawPolygon;
}
