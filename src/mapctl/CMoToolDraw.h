#pragma once
// Base of the drawing tools and the star-distance tool: a drawing state and the shape in
// progress, drawn during the map's tracking-layer drawing and committed to the map's drawings.

#include "afx/gdi/GdiTypes.h"
#include "mapctl/CMoToolEx.h"

class CMoToolDraw : public moLib::CMoToolEx {
public:
    using moLib::CMoToolEx::CMoToolEx;

    CString GetToolName() override;
    // The cross.
    void SetCursor() override;
    // State 0.
    void OnActivate() override;
    // State -1.
    void OnDeactivate() override;
    // Draws the shape in progress on hDC (nothing here).
    virtual void DrawTracking(HDC hDC);
    // Stores the finished shape into the map's drawings (nothing here).
    virtual void Commit();

    // 0 idle, -1 deactivated; the drawing tools use further values while a shape is drawn.
    [[nodiscard]] int GetState() const noexcept { return m_nState; }

    static CString ToolName();
    static moLib::CMoToolEx* CreateTool();

protected:
    // target := the map point of control pixel (x, y); unchanged without a map.
    void PixelToMap(long x, long y, moLib::CMoPoint& target) const;

    int m_nState = 0;
};
