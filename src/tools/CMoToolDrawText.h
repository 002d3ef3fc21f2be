#pragma once
// The text tool: a click on empty map makes a text box there, being edited; the next click on
// empty map only ends the editing; a click on a box selects, moves or resizes it; a double click
// edits the last selected box. Leaving the tool ends every box's selection and editing.

#include "mapctl/CMoToolDraw.h"

class CMoToolDrawText : public CMoToolDraw {
public:
    CString GetToolName() override;
    // Left button only (state 1).
    void OnMouseDownInMap(short button, short shift, long x, long y) override;
    void OnDblClickInMap() override;
    void OnDeactivate() override;

    static CString ToolName();
    static moLib::CMoToolEx* CreateTool();

private:
    // A box is being edited or was just made.
    int m_nEditing = 0;
    // What the last click did on the boxes (positive: it hit one).
    int m_nHit = 0;
};
