#pragma once
// "ToolCellCoverEx": picks the cells whose coverage zones are shown. A left click shows the zone
// of the last cell under it; a left drag with Shift held shows the zones of the cells of the
// stream's cell layer inside the rectangle (keyed by CI, and LAC on GSM). Without Shift a left
// drag zooms and a right drag pans (DragZoom.h). Nothing is shown without a stream.

#include "mapctl/CMoToolEx.h"

class CCellCoverZoneManager;
class CCellLayer;
class CMapMgr;
class IDataStream;

class CMoToolCellCoverEx : public moLib::CMoToolEx {
public:
    CMoToolCellCoverEx() = default;

    CString GetToolName() override;
    void OnMouseDownInMap(short button, short shift, long x, long y) override;
    // The cross.
    void SetCursor() override;

    // The layer manager, zone manager and stream the picked cells are shown for (may be null).
    void SetContext(CMapMgr* mapMgr, CCellCoverZoneManager* zoneMgr, IDataStream* stream);

    static CString ToolName();
    static moLib::CMoToolEx* CreateTool();

private:
    void OnClickCell(long x, long y);
    void OnShiftDrag();
    // The zone manager is given the stream and the cell layer of its network; null without one.
    CCellLayer* PrepareZones();

    CMapMgr* m_pMapMgr = nullptr;
    CCellCoverZoneManager* m_pZoneMgr = nullptr;
    IDataStream* m_pStream = nullptr;
};
