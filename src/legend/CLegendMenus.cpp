// The legend's mouse and keys: the check box of a group, the context menus by item kind and
// layer type, and the drag of a group within the legend.

#include "legend/CLegend.h"

#include "afx/resources/CResourceHandle.h"
#include "afx/transfer/COleDataSource.h"
#include "afx/window/CMenu.h"
#include "afx/window/Keyboard.h"
#include "basekit/naming/LayerName.h"
#include "basekit/project/CEvents.h"
#include "basekit/project/CMapLayerSetting.h"
#include "basekit/project/CProject.h"
#include "legend/LegendCommandIds.h"
#include "mapmgr/CMapMgr.h"
#include "mapmgr/LayerTypes.h"

BEGIN_MESSAGE_MAP(CLegend, CTreeCtrl)
ON_NOTIFY_REFLECT(NM_CLICK, &CLegend::OnClick)
ON_NOTIFY_REFLECT(NM_RCLICK, &CLegend::OnRClick)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CLegend::OnCustomDraw)
ON_NOTIFY_REFLECT(TVN_BEGINDRAG, &CLegend::OnBeginDrag)
ON_WM_KEYDOWN()
ON_COMMAND(kCmdZoomToLayer, &CLegend::OnZoomToLayer)
ON_COMMAND(kCmdRangeSetting, &CLegend::OnRangeSetting)
ON_COMMAND(kCmdRenderByColor, &CLegend::OnRenderByColor)
ON_COMMAND(kCmdRenderBySize, &CLegend::OnRenderBySize)
ON_UPDATE_COMMAND_UI(kCmdRenderByColor, &CLegend::OnUpdateRenderByColor)
ON_UPDATE_COMMAND_UI(kCmdRenderBySize, &CLegend::OnUpdateRenderBySize)
ON_COMMAND(kCmdCopyLegend, &CLegend::OnCopyToClipboard)
ON_COMMAND(kCmdSaveLegend, &CLegend::OnSaveToFile)
ON_COMMAND(kCmdModifyLegend, &CLegend::OnModifyLegend)
ON_COMMAND(kCmdLayerProperties, &CLegend::OnProperties)
ON_COMMAND(kCmdChangeRenderType, &CLegend::OnChangeRenderType)
ON_COMMAND(kCmdRadiusSetting, &CLegend::OnRadiusSetting)
ON_COMMAND(kCmdDeleteLayer, &CLegend::OnDeleteLayer)
ON_COMMAND(kCmdOffsetLayer, &CLegend::OnOffsetLayer)
END_MESSAGE_MAP()

