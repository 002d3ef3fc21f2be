#pragma once
// "ToolDegreeDistance": a first click marks a point, a second click on a cell measures the angle
// at the cell between the direction to that point and the cell's antenna azimuth. The tool keeps
// the two lines (cell to point, along the azimuth) and the label; the view draws them.

#include "afx/core/CString.h"
#include "mapctl/CMoToolEx.h"
#include "molib/geometry/CMoLine.h"
#include "molib/geometry/CMoPoint.h"
#include "molib/symbols/CMoSymbol.h"
#include "molib/symbols/CMoTextSymbol.h"

class CMapMgr;
struct CellParamRecord;

class CMoToolDegreeDistance : public moLib::CMoToolEx {
public:
    // An object that cannot be made is shown and thrown (const char*); the tool is then not made.
    CMoToolDegreeDistance();

    CString GetToolName() override;
    // Right button: Reset. Otherwise the first click marks the point and asks for a cell; the
    // next click on a cell measures. A cell that is omnidirectional, or has no position or no
    // azimuth, is refused with a message and nothing is measured.
    void OnMouseDownInMap(short button, short shift, long x, long y) override;
    // The cross.
    void SetCursor() override;
    // Forgets the lines, the label and the first point; the next click is a first click.
    void Reset() override;

    // The layer manager the cells are looked up in (not owned).
    void SetMapMgr(CMapMgr* mapMgr) noexcept { m_pMapMgr = mapMgr; }

    // The prompt while a cell is awaited, the angle after a measurement, empty otherwise.
    [[nodiscard]] const CString& GetLabel() const noexcept { return m_strLabel; }
    void ClearLabel() { m_strLabel.Empty(); }
    // A new angle was measured and has not been drawn yet; the view's drawing clears it.
    [[nodiscard]] BOOL IsResultReady() const noexcept { return m_bResultReady; }
    void ClearResultReady() noexcept { m_bResultReady = FALSE; }
    // Both lines exist after a measurement.
    [[nodiscard]] BOOL HasLines() const;
    [[nodiscard]] const moLib::CMoLine& GetCellLine() const noexcept { return m_cellLine; }
    [[nodiscard]] const moLib::CMoLine& GetAzimuthLine() const noexcept { return m_azimuthLine; }
    [[nodiscard]] const moLib::CMoSymbol& GetCellLineSymbol() const noexcept { return m_cellSymbol; }
    [[nodiscard]] const moLib::CMoSymbol& GetAzimuthLineSymbol() const noexcept { return m_azimuthSymbol; }
    [[nodiscard]] const moLib::CMoTextSymbol& GetTextSymbol() const noexcept { return m_textSymbol; }

    static constexpr const char* kPrompt = "请点击要选择的小区...";
    static CString ToolName();
    static moLib::CMoToolEx* CreateTool();

private:
    // The cell clicked at the point, looked up by the protocol of its layer; false when none.
    bool FindClickedCell(double x, double y, CellParamRecord& cell) const;
    // Why the cell cannot be measured; empty when it can.
    static CString Refusal(const CellParamRecord& cell);
    void Measure(const CellParamRecord& cell);

    CMapMgr* m_pMapMgr = nullptr;
    bool m_bAwaitFirst = true;
    moLib::CMoPoint m_firstPoint;
    moLib::CMoPoint m_cellPoint;
    // The far end of the azimuth line.
    moLib::CMoPoint m_azimuthEnd;
    BOOL m_bResultReady = FALSE;
    CString m_strLabel;
    moLib::CMoLine m_cellLine;
    moLib::CMoLine m_azimuthLine;
    moLib::CMoSymbol m_cellSymbol;
    moLib::CMoSymbol m_azimuthSymbol;
    moLib::CMoTextSymbol m_textSymbol;
};
