#pragma once
// "ToolDistance": each left click adds a point to a polyline whose segments and total are
// measured in metres; a right click empties it. The view draws the line and its labels.

#include "mapctl/CMoToolEx.h"
#include "molib/geometry/CMoLine.h"
#include "molib/geometry/CMoPoints.h"
#include "molib/symbols/CMoSymbol.h"
#include "molib/symbols/CMoTextSymbol.h"

#include <vector>

namespace moLib {

class CMoToolDistance : public CMoToolEx {
public:
    // An object that cannot be made is shown and thrown (const char*); the tool is then not made.
    CMoToolDistance();

    CString GetToolName() override;
    void OnMouseDownInMap(short button, short shift, long x, long y) override;
    // The cross.
    void SetCursor() override;
    // Forgets the points, the line and the distances.
    void Reset() override;

    [[nodiscard]] CMoPoints GetPoints() const { return m_points; }
    // The length of each segment in metres, first segment first.
    [[nodiscard]] std::vector<double> GetSegmentDistances() const { return m_vecDistances; }
    [[nodiscard]] double GetTotal() const noexcept { return m_dTotal; }
    // The polyline of the points; no part while there is no point.
    [[nodiscard]] const CMoLine& GetLine() const noexcept { return m_line; }
    [[nodiscard]] const CMoSymbol& GetLineSymbol() const noexcept { return m_lineSymbol; }
    [[nodiscard]] const CMoTextSymbol& GetTextSymbol() const noexcept { return m_textSymbol; }
    [[nodiscard]] const CMoSymbol& GetPointSymbol() const noexcept { return m_pointSymbol; }

    static CString ToolName();
    static CMoToolEx* CreateTool();

private:
    CMoPoints m_points;
    std::vector<double> m_vecDistances;
    double m_dTotal = 0.0;
    CMoLine m_line;
    CMoSymbol m_lineSymbol;
    CMoTextSymbol m_textSymbol;
    CMoSymbol m_pointSymbol;
};

}  // namespace moLib
