#pragma once
// "ToolCellAntennaJudge" (command 32742, check type 45): a left click on a cell judges the antenna
// directions of its site (CMapMgr::JudgeAntennaAngle), which hands the results back as direction
// lines from the site, drawn by the view after every redraw; a right press pans and clears them.
// It picks and drags as the cell-verify tools do.

#include "coverage/AntennaJudgeResult.h"
#include "mapmgr/AntennaJudgeLines.h"
#include "molib/geometry/CMoLine.h"
#include "molib/symbols/CMoSymbol.h"
#include "tools/CMoToolCellVerify.h"

#include <vector>

class CMoToolCellAntennaJudge : public CMoToolCellVerify, public AntennaJudgeLines {
public:
    // "创建Line失败！" or "创建Symbol失败！" shown and thrown (const char*) when the line or its red
    // symbol cannot be made.
    CMoToolCellAntennaJudge();

    CString GetToolName() override { return ToolName(); }
    // The lines go.
    void Reset() override;

    // A line per judged row from the site at (x, y) along the judged azimuth, one and a half times
    // the site radius (metres) long; the earlier lines go first. A point that cannot be made is
    // told and leaves no lines; false then.
    bool DrawJudgeLines(const std::vector<AntennaJudgeResult>& results, double x, double y, int radius) override;
    [[nodiscard]] const moLib::CMoLine& GetJudgeLines() const noexcept { return m_judgeLines; }
    [[nodiscard]] const moLib::CMoSymbol& GetLineSymbol() const noexcept { return m_lineSymbol; }

    static CString ToolName() { return AntennaJudgeLines::kToolName; }
    static moLib::CMoToolEx* CreateTool() { return new CMoToolCellAntennaJudge; }

private:
    void AddLines(const std::vector<AntennaJudgeResult>& results, double x, double y, int radius);

    moLib::CMoLine m_judgeLines;
    moLib::CMoSymbol m_lineSymbol;
};
