// The view's zooms to layers and groups of layers, the zoom-to-layer submenu, and the custom
// cursor over the map.
#include "view/CGeopane.h"

#include "afx/resources/CResourceHandle.h"
#include "afx/window/CMenu.h"
#include "afx/window/Cursors.h"
#include "mapctl/MapLayerFunctions.h"
#include "mapctl/ZoomExtent.h"
#include "molib/data/raster/CMoImageLayer.h"
#include "view/MapCommandIds.h"

namespace {
// The names of the control's vector and image layers in index order, at most limit of them.
std::vector<CString> ZoomableLayerNames(const moLib::CMoLayers& layers, std::size_t limit)
{
    std::vector<CString> names;
    for (short index = 0; index < layers.GetCount() && names.size() < limit; ++index) {
        // Layers of other types are skipped and do not count towards the limit, so a position in
        // the result can differ from the layer's index in the control.
        const short type = GetLayerType(layers, index);
        if (type == 0)
            names.push_back(moLib::CMoMapLayer(layers.Item(index)).GetName());
        else if (type == 1)
            names.push_back(moLib::CMoImageLayer(layers.Item(index)).GetName());
    }
    return names;
}

// 32658 - 32644 + 1 = 15 items.
constexpr std::size_t kZoomMenuItems = kCmdZoomToLayerLast - kCmdZoomToLayerFirst + 1;
// The tool submenu's entries that a scene-1 window does not offer: the separator before the
// distance tool up to the cell search, deleted from the end.
constexpr UINT kSceneOneDeletedPositions[] = {11, 10, 9, 8, 7};
}  // namespace

BOOL CGeopane::IsLayerToScale(SCALETYPE type, const CString& name) const
{
    switch (type) {
    case SCALETYPE::DriveTest: return m_mapMgr.IsIELayer(name) || m_mapMgr.IsEventLayer(name);
    case SCALETYPE::Cell: return m_mapMgr.IsCellLayer(name);
    case SCALETYPE::Business: return m_mapMgr.IsDataLayer(name);
    }
    return FALSE;
}

// Zooms to the union of the extents of the matching vector layers. Layers without records or
// without an extent are left out, and when none remains the map keeps its current extent.
void CGeopane::ScaleMapToLayer(SCALETYPE type)
{
    const moLib::CMoLayers& layers = m_map.GetLayers();
    moLib::CMoRectangle extent;
    for (short index = 0; index < layers.GetCount(); ++index) {
        if (GetLayerType(layers, index) != 0)
            continue;
        const moLib::CMoMapLayer layer(layers.Item(index));
        if (!IsLayerToScale(type, layer.GetName()) || layer.GetRecords().GetCount() <= 0)
            continue;
        const moLib::CMoRectangle layerExtent = layer.GetExtent();
        if (!layerExtent)
            continue;
        // The first extent is cloned, so that TakeInExtent widens a separate rectangle and not
        // layerExtent.
        if (!extent)
            extent = layerExtent.Clone();
        else
            TakeInExtent(extent, layerExtent);
    }
    if (!extent)
        return;
    WidenForZoom(extent);
    m_map.SetExtent(extent);
}

void CGeopane::OnMaptoolsZoomtodt()
{
    ScaleMapToLayer(SCALETYPE::DriveTest);
}
void CGeopane::OnMaptoolsZoomtoCell()
{
    ScaleMapToLayer(SCALETYPE::Cell);
}
void CGeopane::OnMaptoolsZoomtoBusiness()
{
    ScaleMapToLayer(SCALETYPE::Business);
}

// Builds the same list with the same limit as OnInitMenuPopup, so the item's offset is the index
// of its name: id 32646 gives names[2]. On an empty map the placeholder item gives 0, which is not
// below the size 0, and nothing happens.
void CGeopane::OnZoomToLayer(UINT id)
{
    const std::vector<CString> names = ZoomableLayerNames(m_map.GetLayers(), kZoomMenuItems);
    const std::size_t item = id - kCmdZoomToLayerFirst;
    if (item < names.size())
        m_mapMgr.ZoomToLayer(names[item]);
}

// Recognises a popup by the id of its first item, so reordering the menu resource would break both
// cases.
void CGeopane::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
{
    CFormView::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
    if (!pPopupMenu || pPopupMenu->GetMenuItemCount() == 0)
        return;
    const UINT first = pPopupMenu->GetMenuItemID(0);
    if (first == kCmdZoomToLayerFirst) {
        while (pPopupMenu->GetMenuItemCount() > 0)
            pPopupMenu->DeleteMenu(0, MF_BYPOSITION);
        UINT id = kCmdZoomToLayerFirst;
        for (const CString& name : ZoomableLayerNames(m_map.GetLayers(), kZoomMenuItems))
            pPopupMenu->AppendMenu(MF_STRING, id++, name);
        // An unchanged id means that no name was appended. The placeholder takes the first id so
        // that this popup is recognised again the next time it opens.
        if (id == kCmdZoomToLayerFirst)
            pPopupMenu->AppendMenu(MF_STRING, kCmdZoomToLayerFirst, "空");
    }
    else if (first == kCmdMapToolsArrow && m_nScene == 1) {
        for (UINT position : kSceneOneDeletedPositions)
            pPopupMenu->DeleteMenu(position, MF_BYPOSITION);
    }
}

// Returns TRUE when no custom cursor is set afterwards: switching one on with a nonzero id gives
// FALSE, switching it off gives TRUE.
BOOL CGeopane::UseCustomCursor(BOOL use, UINT cursorId)
{
    m_nCustomCursor = use ? cursorId : 0;
    m_map.SetCursorOwner(this);
    m_map.SetCursorDelegation(use ? 1 : 0);
    return m_nCustomCursor == 0;
}

BOOL CGeopane::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_bMouseInMap && m_map.GetCursorDelegation()) {
        CResourceHandle resourceHandle;
        // Returning TRUE ends the handling, so the cursor set here stays. If the cursor cannot be
        // loaded, the base class chooses one.
        if (HCURSOR cursor = LoadCursorById(m_nCustomCursor)) {
            ::SetCursor(cursor);
            return TRUE;
        }
    }
    return CFormView::OnSetCursor(pWnd, nHitTest, message);
}

// The point must be in screen coordinates, as GetWindowRect gives them. PtInRect counts the left
// and top edges as inside, the right and bottom ones as outside, and without a map window the
// answer is FALSE.
BOOL CGeopane::IsPointInMap(const CPoint& screenPoint)
{
    CWnd* map = GetMapWnd();
    if (!map)
        return FALSE;
    CRect rect;
    map->GetWindowRect(&rect);
    return rect.PtInRect(screenPoint);
}
