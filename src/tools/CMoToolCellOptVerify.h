#pragma once
// "ToolCellOptVerify": the cell-verify tool of the neighbour optimisation and its advice edits (command 32740, check type 36).

#include "tools/CMoToolCellVerify.h"

class CMoToolCellOptVerify : public CMoToolCellVerify {
public:
    CString GetToolName() override { return ToolName(); }

    static CString ToolName() { return "ToolCellOptVerify"; }
    static moLib::CMoToolEx* CreateTool() { return new CMoToolCellOptVerify; }
};
