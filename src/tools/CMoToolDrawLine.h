#pragma once
// The line tool: a press starts a line, the mouse drags its end (drawn on the tracking layer),
// the release stores it in the map's drawings (state 2 while dragging).

#include "molib/geometry/CMoLine.h"
#include "molib/symbols/CMoSymbol.h"
#include "tools/CMoToolDrawDrag.h"

class CMoToolDrawLine : public CMoToolDrawDrag {
public:
    CMoToolDrawLine();

    CString GetToolName() override;
    void DrawTracking(HDC hDC) override;
    void Commit() override;

    static CString ToolName();
    static moLib::CMoToolEx* CreateTool();

private:
    [[nodiscard]] moLib::CMoLine MakeLine() const;

    moLib::CMoSymbol m_lineSymbol;
};
