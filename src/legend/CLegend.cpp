#include "legend/CLegend.h"

#include "afx/gdi/CBitmap.h"
#include "basekit/naming/LayerName.h"
#include "basekit/project/CEvents.h"
#include "basekit/project/CMapLayerSetting.h"
#include "basekit/project/CProject.h"
#include "bitsym/BitmapPictureBitmap.h"
#include "layers/CMapLayerBase.h"
#include "mapmgr/CMapMgr.h"
#include "legend/LegendLayerKinds.h"
#include "view/CGeopane.h"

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
    const int type = setting->GetLayerType();
    const CString& colorField = setting->GetColorRenderName();
    const CString colorIE = g_project->GetIENameByMapName(colorField);
    if (IsIEKind(type))
        return g_project->GetIEUnitByIEName(GetParamByLayerName(setting->GetLayerName()));
    if (IsEventKind(type))
        return "EVENT";
    if (IsCellKind(type) || type == 5 || type == 35)
        return colorIE.IsEmpty() ? colorField : colorIE;
    if (type == 12 || type == 16)
        return "Count";
    if (IsCoverageKind(type))
        return g_project->GetIEUnitByIEName(colorIE);
    if (type == 21 || IsNoClassKind(type))
        return "N/A";
    if (IsAutoCoverKind(type))
        return colorField;
    return CString();
}

HTREEITEM CLegend::GetInsertPosition(const CString& layerName)
{
    CMapMgr* manager = Manager();
    if (!manager)
        return TVI_LAST;
    const int index = manager->GetMapLayerIndex(layerName);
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
    const int type = setting->GetLayerType();
    const bool hasGroup = IsIEKind(type) || IsEventKind(type) || IsCellKind(type) || type == 5 || type == 35 ||
                          IsCoverageKind(type) || type == 21 || IsNoClassKind(type) || IsAutoCoverKind(type);
    if (!hasGroup)
        return;
    HTREEITEM root = AddRootItem(setting);
    if (!root)
        return;
    const int render = setting->GetRenderType();
    CMapMgr* manager = Manager();
    const CString& name = setting->GetLayerName();
    if (IsIEKind(type)) {
        if (render == 1)
            AddColorChildren(setting, root);
        else if (render == 2)
            AddSizeChildren(setting, root);
    } else if (IsEventKind(type)) {
        AddEventItem(setting, root);
    } else if (IsCellKind(type)) {
        if (render == 1)
            AddCellGroupItems(setting, root);
    } else if (type == 21) {
        if (render == 1)
            AddColorValueItems(setting, root);
    } else if ((IsCoverageKind(type) || IsAutoCoverKind(type)) && render == 1 && manager) {
        CMapLayerBase* layer =
            IsCoverageKind(type) ? manager->GetCoverageLayer(name) : manager->GetAutoCoverLayer(name);
        if (!layer)
            return;
        if (layer->GetRenderMode() == 1)
            AddClassBreakItems(setting, root);
        else if (IsCoverageKind(type))
            AddCoverageValueItems(setting, root);
        else
            AddAutoCoverValueItems(setting, root);
    }
}

void CLegend::ForgetGroup(HTREEITEM root)
{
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
    const BOOL expanded = IsLayerExpanded(layerName);
    const BOOL ieLayer = manager && manager->IsIELayer(layerName);
    RemoveLayer(layerName);
    if (manager && g_project && (manager->IsDataLayer(layerName) || manager->IsAnalysisLayer(layerName))) {
        if (CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(layerName))
            AddLayer(setting);
    }
    if (expanded || ieLayer)
        ExpandLayer(layerName);
    RedrawNow();
}

void CLegend::RemoveStaleGroups()
{
    HTREEITEM root = GetRootItem();
    while (root) {
        HTREEITEM next = GetNextSiblingItem(root);
        if (!g_project || !g_project->GetMapLayerSettingByName(GetItemLayerName(root)))
            ForgetGroup(root);
        root = next;
    }
}

void CLegend::RebuildAll()
{
    RemoveStaleGroups();
    CMapMgr* manager = Manager();
    if (!manager)
        return;
    const int count = manager->GetMapLayerCount();
    for (int i = 0; i < count; ++i)
        UpdateLayer(manager->GetMapLayerName(i));
}
