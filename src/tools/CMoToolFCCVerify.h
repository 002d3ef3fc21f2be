#pragma once
// "ToolFCCVerify": the cell-verify tool of the same channel and custom code group verification (command 32733, check type 32).

#include "tools/CMoToolCellVerify.h"

class CMoToolFCCVerify : public CMoToolCellVerify {
public:
    CString GetToolName() override { return ToolName(); }

    static CString ToolName() { return "ToolFCCVerify"; }
    static moLib::CMoToolEx* CreateTool() { return new CMoToolFCCVerify; }
};
