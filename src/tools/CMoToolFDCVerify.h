#pragma once
// "ToolFDCVerify": the cell-verify tool of the same channel and downlink code verification (command 32732, check type 29).

#include "tools/CMoToolCellVerify.h"

class CMoToolFDCVerify : public CMoToolCellVerify {
public:
    CString GetToolName() override { return ToolName(); }

    static CString ToolName() { return "ToolFDCVerify"; }
    static moLib::CMoToolEx* CreateTool() { return new CMoToolFDCVerify; }
};
