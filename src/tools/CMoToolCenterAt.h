#pragma once
// "ToolCenterAt": a left click makes the clicked point the centre of the map (not recorded in
// the extent history).

#include "mapctl/CMoToolEx.h"

class CMoToolCenterAt : public moLib::CMoToolEx {
public:
    CString GetToolName() override;
    void OnMouseDownInMap(short button, short shift, long x, long y) override;
    void SetCursor() override;

    static CString ToolName();
    static moLib::CMoToolEx* CreateTool();
};
