/*
 * Decides what happens when something is dropped on the legend. A block in CF_HDROP format is read
 * into records, and each record is shown as a layer on the legend's map; without that format, a
 * drag that began in the same legend reorders its layers. Before a record is shown, its stream
 * must suit the window, indoor or outdoor, and an indoor window may also need a floor plan and a
 * route. Then the stream is activated, and its subject goes to the service manager together with a
 * layer name. A record that fails these checks ends the whole drop.
 */
#include "legend/CLegendDropTarget.h"

#include "afx/core/CWinApp.h"
#include "afx/core/GlobalMemory.h"
#include "afx/dialogs/MessageBox.h"
#include "afx/transfer/COleDataObject.h"
#include "basekit/naming/LayerName.h"
#include "basekit/project/CProject.h"
#include "basekit/transfer/LegendDropRecord.h"
#include "feedsource/IDataStream.h"
#include "feedsource/ILogFile.h"
#include "feedsource/IServiceManager.h"
#include "legend/CLegend.h"
#include "legend/LegendMapView.h"
#include "mapctl/CMap1Ex.h"
#include "mapmgr/CMapMgr.h"

#include <algorithm>
#include <initializer_list>

IMPLEMENT_DYNAMIC(CLegendDropTarget, COleDropTarget)

namespace {

// Messages posted to the main window when the user agrees to go on elsewhere.
constexpr UINT kShowInOtherWindow = 0x801;
constexpr UINT kConfigurePlace = 0x802;
// Serves both as the folder below the project's path and as the start of stream names.
constexpr const char* kIndoorTest = "Indoor Test";

// Null for a null window and for one that is not a legend.
CLegend* LegendOf(CWnd* pWnd)
{
    return dynamic_cast<CLegend*>(pWnd);
}

bool Asks(const char* question)
{
    return AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Posted, not sent: the drop returns first and the main window acts afterwards.
void TellMainWindow(UINT message)
{
    if (CWnd* main = AfxGetMainWnd())
        main->PostMessage(message, 0, 0);
}

// The name of a path's file, with and without its extension.
CString FileNameOf(const CString& path)
{
    // Accepts both kinds of separator, even mixed. With neither, both searches give -1 and Mid(0)
    // returns the whole text.
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    return path.Mid(slash + 1);
}

CString FileTitleOf(const CString& path)
{
    const CString name = FileNameOf(path);
    // Only the last extension goes: "run.01.log" becomes "run.01".
    const int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}

bool IsOneOf(int value, std::initializer_list<int> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// The subject of the record's item after its stream was activated; null when an activation
// failed or the kind shows nothing.
ISubject* ActivateRecord(IServiceManager& services, IDataStream& stream, const LegendDropRecord& record)
{
    const CString& name = record.stream;
    // The kinds differ in what is activated and in which order. A failed activation stops the
    // chain, so later ones are not tried.
    switch (record.kind) {
    case 12: return services.ActivateStream(name, 1, 0) == 1 ? stream.GetSubject(1) : nullptr;
    case 24:
    case 32:
    case 34:
    case 26:
        // The record's key is activated before 1, and the subject is then that of 1.
        return services.ActivateStream(name, record.key, 0) == 1 && services.ActivateStream(name, 1, 0) == 1
                   ? stream.GetSubject(1)
                   : nullptr;
    case 15: return services.ActivateStream(name, 2, 0) == 1 ? stream.GetSubject(2) : nullptr;
    case 30:
        // The reverse of the case above: 1 comes first, then the key with a last argument of 1,
        // and the subject is the key's own.
        return services.ActivateStream(name, 1, 0) == 1 && services.ActivateStream(name, record.key, 1) == 1
                   ? stream.GetSubject(record.key)
                   : nullptr;
    default: return nullptr;
    }
}

}  // namespace

DROPEFFECT CLegendDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    // Entering gives the same answer as moving over, so the cursor does not change between the
    // two.
    return OnDragOver(pWnd, pDataObject, dwKeyState, point);
}

DROPEFFECT CLegendDropTarget::OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint)
{
    // Tested before the drag's origin, because a record block is accepted from any source.
    if (pDataObject && pDataObject->IsDataAvailable(CF_HDROP))
        return DROPEFFECT_COPY;
    if (!pWnd || pWnd->GetSafeHwnd() != CLegend::s_hDragSource)
        return DROPEFFECT_NONE;
    // A move (Shift) of a layer onto its own legend would delete it: refused.
    return (dwKeyState & MK_SHIFT) ? DROPEFFECT_NONE : DROPEFFECT_COPY;
}

