#pragma once
// The polygon tool: a press lets the user draw a polygon, which is stored in the map's drawings.

#include "mapctl/CMoToolDraw.h"

class CMoToolDrawPolygon : public CMoToolDraw {
public:
    CString GetToolName() override;
    // Left button: state 6, then the map's polygon tracking; a polygon that comes back is stored.
    void OnMouseDownInMap(short button, short shift, long x, long y) override;
    // Redraws the tracking layer.
    void Commit() override;

    static CString ToolName();
    static moLib::CMoToolEx* CreateTool();
};
