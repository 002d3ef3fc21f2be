#pragma once
// The tool that draws a new drive route: a press starts tracking a polyline on the map, which the
// tool keeps for the route layer to store.

#include "mapctl/CMoToolEx.h"
#include "molib/geometry/CMoLine.h"

class CMoToolRoute : public moLib::CMoToolEx {
public:
    CMoToolRoute() = default;

    CString GetToolName() override;
    // The route pointer (58).
    void SetCursor() override;
    // The user tracks a polyline; it becomes the tracked line (empty when tracking gave none).
    void OnMouseDownInMap(short button, short shift, long x, long y) override;

    [[nodiscard]] const moLib::CMoLine& GetTrackedLine() const { return m_trackedLine; }

    static CString ToolName();
    static moLib::CMoToolEx* CreateTool();

private:
    moLib::CMoLine m_trackedLine;
};
