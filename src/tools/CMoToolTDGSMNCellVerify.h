#pragma once
// "ToolTDGSMNCellVerify": the cell-verify tool of the GSM neighbours of TD-SCDMA cells and their edits (command 32743, check type 46).

#include "tools/CMoToolCellVerify.h"

class CMoToolTDGSMNCellVerify : public CMoToolCellVerify {
public:
    CString GetToolName() override { return ToolName(); }

    static CString ToolName() { return "ToolTDGSMNCellVerify"; }
    static moLib::CMoToolEx* CreateTool() { return new CMoToolTDGSMNCellVerify; }
};
