/*
 * Turns a click or a Shift-drag into a set of cells and hands them to the zone manager, which
 * shows their coverage zones. Both paths go through PrepareZones for the stream and its cell
 * layer, then call the zone manager in the same order: layer, selection, show. The click takes the
 * last cell under the point; the drag searches the cell layer's shapes and builds a key for each
 * record found.
 */
#include "tools/CMoToolCellCoverEx.h"

#include "basekit/geo/GeoMath.h"
#include "cells/CCellLayer.h"
#include "cells/CellRecordFields.h"
#include "feedsource/IDataStream.h"
#include "mapctl/CMap1Ex.h"
#include "mapmgr/CMapMgr.h"
#include "molib/control/IMapEvents.h"
#include "molib/control/MousePointers.h"
#include "network/ProtocolNames.h"
#include "tools/CCellCoverZoneManager.h"
#include "tools/DragZoom.h"

namespace {
// The map layer's shape search for features inside or crossing a rectangle.
constexpr long kSearchInRectangle = 9;
}  // namespace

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

void CMoToolCellCoverEx::OnMouseDownInMap(short button, short shift, long x, long y)
{
    // Shift is tested before the zoom is tried, since ZoomByDrag would otherwise take the left
    // drag meant for the selection rectangle.
    const bool shifted = (shift & moLib::ShiftState::Shift) != 0;
    if (!m_pMap || (!shifted && ZoomByDrag(*m_pMap, button, shift, x, y)))
        return;
    if (button != moLib::MouseButton::Left || !m_pMapMgr || !m_pZoneMgr)
        return;
    if (shifted)
        OnShiftDrag();
    else
        OnClickCell(x, y);
}

// Relies on OnMouseDownInMap having checked both managers and tests only the stream itself. The
// zone manager has already been given the stream when the layer lookup comes back null.
CCellLayer* CMoToolCellCoverEx::PrepareZones()
{
    if (!m_pStream)
        return nullptr;
    m_pZoneMgr->SetDataStream(m_pStream);
    return m_pMapMgr->GetCellLayerByProtocol(GetProtocolTypeByName(m_pStream->GetProtocolName()));
}

void CMoToolCellCoverEx::OnClickCell(long x, long y)
{
    const moLib::CMoPoint point = m_pMap->ToMapPoint(static_cast<float>(x), static_cast<float>(y));
    const std::vector<CellKey> cells = m_pMapMgr->GetCellsAtPoint(point.GetX(), point.GetY());
    if (cells.empty())
        return;
    CCellLayer* cellLayer = PrepareZones();
    if (!cellLayer)
        return;
    m_pZoneMgr->SetCellLayer(cellLayer);
    m_pZoneMgr->SelectCell(cells.back());
    m_pZoneMgr->ShowZones();
}

void CMoToolCellCoverEx::OnShiftDrag()
{
    const moLib::CMoRectangle rectangle = m_pMap->TrackRectangle();
    // A Shift-click without a drag spans no width or height; it returns before the zone manager is
    // touched.
    if (rectangle.IsEmpty() || IsEqualDouble(rectangle.GetWidth(), 0.0, 10) ||
        IsEqualDouble(rectangle.GetHeight(), 0.0, 10))
        return;
    CCellLayer* cellLayer = PrepareZones();
    if (!cellLayer)
        return;
    const int protocol = cellLayer->GetProtocolType();
    std::vector<CellZoneKey> keys;
    moLib::CMoRecordset found = cellLayer->GetMapLayer().SearchShape(rectangle, kSearchInRectangle, "");
    // When nothing is found the keys stay empty and are still passed on, unlike a click on no
    // cell, which returns early.
    if (!found.IsEmpty()) {
        // Fetched once: the fields follow the record the recordset stands on, so each MoveNext
        // changes what CellKeyOf reads.
        const moLib::CMoFields fields = found.GetFields();
        for (found.MoveFirst(); !found.GetEOF(); found.MoveNext())
            keys.push_back(CellKeyOf(fields, protocol));
    }
    m_pZoneMgr->SetCellLayer(cellLayer);
    m_pZoneMgr->SelectCellsInRect(keys);
    m_pZoneMgr->ShowZones();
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
