#pragma once
// The tools of one map control: every tool ever selected (owned, by name), the current tool that
// receives the mouse events, and the active tools in the order they were activated.

#include "afx/core/CString.h"
#include "mapctl/CMoToolEx.h"

#include <map>
#include <memory>
#include <vector>

namespace moLib {
class CMap1Ex;
}

class CMoToolManager {
public:
    explicit CMoToolManager(moLib::CMap1Ex* map);
    virtual ~CMoToolManager() = default;
    CMoToolManager(const CMoToolManager&) = delete;
    CMoToolManager& operator=(const CMoToolManager&) = delete;

    // Makes the tool of class T current (created and registered on first use; callers pass null
    // as the tag) and sets its cursor. An exclusive selection first deactivates every other active
    // tool in the order they were activated; a non-exclusive one leaves them active. OnActivate
    // runs only when the tool was not active. Null, with nothing changed, when the tool cannot be
    // made; a text thrown by its constructor passes on to the caller.
    template <class T>
    moLib::CMoToolEx* SelectTool(T* /*typeTag*/, BOOL exclusive)
    {
        moLib::CMoToolEx* tool = GetTool(T::ToolName());
        if (tool == nullptr) {
            tool = T::CreateTool();
            if (tool == nullptr)
                return nullptr;
            AddTool(T::ToolName(), tool);
            tool->SetMap(m_pMap);
        }
        Activate(tool, exclusive);
        return tool;
    }

    // Registers tool under name and takes ownership; a null tool is ignored, and a name that is
    // registered already keeps its tool (the new one is deleted).
    void AddTool(const char* name, moLib::CMoToolEx* tool);
    // The registered tool of that name (case-sensitive); null when none.
    [[nodiscard]] moLib::CMoToolEx* GetTool(const char* name) const;
    // The current tool's name; " " when there is none.
    [[nodiscard]] CString GetCurToolName() const;
    [[nodiscard]] moLib::CMoToolEx* GetCurTool() const noexcept { return m_pCurTool; }
    // The active tools, first activated first.
    [[nodiscard]] const std::vector<moLib::CMoToolEx*>& GetActiveTools() const noexcept { return m_activeTools; }

    // Hand the event unchanged to the current tool; nothing without one.
    void OnMouseDown(short button, short shift, long x, long y);
    void OnMouseUp(short button, short shift, long x, long y);
    void OnMouseMove(short button, short shift, long x, long y);
    void OnDblClick();

private:
    // Steps of a selection after the tool is found or made.
    void Activate(moLib::CMoToolEx* tool, BOOL exclusive);

    moLib::CMoToolEx* m_pCurTool = nullptr;
    std::map<CString, std::unique_ptr<moLib::CMoToolEx>> m_tools;
    moLib::CMap1Ex* m_pMap;
    std::vector<moLib::CMoToolEx*> m_activeTools;
};
