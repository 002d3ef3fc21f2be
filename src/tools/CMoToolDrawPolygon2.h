#pragma once
// The zone polygon tool: a press lets the user draw a polygon, which the tool keeps (not in the
// drawings) for the view to make a zone of.

#include "mapctl/CMoToolDraw.h"

#include "molib/geometry/CMoPolygon.h"

class CMoToolDrawPolygon2 : public CMoToolDraw {
public:
    CString GetToolName() override;
    // Left button: state 6, then the map's polygon tracking. The kept polygon is the one that
    // came back when its first part has more than two points and its extent is not a point;
    // otherwise none.
    void OnMouseDownInMap(short button, short shift, long x, long y) override;
    // The kept polygon (shared); empty when there is none.
    [[nodiscard]] moLib::CMoPolygon GetPolygon() const { return m_polygon; }

    static CString ToolName();
    static moLib::CMoToolEx* CreateTool();

private:
    moLib::CMoPolygon m_polygon;
};
