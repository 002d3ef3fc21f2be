#pragma once
// The tool that picks the cells whose coverage zones are shown: one clicked cell, or the cells in
// a rectangle dragged with Shift held.

#include "tools/CMoToolEx.h"

class CCellCoverZoneManager;
class CMapMgr;
class IDataStream;

// Not built yet: picking cells comes with the cell coverage zones; the mouse does nothing.
class CMoToolCellCoverEx : public moLib::CMoToolEx {
public:
    CMoToolCellCoverEx() = default;

    CString GetToolName() override;
    // The cross.
    void SetCursor() override;

    // The layer manager, zone manager and stream the picked cells are shown for (may be null).
    void SetContext(CMapMgr* mapMgr, CCellCoverZoneManager* zoneMgr, IDataStream* stream);

    static CString ToolName();
    static moLib::CMoToolEx* CreateTool();

private:
    CMapMgr* m_pMapMgr = nullptr;
    CCellCoverZoneManager* m_pZoneMgr = nullptr;
    IDataStream* m_pStream = nullptr;
};
