// The layer base's feature index and what moves along it: lookups, keyboard navigation, following
// a selection and bringing a position into view.
#include "layers/CMapLayerBase.h"

#include "afx/core/Constants.h"
#include "afx/window/CWnd.h"
#include "basekit/SystemState.h"
#include "basekit/project/CProject.h"
#include "feedsource/IDataStream.h"
#include "layers/CLayerObserver.h"
#include "layers/LayerManagerServices.h"
#include "layers/MessageIdField.h"
#include "layers/ViewAccess.h"
#include "listenkit/ISubject.h"
#include "mapctl/CMap1Ex.h"
#include "molib/data/table/ShapeSearch.h"

#include <algorithm>
#include <variant>

namespace {

// A new point object at the entry's position; empty when none can be made.
moLib::CMoPoint PointOf(const FeatureIndex::Entry& entry)
{
    // The caller owns the new object; a failed CreateDispatch leaves it empty, and an empty point
    // is how the lookups below report that they have no position.
    moLib::CMoPoint point;
    if (point.CreateDispatch("MapObjects2.Point")) {
        point.SetX(entry.x);
        point.SetY(entry.y);
    }
    return point;
}

}  // namespace

// Refills the index from records the layer already holds. Update calls this in place of InitData
// when m_nLoadFlag is not yet 1; otherwise AddPointShape inserts the entries while records are
// added.
void CMapLayerBase::BuildFeatureIndex()
{
    const moLib::CMoMapLayer layer = GetMapLayer();
    if (layer.IsEmpty())
        return;
    moLib::CMoRecordset records = layer.GetRecords();
    const moLib::CMoFields fields = records.GetFields();
    // The field objects are fetched once and read again for each record, following the recordset
    // as it moves.
    const moLib::CMoField idField = fields.Item(kMessageIdField);
    const moLib::CMoField shapeField = fields.Item("Shape");
    if (idField.IsEmpty())
        return;
    for (records.MoveFirst(); !records.GetEOF(); records.MoveNext()) {
        const std::optional<long> id = MessageIdOf(idField);
        // A record without an id, or with an id of 0 or less, gets no entry, so no lookup by key
        // can reach it.
        if (!id || *id <= 0)
            continue;
        if (const moLib::CMoPoint point = shapeField.GetShape().AsPoint(); !point.IsEmpty())
            m_featureIndex.Insert(static_cast<int>(*id), point.GetX(), point.GetY());
    }
    m_featureIndex.Seal();
}

// Uses FindNearestBelow where ShowCurrentRecord uses Find, so a caller that needs the exact id
// must check it with Find first.
moLib::CMoPoint CMapLayerBase::GetFeatureByKey(int key)
{
    const std::optional<std::size_t> place = m_featureIndex.FindNearestBelow(key);
    return place ? PointOf(m_featureIndex.At(*place)) : moLib::CMoPoint();
}

// Steps through the index's order, not through keys: keys only decide whether the current key
// still counts. The new key is stored for the next call.
moLib::CMoPoint CMapLayerBase::MoveCurrentRecord(UINT keyCode, const std::vector<int>& keys)
{
    if (keys.empty())
        return {};
    if (std::find(keys.begin(), keys.end(), m_nCurrentKey) == keys.end())
        m_nCurrentKey = keys.front();
    const std::optional<std::size_t> current = m_featureIndex.Find(m_nCurrentKey);
    // The current key may already have been replaced by the first of keys when this returns empty.
    if (!current)
        return {};
    // Cannot wrap below zero: Find has just succeeded, so there is at least one entry.
    const std::size_t last = m_featureIndex.GetCount() - 1;
    std::size_t target = *current;
    switch (keyCode) {
    case VK_END: target = last; break;
    case VK_HOME: target = 0; break;
    case VK_LEFT:
    // The position is unsigned, so zero is tested before subtracting. At the other end, with 5
    // entries, position 4 stays min(5, 4) = 4.
    case VK_UP: target = *current > 0 ? *current - 1 : 0; break;
    case VK_RIGHT:
    case VK_DOWN: target = std::min(*current + 1, last); break;
    default: return {};
    }
    m_nCurrentKey = m_featureIndex.At(target).id;
    return PointOf(m_featureIndex.At(target));
}

// The coordinates are ignored; the map's current selection decides. Returns 0 only when there is
// no point selection, and 1 even if that selection has no usable id.
int CMapLayerBase::LocateByMessageID(double, double)
{
    std::optional<int> messageId;
    if (!ReadPointSelection(messageId))
        return 0;
    if (messageId) {
        // Set before the subject is told, because FollowsHostRecord compares this name with the
        // layer's own.
        ViewAccess::GetMapMgr(m_pView).SetCurLayerName(m_strLayerName);
        if (ISubject* subject = m_pObserver->GetSubject())
            subject->SetCurMessage(*messageId, m_pObserver.get());
    }
    return 1;
}

