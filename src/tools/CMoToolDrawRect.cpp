/*
 * Handles the whole drag within the press: TrackRectangle hands back the finished rectangle, which
 * is stored before Commit redraws the tracking layer.
 */
#include "tools/CMoToolDrawRect.h"

#include "mapctl/CMap1Ex.h"

void CMoToolDrawRect::OnMouseDownInMap(short button, short /*shift*/, long /*x*/, long /*y*/)
{
    if ((button & 1) == 0 || m_pMap == nullptr)
        return;
    m_nState = 3;
    // An empty rectangle tests false, so nothing is stored or redrawn.
    if (const moLib::CMoRectangle rect = m_pMap->TrackRectangle()) {
        m_pMap->AddRect(rect);
        Commit();
    }
}

void CMoToolDrawRect::Commit()
{
    if (m_pMap != nullptr)
        m_pMap->RefreshTrackingLayer();
}

CString CMoToolDrawRect::GetToolName()
{
    return ToolName();
}

CString CMoToolDrawRect::ToolName()
{
    static const CString sToolName("ToolDrawRect");
    return sToolName;
}

moLib::CMoToolEx* CMoToolDrawRect::CreateTool()
{
    return new CMoToolDrawRect;
}
