#pragma once
// What the layers and the layer manager reach of the map view that holds them (CGeopane), without
// the view's class: its layer manager's services, the map control, the host's services, its
// document, its legend, its tools, messages and refreshes. The view implements these
// (view/ViewAccess.cpp); a layer passes the view it was made with, the manager its owner.

#include "afx/core/CString.h"
#include "afx/core/Constants.h"
#include "afx/core/Types.h"

class CDocument;
class CGeopane;
class CWnd;
class CZoneLayer;
class IServiceManager;
class LayerManagerServices;
namespace moLib {
class CMap1Ex;
}

namespace ViewAccess {

[[nodiscard]] LayerManagerServices& GetMapMgr(CGeopane* view);
// The view itself as a window: the parent of the dialogs a layer opens.
[[nodiscard]] CWnd* AsWindow(CGeopane* view);
[[nodiscard]] moLib::CMap1Ex* GetMapPtr(CGeopane* view);
// The window of the map control.
[[nodiscard]] CWnd* GetMapWnd(CGeopane* view);
// The host's service manager; null before the host gave one.
[[nodiscard]] IServiceManager* GetSevMgrPtr(CGeopane* view);
[[nodiscard]] CZoneLayer* GetZoneLayer(CGeopane* view);
// The view's document; null before it has one.
[[nodiscard]] CDocument* GetDocument(CGeopane* view);
// The scene the window shows (indoor or outdoor), by which positions are judged.
[[nodiscard]] char GetScene(CGeopane* view);
// A message box owned by the view (caption and MB_ type as CWnd::MessageBox takes them).
int MessageBox(CGeopane* view, LPCTSTR text, LPCTSTR caption, UINT type);
// The legend group of the layer is built again.
void UpdateLegend(CGeopane* view, const CString& layerName);
// The legend is built again from the map's layers.
void UpdateLegend(CGeopane* view);
// The legend group of the layer goes; nothing without a legend pane.
void RemoveLegendLayer(CGeopane* view, const CString& layerName);
// The legend's check box of the layer is set or cleared; nothing without a legend pane.
void SetLegendCheck(CGeopane* view, const CString& layerName, BOOL check);
// The select tool becomes current again, and the frame's bars mark it so.
void SelectArrowTool(CGeopane* view);
// The zone layer goes back on top of the map's layers; the map is drawn again only if it moved.
void MoveZoneLayerToTop(CGeopane* view);
void RefreshTrackingLayer(CGeopane* view);
// The map is drawn again.
void RefreshMap(CGeopane* view);

}  // namespace ViewAccess
