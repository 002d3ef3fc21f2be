#pragma once
// "ToolZoomIn": a left-button drag shows the dragged rectangle; a click zooms in by 2/3 around
// the clicked point.

#include "mapctl/CMoToolEx.h"

class CMoToolZoomIn : public moLib::CMoToolEx {
public:
    CString GetToolName() override;
    // A rectangle that cannot be made shows "创建Rectangle失败!" and throws that text.
    void OnMouseDownInMap(short button, short shift, long x, long y) override;
    void SetCursor() override;

    static CString ToolName();
    static moLib::CMoToolEx* CreateTool();
};
