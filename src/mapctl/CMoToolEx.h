#pragma once
// Base of every map tool: the map it works on, the map point of the last recorded mouse position,
// and do-nothing event handlers that the concrete tools override.

#include "afx/core/CString.h"
#include "molib/geometry/CMoPoint.h"

namespace moLib {

class CMap1Ex;

// A concrete tool class T offers static T::ToolName() ("Tool" + its class name without "CMo")
// and static T::CreateTool(), through which the tool manager selects it by name.
class CMoToolEx {
public:
    // Shows "create Point error!" and throws that text (const char*) when the current point
    // cannot be made; the tool is then not made.
    CMoToolEx();
    CMoToolEx(const CMoToolEx&) = delete;
    CMoToolEx& operator=(const CMoToolEx&) = delete;

    virtual CString GetToolName();
    virtual ~CMoToolEx();
    // x and y are client pixels of the control; button and shift the control's masks.
    virtual void OnMouseDownInMap(short button, short shift, long x, long y);
    virtual void OnMouseUpInMap(short button, short shift, long x, long y);
    // Records the map point under (x, y) as the current point.
    virtual void OnMouseMoveInMap(short button, short shift, long x, long y);
    // Sets the control's mouse pointer for this tool (the arrow here).
    virtual void SetCursor();
    // Forgets the interaction state: the current point becomes that of pixel (-1, -1).
    virtual void Reset();
    // The tool entered the active set.
    virtual void OnActivate();
    // The tool was taken out of the active set by an exclusive selection.
    virtual void OnDeactivate();
    virtual void OnDblClickInMap();

    // The current point becomes the map point of control pixel (x, y); without a map it stays.
    void SetCurPoint(long x, long y);
    // A new wrapper sharing the current point.
    [[nodiscard]] CMoPoint GetCurPoint() const;

    [[nodiscard]] CMap1Ex* GetMap() const noexcept { return m_pMap; }
    void SetMap(CMap1Ex* map) noexcept { m_pMap = map; }

    static CString ToolName();
    static CMoToolEx* CreateTool();

protected:
    // Sets the map's mouse pointer to code (a MousePointer value); nothing without a map.
    void SetMapPointer(long code);

    CMap1Ex* m_pMap;
    CMoPoint m_curPoint;
};

}  // namespace moLib
