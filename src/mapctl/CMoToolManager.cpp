/*
 * Keeps the tools of a map control and passes mouse events to the current one. A selection looks
 * the tool up by name, makes and registers it on first use, gives it the map, then activates it.
 * The name table owns the tools, while the current pointer and the active list only refer to them;
 * that holds because no tool leaves the table during the manager's life.
 */
#include "mapctl/CMoToolManager.h"

#include <algorithm>

CMoToolManager::CMoToolManager(moLib::CMap1Ex* map) : m_pMap(map) {}

void CMoToolManager::AddTool(const char* name, moLib::CMoToolEx* tool)
{
    // try_emplace leaves owned alone when the name is taken, so a second tool is deleted here.
    std::unique_ptr<moLib::CMoToolEx> owned(tool);
    if (owned != nullptr)
        m_tools.try_emplace(CString(name), std::move(owned));
}

moLib::CMoToolEx* CMoToolManager::GetTool(const char* name) const
{
    const auto found = m_tools.find(CString(name));
    return found == m_tools.end() ? nullptr : found->second.get();
}

CString CMoToolManager::GetCurToolName() const
{
    return m_pCurTool == nullptr ? CString(" ") : m_pCurTool->GetToolName();
}

void CMoToolManager::Activate(moLib::CMoToolEx* tool, BOOL exclusive)
{
    tool->SetCursor();
    m_pCurTool = tool;
    // Looked up before the list is cleared, since OnActivate depends on it: with A and B active,
    // an exclusive selection of B deactivates A, leaves B alone in the list and does not call B's
    // OnActivate.
    const bool wasActive = std::find(m_activeTools.begin(), m_activeTools.end(), tool) != m_activeTools.end();
    if (exclusive) {
        // In activation order, so the result of deactivating does not depend on where tools live.
        for (moLib::CMoToolEx* active : m_activeTools)
            if (active != tool)
                active->OnDeactivate();
        m_activeTools.clear();
    }
    if (exclusive || !wasActive)
        m_activeTools.push_back(tool);
    if (!wasActive)
        tool->OnActivate();
}

void CMoToolManager::OnMouseDown(short button, short shift, long x, long y)
{
    if (m_pCurTool != nullptr)
        m_pCurTool->OnMouseDownInMap(button, shift, x, y);
}

void CMoToolManager::OnMouseUp(short button, short shift, long x, long y)
{
    if (m_pCurTool != nullptr)
        m_pCurTool->OnMouseUpInMap(button, shift, x, y);
}

void CMoToolManager::OnMouseMove(short button, short shift, long x, long y)
{
    if (m_pCurTool != nullptr)
        m_pCurTool->OnMouseMoveInMap(button, shift, x, y);
}

void CMoToolManager::OnDblClick()
{
    if (m_pCurTool != nullptr)
        m_pCurTool->OnDblClickInMap();
}
