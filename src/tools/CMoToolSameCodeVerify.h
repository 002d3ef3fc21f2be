#pragma once
// "ToolSameCodeVerify": the cell-verify tool of the same code verification (command 32736, check type 34).

#include "tools/CMoToolCellVerify.h"

class CMoToolSameCodeVerify : public CMoToolCellVerify {
public:
    CString GetToolName() override { return ToolName(); }

    static CString ToolName() { return "ToolSameCodeVerify"; }
    static moLib::CMoToolEx* CreateTool() { return new CMoToolSameCodeVerify; }
};
