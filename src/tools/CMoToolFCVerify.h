#pragma once
// "ToolFCVerify": the cell-verify tool of the same channel and code verification (command 32730, check type 28).

#include "tools/CMoToolCellVerify.h"

class CMoToolFCVerify : public CMoToolCellVerify {
public:
    CString GetToolName() override { return ToolName(); }

    static CString ToolName() { return "ToolFCVerify"; }
    static moLib::CMoToolEx* CreateTool() { return new CMoToolFCVerify; }
};