namespace {

constexpr UINT kGrayed = MF_BYCOMMAND | MF_GRAYED;

// A class item of these layers offers "修改图例" only when the layer's parameter is an IE or an
// event of the system project.
bool LeafEditable(CMapLayerSetting* setting)
{
    if (!GetLayerTypeRow(setting->GetLayerType()).legend.editNeedsKnownParameter)
        return true;
    if (!g_sysProject)
        return false;
    const CString param = GetParamByLayerName(setting->GetLayerName());
    struct_EVENTITEM event;
    return g_sysProject->GetIEByName(param) || g_sysProject->GetEvents()->GetEventItem(param, event);
}

// The submenu of the legend menu that a kind of root menu starts from; -1 for none.
int PopupOf(LegendMenu kind)
{
    switch (kind) {
    case LegendMenu::Parameter:
    case LegendMenu::AnalysisClasses: return kIELegendPopup;
    case LegendMenu::Event: return kEventLegendPopup;
    case LegendMenu::Cell:
    case LegendMenu::CellFixedRender:
    case LegendMenu::CellRenderGreyed: return kCellLegendPopup;
    case LegendMenu::Plain:
    case LegendMenu::PlainOffsetGreyed:
    case LegendMenu::PlainWithoutOffset: return kSiteLegendPopup;
    case LegendMenu::None: break;
    }
    return -1;
}

// The popup of a root item and its changes by layer type; -1 for a type without a menu.
int PreparedRootPopup(CMenu& menu, CMapLayerSetting* setting, BOOL visible)
{
    const LegendMenu kind = GetLayerTypeRow(setting->GetLayerType()).legend.menu;
    const int position = PopupOf(kind);
    CMenu* popup = position < 0 ? nullptr : menu.GetSubMenu(position);
    if (!popup)
        return -1;
    bool offsetGreyed = !visible;
    switch (kind) {
    case LegendMenu::Parameter: {
        if (g_project->GetIEValueTypeByName(GetParamByLayerName(setting->GetLayerName())) != IE_VALUE_CLASS_BREAKS)
            popup->EnableMenuItem(kCmdRangeSetting, kGrayed);
        const bool byColour = setting->GetRenderType() == RENDER_BY_COLOR;
        popup->CheckMenuItem(kCmdRenderByColor, MF_BYCOMMAND | (byColour ? MF_CHECKED : MF_UNCHECKED));
        popup->CheckMenuItem(kCmdRenderBySize, MF_BYCOMMAND | (byColour ? MF_UNCHECKED : MF_CHECKED));
        break;
    }
    case LegendMenu::AnalysisClasses:
        popup->EnableMenuItem(kCmdRangeSetting, kGrayed);
        popup->CheckMenuItem(kCmdRenderByColor, MF_BYCOMMAND | MF_CHECKED);
        popup->EnableMenuItem(kCmdRenderBySize, kGrayed);
        break;
    case LegendMenu::CellFixedRender: popup->DeleteMenu(kCmdChangeRenderType, MF_BYCOMMAND); break;
    case LegendMenu::CellRenderGreyed: popup->EnableMenuItem(kCmdChangeRenderType, kGrayed); break;
    case LegendMenu::PlainOffsetGreyed: offsetGreyed = true; break;
    case LegendMenu::PlainWithoutOffset:
        popup->DeleteMenu(kCmdOffsetLayer, MF_BYCOMMAND);
        offsetGreyed = false;
        break;
    default: break;
    }
    if (offsetGreyed)
        popup->EnableMenuItem(kCmdOffsetLayer, kGrayed);
    return position;
}

}  // namespace

void CLegend::OnRClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    CPoint screen;
    GetCursorPos(&screen);
    CPoint client = screen;
    ScreenToClient(&client);
    HTREEITEM item = HitTest(client);
    if (!item)
        return;
    SelectItem(item);
    CMapLayerSetting* setting = GetItemLayerSetting(item);
    CResourceHandle resourceHandle;
    CMenu menu;
    if (!menu.LoadMenu(kMapMenu))
        return;
    int position = -1;
    if (!IsRootItem(item)) {
        position = kLeafLegendPopup;
        if (setting && !LeafEditable(setting))
            menu.GetSubMenu(position)->DeleteMenu(0, MF_BYPOSITION);
    }
    else if (setting) {
        position = PreparedRootPopup(menu, setting, GetCheck(item));
    }
    if (CMenu* popup = position < 0 ? nullptr : menu.GetSubMenu(position))
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, this);
    menu.DestroyMenu();
}

void CLegend::OnClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    CPoint point;
    GetCursorPos(&point);
    ScreenToClient(&point);
    UINT flags = 0;
    HTREEITEM item = HitTest(point, &flags);
    if (!item || GetParentItem(item) || !(flags & TVHT_ONITEMSTATEICON))
        return;
    CMapLayerSetting* setting = GetItemLayerSetting(item);
    CMapMgr* manager = Manager();
    if (!setting || !manager)
        return;
    // The tree toggles the box after this notification; the layer follows here, on this thread,
    // with one redraw of the map.
    const BOOL visible = GetCheck(item) ? FALSE : TRUE;
    setting->SetLayerVisibility(visible);
    manager->SetLayerVisible(setting->GetLayerName(), visible, TRUE);
}

void CLegend::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // The keyboard never toggles a check box.
    if (nChar == VK_SPACE)
        return;
    CTreeCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CLegend::OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    auto* tree = reinterpret_cast<NMTREEVIEW*>(pNMHDR);
    HTREEITEM item = tree->itemNew.hItem;
    if (!item || !IsRootItem(item))
        return;
    SelectItem(item);
    SelectDropTarget(item);
    s_hDragSource = GetSafeHwnd();
    // The drop target does the reordering; a move (Shift) onto the legend is refused there, so
    // dragging a layer never deletes it.
    COleDataSource source;
    source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);
    SelectDropTarget(nullptr);
}