// The dragged item is taken to be the current selection, and the target is the item under the
// point. Dropping on empty space, on the same layer or on an item whose layer is not in the map
// does nothing.
void CLegendDropTarget::MoveDraggedLayer(CLegend& legend, CPoint point)
{
    CMapMgr* manager = legend.Manager();
    HTREEITEM dragged = legend.GetSelectedItem();
    HTREEITEM target = legend.HitTest(point);
    if (!manager || !dragged || !target)
        return;
    const CString name = legend.GetItemLayerName(dragged);
    const int from = manager->GetMapLayerIndex(name);
    const int to = manager->GetMapLayerIndex(legend.GetItemLayerName(target));
    if (from < 0 || to < 0 || from == to)
        return;
    moLib::CMap1Ex* map = legend.m_pMapView->GetMapPtr();
    // Comes before UpdateLayer and the refresh, so both see the new order.
    map->GetLayers().MoveTo(static_cast<short>(from), static_cast<short>(to));
    legend.UpdateLayer(name);
    map->Refresh();
    // All indexes are saved, because the move shifts the layers in between too: taking a layer
    // from 4 to 1 also changes those at 1, 2 and 3.
    manager->SaveAllLayerIndexes();
}

// The result tells OnDrop whether to go on, not whether a layer appeared. TRUE is also returned
// for an unknown stream, an unknown kind or a layer already present; FALSE ends the drop for the
// remaining records too.
BOOL CLegendDropTarget::ShowRecord(CLegend& legend, const LegendDropRecord& record)
{
    LegendMapView* view = legend.m_pMapView;
    IServiceManager* services = view->GetSevMgrPtr();
    IDataStream* stream = services ? services->GetDataStream(record.stream) : nullptr;
    // A stream the host no longer knows shows nothing.
    if (!stream)
        return TRUE;
    const CString title = legend.GetMapName();
    int type = stream->GetStreamType();
    // These stream types count as indoor when the active log lies under the project's indoor
    // folder: 11 and 13 become 9, while 1, 3, 5 and 14 become 2. Only the local copy changes.
    if (IsOneOf(type, {1, 3, 5, 11, 13, 14})) {
        const ILogFile* active = services->GetActiveSourceFile();
        const CString indoorRoot = g_project->GetPath() + "/" + kIndoorTest;
        if (active && active->GetFilePath().Left(indoorRoot.GetLength()) == indoorRoot)
            type = (type == 11 || type == 13) ? 9 : 2;
    }
    // The window's kind is read from the map's name, so that name must contain "Indoor" for the
    // indoor rules to apply.
    const bool indoorWindow = title.Find("Indoor") >= 0;
    const bool indoorData = type == 2 || type == 9;
    if (indoorData && !indoorWindow) {
        // Either answer ends the drop here; Yes only asks the main window to take over.
        if (Asks("本窗口为室外地图窗口，不能显示室内测试数据，是否在新的室内地图窗口中显示？"))
            TellMainWindow(kShowInOtherWindow);
        return FALSE;
    }
    // Types 3 and 5 are missing from this list, so they pass in an indoor window even when they
    // were not changed above.
    if (IsOneOf(type, {1, 11, 13, 14}) && indoorWindow) {
        if (Asks("本窗口为室内地图窗口，不能显示室外测试数据，是否在新的室外地图窗口中显示？"))
            TellMainWindow(kShowInOtherWindow);
        return FALSE;
    }
    bool routeNeeded = false;
    if (indoorWindow) {
        // Builds the name start of a log that belongs to no floor. A place file titled TowerA
        // gives "Indoor Test_TowerA_", and a stream whose name begins so is refused.
        CString floorless = kIndoorTest;
        floorless += "_";
        floorless += FileTitleOf(stream->GetPlacePath());
        floorless += "_";
        if (record.stream.Left(floorless.GetLength()) == floorless) {
            AfxMessageBox("该日志文件不属于任何楼层，无法地图显示，请在指定建\n筑物楼层下重新打开该日志方可地图查看！");
            return FALSE;
        }
        // Answering No goes on without a floor plan; Yes stops the drop so the plan can be set up
        // first.
        if (record.floorPlan.IsEmpty() && Asks("该楼层没有配置平面图，是否先配置楼层平面图？")) {
            TellMainWindow(kConfigurePlace);
            return FALSE;
        }
        routeNeeded = stream->IsRouteBased() != 0;
        // Without positions the route is the only way to place the data, so declining it ends the
        // drop.
        if (stream->HasPosition() == 0) {
            if (!Asks("当前日志没有位置信息，是否按照预定义测试路线显示？"))
                return FALSE;
            routeNeeded = true;
        }
        // A route needs both its points and its lines; with either one empty, the drop ends
        // whatever the answer.
        if (routeNeeded && (record.routePoints.IsEmpty() || record.routeLines.IsEmpty())) {
            if (Asks("当前日志没有位置信息，只有设置好预定义测试路线才能在地图窗口显示，\n是否现在设置预定义路线？"))
                TellMainWindow(kConfigurePlace);
            return FALSE;
        }
    }
    CMapMgr& manager = view->GetMapMgr();
    if (!record.floorPlan.IsEmpty() &&
        !manager.IsLayerInMap(ConstructLayerName(title, "", FileNameOf(record.floorPlan), MapLayerImage)))
        view->OpenMap({record.floorPlan}, 1);
    // The route layer is created first, then the stream's route is calculated.
    if (routeNeeded) {
        view->CreateRouteLayer(record.routePoints, record.routeLines);
        view->CalculateRoute(stream);
    }
    manager.SetStreamName(record.stream);

    // The layer types the record's item is named by and shown as.
    const MapLayerTypeEnum parameterType = record.param.Find("_Scan") >= 0 ? MapLayerScannerBestCellLine : MapLayerIE;
    // The name type goes into the layer's name, the shown type to the service manager, and they
    // may differ: kind 12 with the parameter "Mark" is named as MapLayerIE but shown as
    // MapLayerMark.
    MapLayerTypeEnum nameType = parameterType;
    MapLayerTypeEnum shownType = parameterType;
    switch (record.kind) {
    case 12:
        if (parameterType == MapLayerIE && record.param == "Mark")
            shownType = MapLayerMark;
        break;
    case 24:
    case 32:
    // Only the shown type is forced; a "_Scan" parameter keeps its scanner type in the name.
    case 34: shownType = MapLayerIE; break;
    case 15: nameType = shownType = MapLayerEvent; break;
    case 26:
        nameType = MapLayerEvent;
        shownType = MapLayerCustomEvent;
        break;
    case 30: nameType = shownType = MapLayerNeighborOptimize; break;
    default: return TRUE;
    }
    const CString layerName = ConstructLayerName(title, record.stream, record.param, nameType);
    // A layer of this name is already in the map, so the stream is not activated again.
    if (manager.IsLayerInMap(layerName))
        return TRUE;
    // The neighbour optimisation layer of an earlier drop goes only once its successor is shown.
    const CString previous = record.kind == 30 ? manager.GetNeighborOptimizeLayerName() : CString();
    ISubject* subject = ActivateRecord(*services, *stream, record);
    if (!subject)
        return TRUE;
    services->ShowSubjectOnMap(title, layerName, shownType, subject);
    if (!previous.IsEmpty() && previous != layerName && manager.IsLayerInMap(layerName))
        manager.RemoveLayerWithLegend(previous);
    return TRUE;
}

