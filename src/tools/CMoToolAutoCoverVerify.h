#pragma once
// The tool that verifies the automatic coverage problems: a click on a problem point highlights
// it and makes that sample the host's current record; a click on a cell shows, in its window, the
// cell's reselection parameters as recorded at the first problem point it served; Ctrl held while
// the tool is current shows every problem point's line to its cell (the view's timer tells the
// layers). It zooms by dragging and pans with the right button as the other picking tools do.

#include "afx/gdi/CDC.h"
#include "mapctl/CMoToolEx.h"
#include "molib/geometry/CMoShape.h"
#include "molib/symbols/CMoSymbol.h"
#include "tools/CAutoCoverInfoDlg.h"

#include <map>
#include <memory>

class CMapMgr;

class CMoToolAutoCoverVerify : public moLib::CMoToolEx {
public:
    // Each symbol is set up only when it could be made; an empty one stays empty.
    CMoToolAutoCoverVerify();
    ~CMoToolAutoCoverVerify() override;

    CString GetToolName() override;
    void OnMouseDownInMap(short button, short shift, long x, long y) override;
    // The selected shape is released.
    void Reset() override;
    // The window hidden, the selection released, every problem layer's highlight taken away.
    void OnDeactivate() override;
    // The cross.
    void SetCursor() override;

    // The tool does nothing without the layer manager.
    void SetMapMgr(CMapMgr* mapMgr) noexcept { m_pMapMgr = mapMgr; }
    // The rubber-band zoom and the right-button pan; true when the press was taken.
    bool Navigate(short button, short shift, long x, long y);
    // The rows of the cell's reselection parameters from the first visible problem layer that
    // knows the cell.
    void ShowCellConfig(int ci, std::map<CString, CString>& rows);

    // A new wrapper of the selected feature's shape; empty when none is selected.
    [[nodiscard]] moLib::CMoShape GetSelectedShape() const { return m_selectedShape; }
    // The symbol for the selected shape's kind; empty for none.
    [[nodiscard]] moLib::CMoSymbol GetSelectionSymbol() const;
    // A selected line or polygon, brought into view when outside it; a point is the layer's to
    // highlight.
    void DrawSelection(CDC* pDC);
    // The window; null before the first click.
    [[nodiscard]] CAutoCoverInfoDlg* GetInfoDlg() const noexcept { return m_pInfoDlg.get(); }

    [[nodiscard]] const moLib::CMoSymbol& GetPointSymbol() const noexcept { return m_pointSymbol; }
    [[nodiscard]] const moLib::CMoSymbol& GetLineSymbol() const noexcept { return m_lineSymbol; }
    [[nodiscard]] const moLib::CMoSymbol& GetFillSymbol() const noexcept { return m_fillSymbol; }

    static CString ToolName();
    static moLib::CMoToolEx* CreateTool();

private:
    CAutoCoverInfoDlg* InfoDlg();

    CMapMgr* m_pMapMgr = nullptr;
    std::unique_ptr<CAutoCoverInfoDlg> m_pInfoDlg;
    moLib::CMoSymbol m_pointSymbol;
    moLib::CMoSymbol m_lineSymbol;
    moLib::CMoSymbol m_fillSymbol;
    moLib::CMoShape m_selectedShape;
};
