#pragma once
// "ToolNCellVerify": the cell-verify tool of the neighbour query and the neighbour edits (command 32726, check type 24).

#include "tools/CMoToolCellVerify.h"

class CMoToolNCellVerify : public CMoToolCellVerify {
public:
    CString GetToolName() override { return ToolName(); }

    static CString ToolName() { return "ToolNCellVerify"; }
    static moLib::CMoToolEx* CreateTool() { return new CMoToolNCellVerify; }
};
