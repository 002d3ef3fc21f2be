#pragma once
// "ToolCellVerify" and the tools of the cell-analysis bar built on it: a left click picks the cell
// under it and runs the check of the tool's check type for it (through the layer manager); with
// Shift held, the neighbour tools relate that cell to the one picked by the last plain click (a
// relation added or deleted). A left drag zooms and a right drag pans (DragZoom.h). Leaving the
// tool for another exclusive one shows the neighbour changes made meanwhile, once.
//
// The subclasses differ only in their names; the tool manager keeps one of each, each with its
// own first cell. Which cells a click picks and what it runs, per check type, is the table in
// CMoToolCellVerify.cpp.

#include "cells/CellKey.h"
#include "layers/MapLayerTypeEnum.h"
#include "mapctl/CMoToolEx.h"

class CMapMgr;

class CMoToolCellVerify : public moLib::CMoToolEx {
public:
    CMoToolCellVerify() = default;

    CString GetToolName() override;
    void OnMouseDownInMap(short button, short shift, long x, long y) override;
    // The cross.
    void SetCursor() override;
    // The neighbour modification log is shown (when not empty) and emptied.
    void OnDeactivate() override;

    // The layer manager the cells are picked from and checked by (not owned).
    void SetMapMgr(CMapMgr* mapMgr) noexcept { m_pMapMgr = mapMgr; }
    void SetCheckType(MapLayerTypeEnum type) noexcept { m_eCheckType = type; }
    [[nodiscard]] MapLayerTypeEnum GetCheckType() const noexcept { return m_eCheckType; }
    // With check type 23: pick the cells of the current code verification layer of that type.
    void SetFromVerifyLayer(bool fromVerifyLayer, MapLayerTypeEnum verifyType) noexcept
    {
        m_bFromVerifyLayer = fromVerifyLayer;
        m_eVerifyLayerType = verifyType;
    }
    // The cell of the last plain click of the neighbour tools; (-255, -255) before one.
    [[nodiscard]] CellKey GetFirstCell() const noexcept { return m_firstCell; }

    static CString ToolName();
    static moLib::CMoToolEx* CreateTool();

private:
    CMapMgr* m_pMapMgr = nullptr;
    MapLayerTypeEnum m_eCheckType = MapLayerNoCheck;
    CellKey m_firstCell{-255, -255};
    bool m_bFromVerifyLayer = false;
    MapLayerTypeEnum m_eVerifyLayerType = MapLayerNoVerifyLayer;
};
