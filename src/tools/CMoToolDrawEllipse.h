#pragma once
// The ellipse tool: a press fixes one corner, the mouse drags the other (drawn on the tracking
// layer), the release stores the ellipse inside both in the map's drawings.

#include "tools/CMoToolDraw.h"

#include "molib/geometry/CMoEllipse.h"
#include "molib/geometry/CMoPoint.h"
#include "molib/symbols/CMoSymbol.h"

class CMoToolDrawEllipse : public CMoToolDraw {
public:
    CMoToolDrawEllipse();

    CString GetToolName() override;
    // Left button: state 5, both corners at the pixel.
    void OnMouseDownInMap(short button, short shift, long x, long y) override;
    // While dragging (state 5) the second corner follows the mouse.
    void OnMouseMoveInMap(short button, short shift, long x, long y) override;
    // Ends the drag (state 0) and stores the ellipse.
    void OnMouseUpInMap(short button, short shift, long x, long y) override;
    void DrawTracking(HDC hDC) override;
    void Commit() override;

    static CString ToolName();
    static moLib::CMoToolEx* CreateTool();

private:
    // The ellipse inside both corners; empty when they share an x or a y.
    [[nodiscard]] moLib::CMoEllipse MakeEllipse() const;

    moLib::CMoPoint m_firstCorner;
    moLib::CMoPoint m_secondCorner;
    moLib::CMoSymbol m_fillSymbol;
};
