#pragma once
// The line tool: a press starts a line, the mouse drags its end (drawn on the tracking layer),
// the release stores it in the map's drawings.

#include "tools/CMoToolDraw.h"

#include "molib/geometry/CMoLine.h"
#include "molib/geometry/CMoPoint.h"
#include "molib/symbols/CMoSymbol.h"

class CMoToolDrawLine : public CMoToolDraw {
public:
    CMoToolDrawLine();

    CString GetToolName() override;
    // Left button: state 2, both ends at the pixel.
    void OnMouseDownInMap(short button, short shift, long x, long y) override;
    // While dragging (state 2) the end follows the mouse.
    void OnMouseMoveInMap(short button, short shift, long x, long y) override;
    // Ends the drag (state 0) and stores the line.
    void OnMouseUpInMap(short button, short shift, long x, long y) override;
    void DrawTracking(HDC hDC) override;
    void Commit() override;

    static CString ToolName();
    static moLib::CMoToolEx* CreateTool();

private:
    [[nodiscard]] moLib::CMoLine MakeLine() const;

    moLib::CMoPoint m_startPoint;
    moLib::CMoPoint m_endPoint;
    moLib::CMoSymbol m_lineSymbol;
};
