#include "tools/CMoToolCellCoverEx.h"

#include "molib/control/MousePointers.h"

CString CMoToolCellCoverEx::GetToolName()
{
    return ToolName();
}

void CMoToolCellCoverEx::SetCursor()
{
    SetMapPointer(moLib::MousePointer::Cross);
}

void CMoToolCellCoverEx::SetContext(CMapMgr* mapMgr, CCellCoverZoneManager* zoneMgr, IDataStream* stream)
{
    m_pMapMgr = mapMgr;
    m_pZoneMgr = zoneMgr;
    m_pStream = stream;
}

CString CMoToolCellCoverEx::ToolName()
{
    static const CString sToolName("ToolCellCoverEx");
    return sToolName;
}

moLib::CMoToolEx* CMoToolCellCoverEx::CreateTool()
{
    return new CMoToolCellCoverEx;
}