// The result and messageId answer different questions: 0 means no point selection, 1 with an empty
// messageId means a selection without a usable record. Only the first selected record is read.
int CMapLayerBase::ReadPointSelection(std::optional<int>& messageId)
{
    messageId.reset();
    int selectMode = -1;
    const LPDISPATCH selection = ViewAccess::GetMapMgr(m_pView).GetSelectedRecords(m_strLayerName, &selectMode);
    // The mode starts at -1, so a manager that leaves it unset is treated as having no point
    // selection.
    if (!selection || selectMode != 0)
        return 0;
    moLib::CMoRecordset records(selection);
    records.MoveFirst();
    if (records.GetEOF())
        return 1;
    const moLib::CMoFields fields = records.GetFields();
    const moLib::CMoField idField = fields.Item(kMessageIdField);
    const std::optional<long> id = idField.IsEmpty() ? std::nullopt : MessageIdOf(idField);
    if (!id || *id < 0)
        return 1;
    // A record without a point still reports its id; only the OnLocate call is skipped.
    if (const moLib::CMoPoint point = fields.Item("Shape").GetShape().AsPoint(); !point.IsEmpty())
        OnLocate(point.GetX(), point.GetY());
    messageId = static_cast<int>(*id);
    return 1;
}

void CMapLayerBase::FlashPoint(double x, double y)
{
    moLib::CMoPoint point;
    if (!point.CreateDispatch("MapObjects2.Point")) {
        ShowError("创建Point失败!");
        return;
    }
    point.SetX(x);
    point.SetY(y);
    moLib::CMap1Ex* map = ViewAccess::GetMapPtr(m_pView);
    moLib::CMoRectangle extent = map->GetExtent();
    // A point already in view leaves the map where it is.
    if (extent.IsPointIn(point))
        return;
    const moLib::CMoPoint centre = extent.GetCenter();
    // Shifts the extent without resizing it, so the scale stays. With x from 110 to 112 and a
    // point at 113, the centre 111 moves by 2 and the view becomes 112 to 114.
    extent.Offset(x - centre.GetX(), y - centre.GetY());
    map->SetExtent(extent);
}

CString CMapLayerBase::StreamNameOf(const ISubject* subject)
{
    const IDataStream* stream = subject ? subject->GetDataStream() : nullptr;
    return stream ? stream->GetName() : CString();
}

int CMapLayerBase::TellHostOfPointSelection()
{
    std::optional<int> messageId;
    if (!ReadPointSelection(messageId))
        return 0;
    if (!messageId)
        return 1;
    LayerManagerServices& manager = ViewAccess::GetMapMgr(m_pView);
    manager.SetCurLayerName(m_strLayerName);
    // Before the host is told: the other layers of the stream then select the sample themselves.
    ClearOtherSelections();
    ISubject* subject = m_pObserver->GetSubject();
    // Set even without a subject, which gives an empty stream name instead of leaving the previous
    // one.
    manager.SetStreamName(StreamNameOf(subject));
    if (subject)
        subject->SelectRecord(*messageId, m_pObserver.get());
    return 1;
}

bool CMapLayerBase::FollowsHostRecord()
{
    if (ViewAccess::GetMapMgr(m_pView).GetCurLayerName() != m_strLayerName)
        return false;
    // Outside a replay, a record the user moves on the map itself is not followed back.
    const CWnd* mapWindow = ViewAccess::GetMapWnd(m_pView);
    // A missing map window counts as not having the focus, so the record is followed.
    return g_eSysState == SYS_STATE_REPLAY || !mapWindow || CWnd::GetFocus() != mapWindow;
}

void CMapLayerBase::ShowCurrentRecord(ISubject* subject)
{
    const int messageId = subject->GetCurMessageID();
    if (messageId < 0)
        return;
    const std::optional<std::size_t> place = m_featureIndex.Find(messageId);
    if (!place)
        return;
    // The entry supplies the position for the view even when the layer's setting keeps the record
    // from being selected.
    const FeatureIndex::Entry& entry = m_featureIndex.At(*place);
    const CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(m_strLayerName);
    if (setting && setting->GetLayerSelected()) {
        const moLib::CMoPoint point = GetFeatureByKey(messageId);
        moLib::CMoMapLayer layer = GetMapLayer();
        if (!point.IsEmpty() && !layer.IsEmpty())
            ViewAccess::GetMapMgr(m_pView).SetSelectedRecords(
                m_strLayerName, layer.SearchShape(point, moLib::moIdentical, "").GetDispatch());
    }
    FlashPoint(entry.x, entry.y);
    ClearOtherSelections();
    ViewAccess::RefreshTrackingLayer(m_pView);
}
