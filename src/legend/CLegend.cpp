/*
 * Builds and maintains the groups of the tree: a root item per layer, placed by the map's drawing
 * order, with class items beneath it. AddLayer makes the root and then lets the layer type's table
 * row choose the builder for the children; UpdateLayer throws a group away and builds it again
 * from the current setting, and RebuildAll does so for the layers on the map. m_groupLayers ties
 * root items to layer names and must change together with the tree, since lookups in both
 * directions go through it. Init has to run before event items are built, because they take their
 * pictures from m_mapEventImage.
 */
#include "legend/CLegend.h"

#include "afx/gdi/CBitmap.h"
#include "basekit/naming/LayerName.h"
#include "basekit/project/CEvents.h"
#include "basekit/project/CMapLayerSetting.h"
#include "basekit/project/CProject.h"
#include "bitsym/BitmapPictureBitmap.h"
#include "layers/CMapLayerBase.h"
#include "legend/LegendMapView.h"
#include "mapmgr/CMapMgr.h"
#include "mapmgr/LayerTypes.h"

IMPLEMENT_DYNAMIC(CLegend, CTreeCtrl)

HWND CLegend::s_hDragSource = nullptr;

CLegend::CLegend() = default;
CLegend::~CLegend() = default;

CMapMgr* CLegend::Manager() const
{
    return m_pMapView ? &m_pMapView->GetMapMgr() : nullptr;
}

BOOL CLegend::Init()
{
    // The image list and the index map are emptied together, since an index means nothing in
    // another list. This also lets Init run again: Create needs an object that holds no list.
    m_imageList.DeleteImageList();
    m_mapEventImage.clear();
    m_imageList.Create(16, 16, ILC_COLOR32 | ILC_MASK, 10, 10);
    if (g_sysProject) {
        for (const auto& [id, event] : g_sysProject->GetEvents()->GetAllEvents()) {
            if (event.m_nBmpID == 0)
                continue;
            CBitmap bitmap;
            if (!bitsym::LoadBitmapPicture(bitmap, event.m_nBmpID))
                continue;
            const int index = m_imageList.Add(&bitmap, CLR_NONE);
            // The image list copies the picture, so the bitmap may go at the end of the pass.
            // emplace keeps an existing entry: if two events share id 7 and get images 0 and 1, id
            // 7 stays at 0.
            if (index >= 0)
                m_mapEventImage.emplace(event.m_nBmpID, index);
        }
    }
    SetImageList(&m_imageList, TVSIL_NORMAL);
    return TRUE;
}

CString CLegend::GetMapName() const
{
    // tree → pane → splitter → child frame
    CWnd* pane = GetParent();
    CWnd* splitter = pane ? pane->GetParent() : nullptr;
    CWnd* frame = splitter ? splitter->GetParent() : nullptr;
    CString title;
    if (frame)
        frame->GetWindowText(title);
    return title;
}

BOOL CLegend::IsRootItem(HTREEITEM item) const
{
    return !GetParentItem(item) || ItemHasChildren(item);
}

HTREEITEM CLegend::FindLayerItem(const CString& layerName) const
{
    // Walks the tree, not the map, so the handle returned belongs to an item that still exists.
    for (HTREEITEM root = GetRootItem(); root; root = GetNextSiblingItem(root)) {
        const auto found = m_groupLayers.find(root);
        if (found != m_groupLayers.end() && found->second == layerName)
            return root;
    }
    return nullptr;
}

CString CLegend::GetItemLayerName(HTREEITEM item) const
{
    if (!item)
        return CString();
    while (HTREEITEM parent = GetParentItem(item))
        item = parent;
    const auto found = m_groupLayers.find(item);
    return found == m_groupLayers.end() ? CString() : found->second;
}

CMapLayerSetting* CLegend::GetItemLayerSetting(HTREEITEM item) const
{
    const CString name = GetItemLayerName(item);
    return name.IsEmpty() || !g_project ? nullptr : g_project->GetMapLayerSettingByName(name);
}

BOOL CLegend::IsLayerExpanded(const CString& layerName) const
{
    HTREEITEM root = FindLayerItem(layerName);
    return root && (GetItemState(root, TVIS_EXPANDED) & TVIS_EXPANDED) ? TRUE : FALSE;
}

void CLegend::ExpandLayer(const CString& layerName)
{
    if (HTREEITEM root = FindLayerItem(layerName))
        Expand(root, TVE_EXPAND);
}

HTREEITEM CLegend::InsertLegendItem(const CString& text, HTREEITEM parent, HTREEITEM after, int image,
                                    int selectedImage, UINT mask, LPARAM data, int integral)
{
    TVINSERTSTRUCT insert{};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    // Fields whose flag is missing from the mask are ignored, so callers without pictures can pass
    // 0 for both images. The row height is set for every item.
    insert.itemex.mask = mask | TVIF_INTEGRAL;
    insert.itemex.pszText = const_cast<LPTSTR>(text.GetString());
    insert.itemex.iImage = image;
    insert.itemex.iSelectedImage = selectedImage;
    insert.itemex.lParam = data;
    insert.itemex.iIntegral = integral;
    return InsertItem(&insert);
}

CString CLegend::GetLegendSuffix(CMapLayerSetting* setting) const
{
    const CString& colorField = setting->GetColorRenderName();
    const CString colorIE = g_project->GetIENameByMapName(colorField);
    switch (GetLayerTypeRow(setting->GetLayerType()).legend.suffix) {
    case LegendSuffix::ParameterUnit: return g_project->GetIEUnitByIEName(GetParamByLayerName(setting->GetLayerName()));
    case LegendSuffix::Event: return "EVENT";
    case LegendSuffix::ColourFieldIE: return colorIE.IsEmpty() ? colorField : colorIE;
    case LegendSuffix::ColourFieldUnit: return g_project->GetIEUnitByIEName(colorIE);
    case LegendSuffix::Count: return "Count";
    case LegendSuffix::NotApplicable: return "N/A";
    case LegendSuffix::ColourField: return colorField;
    case LegendSuffix::None: break;
    }
    return CString();
}

