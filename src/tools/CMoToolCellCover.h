#pragma once
// "ToolCellCover": a left click on a cell shows the area the cell covers as a thematic layer, in
// the drive-test data (mode 0, single-cell coverage) or in the scanner data (mode 1, scanner
// cell coverage; mode 2, scanner over-coverage). A drag zooms instead (DragZoom.h). Three
// commands share the one tool and set its mode, which it keeps across switches to other tools.

#include "mapctl/CMoToolEx.h"

class CMapMgr;

class CMoToolCellCover : public moLib::CMoToolEx {
public:
    enum Mode { kSingleCell = 0, kScannerCell = 1, kScannerOverCover = 2 };

    CMoToolCellCover() = default;

    CString GetToolName() override;
    // The cell found last under a left click (the layer manager's cell lookup) has its coverage
    // shown by the mode's operation; a click on no cell does nothing.
    void OnMouseDownInMap(short button, short shift, long x, long y) override;
    // The cross.
    void SetCursor() override;

    // The layer manager the cells are looked up in and shown by (not owned).
    void SetMapMgr(CMapMgr* mapMgr) noexcept { m_pMapMgr = mapMgr; }
    void SetMode(int mode) noexcept { m_nMode = mode; }
    [[nodiscard]] int GetMode() const noexcept { return m_nMode; }

    static CString ToolName();
    static moLib::CMoToolEx* CreateTool();

private:
    int m_nMode = kSingleCell;
    CMapMgr* m_pMapMgr = nullptr;
};
