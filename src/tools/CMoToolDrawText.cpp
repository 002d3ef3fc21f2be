/*
 * Turns clicks into text box actions, using m_nEditing and m_nHit to remember whether the previous
 * click left a box in use. The map does the hit test and owns the editing; this tool decides when
 * a new box is made.
 */
#include "tools/CMoToolDrawText.h"

#include "mapctl/CMap1Ex.h"

void CMoToolDrawText::OnMouseDownInMap(short button, short /*shift*/, long x, long y)
{
    if ((button & 1) == 0 || m_pMap == nullptr)
        return;
    m_nState = 1;
    const POINT pixel{static_cast<LONG>(x), static_cast<LONG>(y)};
    const int hit = m_pMap->TextBoxMouseDown(&pixel);
    // With both fields 0, a miss makes a box and sets them to 1; the next miss falls to the branch
    // below and clears them, and only a third miss makes another box.
    if (!m_nEditing && !m_nHit) {
        if (hit == 0) {
            m_pMap->NewTextBox(x, y);
            m_nEditing = 1;
            m_nHit = 1;
        }
        else {
            m_nHit = hit;
        }
    }
    else if (hit == 0) {
        m_nEditing = 0;
        m_nHit = 0;
    }
    else {
        m_nHit = hit;
    }
    m_pMap->RefreshTrackingLayer();
}

void CMoToolDrawText::OnDblClickInMap()
{
    m_nState = 1;
    if (m_pMap != nullptr && m_pMap->EditSelectedTextBox())
        m_nEditing = 1;
}

void CMoToolDrawText::OnDeactivate()
{
    if (m_pMap != nullptr)
        m_pMap->EndTextEdit();
    m_nState = -1;
}

CString CMoToolDrawText::GetToolName()
{
    return ToolName();
}

CString CMoToolDrawText::ToolName()
{
    static const CString sToolName("ToolDrawText");
    return sToolName;
}

moLib::CMoToolEx* CMoToolDrawText::CreateTool()
{
    return new CMoToolDrawText;
}