HTREEITEM CLegend::GetInsertPosition(const CString& layerName)
{
    CMapMgr* manager = Manager();
    if (!manager)
        return TVI_LAST;
    const int index = manager->GetMapLayerIndex(layerName);
    // Relies on the roots standing in ascending map order. With roots at 0, 2 and 5 and a new
    // layer at 3, position moves to the root at 2 and the loop stops at 5, so the group lands
    // between them. TVI_FIRST remains when the first root is already higher.
    HTREEITEM position = TVI_FIRST;
    for (HTREEITEM root = GetRootItem(); root; root = GetNextSiblingItem(root)) {
        if (manager->GetMapLayerIndex(GetItemLayerName(root)) > index)
            break;
        position = root;
    }
    return position;
}

HTREEITEM CLegend::AddRootItem(CMapLayerSetting* setting)
{
    const CString& name = setting->GetLayerName();
    CString text = LayerToLegend(name, GetMapName());
    text += "(";
    text += GetLegendSuffix(setting);
    text += ")";
    HTREEITEM root = InsertLegendItem(text, TVI_ROOT, GetInsertPosition(name), 0, 0, TVIF_TEXT | TVIF_PARAM, -1, 1);
    if (root) {
        m_groupLayers[root] = name;
        SetCheck(root, setting->GetLayerVisibility() ? TRUE : FALSE);
    }
    return root;
}

void CLegend::AddLayer(CMapLayerSetting* setting)
{
    if (!setting || !g_project)
        return;
    const LayerTypeRow& row = GetLayerTypeRow(setting->GetLayerType());
    // A row without a suffix kind marks a type that has no group; leaving here avoids a root with
    // nothing to say.
    if (row.legend.suffix == LegendSuffix::None)
        return;
    HTREEITEM root = AddRootItem(setting);
    if (!root)
        return;
    const bool byColour = setting->GetRenderType() == RENDER_BY_COLOR;
    switch (row.legend.classes) {
    case LegendClasses::Parameter:
        if (byColour)
            AddColorChildren(setting, root);
        else if (setting->GetRenderType() == RENDER_BY_SIZE)
            AddSizeChildren(setting, root);
        break;
    case LegendClasses::Event: AddEventItem(setting, root); break;
    case LegendClasses::CellGroups:
        if (byColour)
            AddCellGroupItems(setting, root);
        break;
    case LegendClasses::ColourTable:
        if (byColour)
            AddColorValueItems(setting, root);
        break;
    case LegendClasses::Analysis:
        // An Analysis row has to carry a registry: it is dereferenced here and tells
        // AddAnalysisItems where to find the layer.
        if (byColour)
            AddAnalysisItems(setting, root, *row.registry);
        break;
    case LegendClasses::None: break;
    }
}

void CLegend::ForgetGroup(HTREEITEM root)
{
    // The entry goes with the item, because the tree may reuse a freed handle and a leftover entry
    // would give the new item the old layer's name. DeleteItem takes the children along.
    m_groupLayers.erase(root);
    DeleteItem(root);
}

void CLegend::RemoveLayer(CString layerName)
{
    if (HTREEITEM root = FindLayerItem(layerName))
        ForgetGroup(root);
}

void CLegend::SetLayerCheck(CString layerName, BOOL check)
{
    if (HTREEITEM root = FindLayerItem(layerName))
        SetCheck(root, check);
}

void CLegend::SelectLayer(CString layerName)
{
    HTREEITEM root = layerName.IsEmpty() ? nullptr : FindLayerItem(layerName);
    SelectItem(root);
    if (root)
        EnsureVisible(root);
}

void CLegend::RedrawNow()
{
    Invalidate(TRUE);
    UpdateWindow();
}

void CLegend::UpdateLayer(CString layerName)
{
    CMapMgr* manager = Manager();
    // Has to be read before RemoveLayer, which destroys the root that holds the expansion state.
    const BOOL expanded = IsLayerExpanded(layerName);
    const BOOL ieLayer = manager && manager->IsIELayer(layerName);
    RemoveLayer(layerName);
    if (manager && g_project && (manager->IsDataLayer(layerName) || manager->IsAnalysisLayer(layerName))) {
        if (CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(layerName))
            AddLayer(setting);
    }
    // Comes after AddLayer, as an item without children cannot be expanded.
    if (expanded || ieLayer)
        ExpandLayer(layerName);
    RedrawNow();
}

void CLegend::RemoveStaleGroups()
{
    HTREEITEM root = GetRootItem();
    while (root) {
        // The next sibling is fetched first, since root may be deleted below and could not be
        // asked any more.
        HTREEITEM next = GetNextSiblingItem(root);
        if (!g_project || !g_project->GetMapLayerSettingByName(GetItemLayerName(root)))
            ForgetGroup(root);
        root = next;
    }
}

void CLegend::RebuildAll()
{
    // Runs even without a layer manager. With no project open each group counts as stale, so the
    // tree ends up empty.
    RemoveStaleGroups();
    CMapMgr* manager = Manager();
    if (!manager)
        return;
    const int count = manager->GetMapLayerCount();
    for (int i = 0; i < count; ++i)
        UpdateLayer(manager->GetMapLayerName(i));
}
