#pragma once
// "ToolStarDistance": the first left click sets a centre, each further one measures from the
// centre to the clicked point in metres; a double click finishes the star (its spokes stay until
// the next left click starts a new one), a right click empties it. While a centre is set, a
// rubber line follows the mouse on the tracking layer; the view draws the spokes and labels.
//
// A double click reaches the tool as the first press (down and up: a spoke to that point), then
// the double click itself, which finishes the star: the second press raises no mouse-down.

#include "mapctl/CMoToolDraw.h"
#include "molib/geometry/CMoLine.h"
#include "molib/geometry/CMoPoint.h"
#include "molib/geometry/CMoPoints.h"
#include "molib/symbols/CMoSymbol.h"
#include "molib/symbols/CMoTextSymbol.h"

#include <vector>

namespace moLib {

class CMoToolStarDistance : public CMoToolDraw {
public:
    // An object that cannot be made is shown and thrown (const char*); the tool is then not made.
    CMoToolStarDistance();

    CString GetToolName() override;
    void OnMouseDownInMap(short button, short shift, long x, long y) override;
    void OnMouseMoveInMap(short button, short shift, long x, long y) override;
    void OnDblClickInMap() override;
    void Reset() override;
    // The centre and the rubber line to the mouse while a centre is set.
    void DrawTracking(HDC hDC) override;

    [[nodiscard]] CMoPoints GetEndPoints() const { return m_endPoints; }
    // Metres from the centre to each end point, in order.
    [[nodiscard]] std::vector<double> GetDistances() const { return m_vecDistances; }
    // Empty while no centre is set.
    [[nodiscard]] CMoPoint GetCenter() const { return m_bHasCentre ? m_center : CMoPoint(); }
    // One part (centre, end point) per end point.
    [[nodiscard]] const CMoLine& GetLine() const noexcept { return m_line; }
    [[nodiscard]] const CMoSymbol& GetLineSymbol() const noexcept { return m_lineSymbol; }
    [[nodiscard]] const CMoTextSymbol& GetTextSymbol() const noexcept { return m_textSymbol; }
    [[nodiscard]] const CMoSymbol& GetPointSymbol() const noexcept { return m_pointSymbol; }

    static CString ToolName();
    static CMoToolEx* CreateTool();

private:
    CMoPoints m_endPoints;
    CMoPoint m_center;
    CMoPoint m_mousePoint;
    CMoLine m_line;
    CMoSymbol m_lineSymbol;
    CMoTextSymbol m_textSymbol;
    CMoSymbol m_pointSymbol;
    std::vector<double> m_vecDistances;
    // The next left click sets a new centre.
    BOOL m_bNewStar = TRUE;
    // A centre was set since the last Reset (a finished star keeps it).
    BOOL m_bHasCentre = FALSE;
};

}  // namespace moLib
