#pragma once
// The rectangle tool: a press lets the user drag a rectangle, which is stored in the map's drawings.

#include "mapctl/CMoToolDraw.h"

class CMoToolDrawRect : public CMoToolDraw {
public:
    CString GetToolName() override;
    // Left button: state 3, then the map's rectangle tracking; a rectangle that comes back is stored.
    void OnMouseDownInMap(short button, short shift, long x, long y) override;
    // Redraws the tracking layer.
    void Commit() override;

    static CString ToolName();
    static moLib::CMoToolEx* CreateTool();
};
