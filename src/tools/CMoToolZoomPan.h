#pragma once
// "ToolZoomPan": a left-button drag moves the map (the control's own pan, not recorded in the
// extent history).

#include "mapctl/CMoToolEx.h"

class CMoToolZoomPan : public moLib::CMoToolEx {
public:
    CString GetToolName() override;
    void OnMouseDownInMap(short button, short shift, long x, long y) override;
    void SetCursor() override;

    static CString ToolName();
    static moLib::CMoToolEx* CreateTool();
};
