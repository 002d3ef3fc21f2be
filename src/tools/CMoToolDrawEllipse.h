#pragma once
// The ellipse tool: a press fixes one corner, the mouse drags the other (drawn on the tracking
// layer), the release stores the ellipse inside both in the map's drawings (state 5 while
// dragging).

#include "molib/geometry/CMoEllipse.h"
#include "molib/symbols/CMoSymbol.h"
#include "tools/CMoToolDrawDrag.h"

class CMoToolDrawEllipse : public CMoToolDrawDrag {
public:
    CMoToolDrawEllipse();

    CString GetToolName() override;
    void DrawTracking(HDC hDC) override;
    void Commit() override;

    static CString ToolName();
    static moLib::CMoToolEx* CreateTool();

private:
    // The ellipse inside both corners; empty when they share an x or a y.
    [[nodiscard]] moLib::CMoEllipse MakeEllipse() const;

    moLib::CMoSymbol m_fillSymbol;
};
