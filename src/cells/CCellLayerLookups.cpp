// The cell layer's lookups of a cell by its identity, and following the selected or current cell.
#include "cells/CCellLayer.h"

#include "cells/CellRecordFields.h"
#include "layers/CLayerObserver.h"
#include "layers/LayerManagerServices.h"
#include "layers/ViewAccess.h"
#include "listenkit/ISubject.h"
#include "mapctl/CMap1Ex.h"
#include "network/ProtocolTypeEnum.h"

#include <cmath>

namespace {

// The "Shape" of the first feature of a search; empty when it found none.
moLib::CMoShape FirstShape(moLib::CMoMapLayer layer, const CString& filter)
{
    // An empty layer, a failed search and a search without hits all give an empty shape, so
    // callers have one case to test.
    if (layer.IsEmpty())
        return {};
    moLib::CMoRecordset found = layer.SearchExpression(filter);
    if (found.IsEmpty())
        return {};
    found.MoveFirst();
    return found.GetEOF() ? moLib::CMoShape() : found.GetFields().Item(moLib::CMoField::kShapeFieldName).GetShape();
}

CString SynIndexFilter(int index)
{
    CString filter;
    filter.Format("%s = %d", CellFieldName("CellSynIndex").GetString(), index);
    return filter;
}

}  // namespace

// Empties the index and the shape cache when the layer's change stamp differs from the one they
// were filled under. An empty layer counts as stamp 0. Every reader of either cache calls this
// first; otherwise it could return cells from before an edit or reload.
void CCellLayer::DropStaleLookups(const moLib::CMoMapLayer& layer)
{
    const std::uint64_t stamp = layer.IsEmpty() ? 0 : layer.GetChangeStamp();
    if (stamp == m_lookupStamp)
        return;
    m_cellIndex.Invalidate();
    m_mapCellShapes.clear();
    m_lookupStamp = stamp;
}

// The index is built on the first lookup after a change, so a run of lookups reads the records
// once. With an empty layer the index is returned unbuilt.
const CellIndex& CCellLayer::Cells()
{
    const moLib::CMoMapLayer layer = GetMapLayer();
    DropStaleLookups(layer);
    if (!m_cellIndex.IsBuilt() && !layer.IsEmpty())
        m_cellIndex.Build(layer.GetRecords());
    return m_cellIndex;
}

// What identifies a cell depends on the protocol: GSM needs ci and lac together, WCDMA and CDMA
// take ci as a CellSynIndex, and the others match CI alone. FindCell(37, 5) thus looks for index
// 37 under WCDMA and ignores the 5. Null means no such cell.
const CellIndex::Entry* CCellLayer::FindCell(int ci, int lac)
{
    switch (GetProtocolType()) {
    case GSM: return Cells().Find(ci, lac);
    case WCDMA:
    case CDMA: return Cells().FindBySynIndex(ci);
    default: return Cells().Find(ci, std::nullopt);
    }
}

int CCellLayer::FindCellIndex(int ci, int lac)
{
    const CellIndex::Entry* cell = FindCell(ci, lac);
    // A missing cell and a cell with a negative index both come out as -255.
    return cell && cell->synIndex >= 0 ? cell->synIndex : -255;
}

moLib::CMoPoint CCellLayer::GetCellShape(int ci, int lac)
{
    const CellIndex::Entry* cell = FindCell(ci, lac);
    // A NaN x marks an indexed cell without a position, which gives the same empty point as an
    // unknown cell.
    return cell && !std::isnan(cell->x) ? moLib::CMoPoint::Make(cell->x, cell->y) : moLib::CMoPoint();
}

moLib::CMoShape CCellLayer::FindCellShape(int ci, int lac)
{
    const moLib::CMoMapLayer layer = GetMapLayer();
    DropStaleLookups(layer);
    const CellKey key{ci, lac};
    if (const auto cached = m_mapCellShapes.find(key); cached != m_mapCellShapes.end())
        return cached->second;
    CString filter;
    if (GetProtocolType() == GSM)
        filter.Format("%s = %d AND %s = %d", CellFieldName("CI").GetString(), ci, CellFieldName("LAC").GetString(),
                      lac);
    else
        filter.Format("%s = %d", CellFieldName("CI").GetString(), ci);
    // An empty shape is cached too, so a cell that is not on the layer is searched for once per
    // change stamp.
    return m_mapCellShapes[key] = FirstShape(layer, filter);
}

moLib::CMoShape CCellLayer::GetShapeByCellSynIndex(int index)
{
    return FirstShape(GetMapLayer(), SynIndexFilter(index));
}

// Flashes the first selected cell and makes it the subject's current record. Returns 0 if there is
// no selection or its mode is not 0, and 1 otherwise, even when the cell has no usable index. The
// two coordinates are not used.
int CCellLayer::LocateByMessageID(double, double)
{
    int mode = -1;
    const LPDISPATCH selection = ViewAccess::GetMapMgr(m_pView).GetSelectedRecords(m_strLayerName, &mode);
    if (!selection || mode != 0)
        return 0;
    moLib::CMoRecordset records(selection);
    records.MoveFirst();
    const int index = records.GetEOF() ? -255 : CellFieldInt(records.GetFields().Item(CellFieldName("CellSynIndex")));
    if (index < 0)
        return 1;
    if (const moLib::CMoShape shape = GetShapeByCellSynIndex(index); !shape.IsEmpty())
        ViewAccess::GetMapPtr(m_pView)->FlashShape(shape, 1);
    // The subject is told of the selection even when no shape was found to flash.
    if (ISubject* subject = m_pObserver->GetSubject())
        subject->SelectRecord(index, m_pObserver.get());
    return 1;
}

// The opposite direction to LocateByMessageID: the subject's current cell is centred and flashed
// on the map. Without a readable index, a shape or a centre the map stays where it is.
void CCellLayer::UpdatePosition(ISubject* subject)
{
    double index = -255.0;
    if (!subject || !GetRecordDouble(subject, "CellSynIndex", index))
        return;
    const moLib::CMoShape shape = GetShapeByCellSynIndex(static_cast<int>(index));
    const moLib::CMoPoint centre = shape.IsEmpty() ? moLib::CMoPoint() : shape.GetCenter();
    if (centre.IsEmpty())
        return;
    moLib::CMap1Ex* map = ViewAccess::GetMapPtr(m_pView);
    map->CenterAt(centre.GetX(), centre.GetY());
    map->FlashShape(shape, 1);
    ViewAccess::RefreshTrackingLayer(m_pView);
}