// Without the record format the result is TRUE even if nothing was moved. With it, FALSE means
// that the block could not be read or that a record stopped the drop.
BOOL CLegendDropTarget::OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point)
{
    CLegend* legend = LegendOf(pWnd);
    if (!legend || !legend->m_pMapView || !pDataObject)
        return FALSE;
    if (!pDataObject->IsDataAvailable(CF_HDROP)) {
        // The effect is checked again, so only a copy that began in this legend reorders its
        // layers.
        if (pWnd->GetSafeHwnd() == CLegend::s_hDragSource && dropEffect == DROPEFFECT_COPY)
            MoveDraggedLayer(*legend, point);
        return TRUE;
    }
    HGLOBAL block = pDataObject->GetGlobalData(CF_HDROP);
    if (!block)
        return FALSE;
    const auto* bytes = static_cast<const unsigned char*>(GlobalLock(block));
    // Parsed while the block is locked, because bytes points into it. The block is then unlocked
    // and freed here, before any record is shown and its questions hold up the drop.
    const std::optional<std::vector<LegendDropRecord>> records = ReadLegendDropBlock(bytes, GlobalSize(block));
    GlobalUnlock(block);
    GlobalFree(block);
    if (!records)
        return FALSE;
    // Records are shown in order, and those before a refused one stay on the map.
    for (const LegendDropRecord& record : *records) {
        if (!ShowRecord(*legend, record))
            return FALSE;
    }
    return TRUE;
}
