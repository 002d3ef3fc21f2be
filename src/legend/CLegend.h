#pragma once
// The legend tree: one group per layer of the map (a root item with the layer's visibility check
// box) with the layer's classes as children. Everything shown is read, when a group is built, from
// the layer's stored setting, the project's parameters and the layer object in the layer manager;
// the legend keeps no copy of layer data between calls.
//
// A group's layer is found by the layer name kept with its root item, never by parsing the text.

#include "afx/controls/CustomDraw.h"
#include "afx/controls/tree/CTreeCtrl.h"
#include "afx/core/CString.h"
#include "afx/gdi/CImageList.h"
#include "basekit/project/RenderTypeEnum.h"
#include "layers/LegendEntry.h"
#include "legend/CLegendDropTarget.h"
#include "mapmgr/LayerRegistryEnum.h"

#include <map>
#include <vector>

class CDC;
class CFont;
class LegendMapView;
class CIEItem;
class CMapLayerBase;
class CMapLayerSetting;
class CMapMgr;
class CMenu;

class CLegend : public CTreeCtrl {
    DECLARE_DYNAMIC(CLegend)
public:
    CLegend();
    ~CLegend() override;

    // ---- groups -------------------------------------------------------------------------------

    // Builds the event image list from the system project's events and gives it to the tree.
    BOOL Init();
    // Removes the groups whose setting is gone, then updates the group of every layer on the map.
    void RebuildAll();
    // Builds the layer's group again (only that group); an IE layer's group opens expanded, any
    // other keeps the expansion it had.
    void UpdateLayer(CString layerName);
    // Builds the group a setting describes, at its place in the map's drawing order; no group for
    // a type without a builder.
    void AddLayer(CMapLayerSetting* setting);
    void RemoveLayer(CString layerName);
    // Only the check box; the setting and the map are left alone.
    void SetLayerCheck(CString layerName, BOOL check);
    // Selects and shows the layer's root item; an unknown or empty name clears the selection.
    void SelectLayer(CString layerName);

    [[nodiscard]] HTREEITEM FindLayerItem(const CString& layerName) const;
    // The layer of any item (through its root item); empty when the item belongs to no group.
    [[nodiscard]] CString GetItemLayerName(HTREEITEM item) const;
    [[nodiscard]] CMapLayerSetting* GetItemLayerSetting(HTREEITEM item) const;
    // The title of the map window holding the legend (tree → pane → splitter → frame).
    [[nodiscard]] CString GetMapName() const;
    [[nodiscard]] BOOL IsLayerExpanded(const CString& layerName) const;
    void ExpandLayer(const CString& layerName);
    // A group's root has no parent or has children; every other item is a class item.
    [[nodiscard]] BOOL IsRootItem(HTREEITEM item) const;

    // ---- class items and their look -------------------------------------------------------

    // "(count,share%)" by the configured statistics method; empty for method 0.
    [[nodiscard]] static CString FormatStatistic(int count, int total);
    // The item's row height in standard rows for a symbol of that point size; at least 1.
    [[nodiscard]] int CalcItemIntegral(int pointSize);
    // Colour and point size of a class item's swatch, looked up afresh at every paint.
    [[nodiscard]] COLORREF GetItemColor(HTREEITEM item, CMapLayerSetting* setting) const;
    [[nodiscard]] int GetItemSize(HTREEITEM item, CMapLayerSetting* setting) const;

    // ---- picture ------------------------------------------------------------------------------

    // A bitmap of the tree's visible client area, which the caller owns (DeleteObject); null when
    // there is none.
    [[nodiscard]] HBITMAP CaptureLegendBitmap();
    // Commands 32635 and 32636.
    afx_msg void OnCopyToClipboard();
    afx_msg void OnSaveToFile();

    // The map view whose layers the legend shows; the pane sets it before the first use.
    LegendMapView* m_pMapView = nullptr;
    // Event bitmap id → index in the image list; the first image of an id wins.
    std::map<int, int> m_mapEventImage;
    CImageList m_imageList;
    CLegendDropTarget m_dropTarget;

    // The tree a legend drag started from, so that the drop target tells an internal drag.
    static HWND s_hDragSource;

protected:
    // ---- mouse, keys, menus (CLegendMenus.cpp) ----------------------------------------------
    afx_msg void OnClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnRClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);

    // ---- commands (CLegendCommands.cpp) -----------------------------------------------------
    afx_msg void OnZoomToLayer();
    afx_msg void OnOffsetLayer();
    afx_msg void OnDeleteLayer();
    afx_msg void OnRangeSetting();
    afx_msg void OnRenderByColor();
    afx_msg void OnRenderBySize();
    afx_msg void OnUpdateRenderByColor(CCmdUI* pCmdUI);
    afx_msg void OnUpdateRenderBySize(CCmdUI* pCmdUI);
    afx_msg void OnModifyLegend();
    afx_msg void OnProperties();
    afx_msg void OnChangeRenderType();
    afx_msg void OnRadiusSetting();
    DECLARE_MESSAGE_MAP()

private:
    friend class CLegendDropTarget;

    CMapMgr* Manager() const;
    // The selected item's layer name and setting; FALSE (and a silent command) without either,
    // and also when the layer left the layer manager and the map meanwhile.
    BOOL GetSelectedLayer(CString& layerName, CMapLayerSetting*& setting) const;
    // Removes a layer from the map and the legend after the user agreed; FALSE when refused.
    BOOL DeleteLayerAfterAsking(const CString& layerName);
    // The selected layer rendered by colour (1) or size (2); the menu item enabled unless it is.
    void RenderBy(RenderTypeEnum renderType);
    void UpdateRenderBy(CCmdUI* pCmdUI, RenderTypeEnum renderType);
    void RedrawNow();

    // ---- groups (CLegend.cpp) -----------------------------------------------------------------
    CString GetLegendSuffix(CMapLayerSetting* setting) const;
    HTREEITEM GetInsertPosition(const CString& layerName);
    HTREEITEM InsertLegendItem(const CString& text, HTREEITEM parent, HTREEITEM after, int image, int selectedImage,
                               UINT mask, LPARAM data, int integral);
    HTREEITEM AddRootItem(CMapLayerSetting* setting);
    void RemoveStaleGroups();
    void ForgetGroup(HTREEITEM root);

    // ---- class items (CLegendClasses.cpp) ---------------------------------------------------
    void AddColorChildren(CMapLayerSetting* setting, HTREEITEM root);
    void AddSizeChildren(CMapLayerSetting* setting, HTREEITEM root);
    void AddColorRangeItems(CMapLayerSetting* setting, HTREEITEM root);
    void AddColorValueItems(CMapLayerSetting* setting, HTREEITEM root);
    void AddSizeRangeItems(CMapLayerSetting* setting, HTREEITEM root);
    void AddSizeValueItems(CMapLayerSetting* setting, HTREEITEM root);
    void AddClassBreakItems(CMapLayerSetting* setting, HTREEITEM root);
    void AddCoverageValueItems(CMapLayerSetting* setting, HTREEITEM root);
    void AddAutoCoverValueItems(CMapLayerSetting* setting, HTREEITEM root);
    // The classes of a coverage or automatic coverage layer in that registry: its class breaks by
    // render mode 1, else its value table; none without the layer.
    void AddAnalysisItems(CMapLayerSetting* setting, HTREEITEM root, LayerRegistryEnum registry);
    void AddCellGroupItems(CMapLayerSetting* setting, HTREEITEM root);
    void AddEventItem(CMapLayerSetting* setting, HTREEITEM root);
    // Range items of an IE's segments under the map field; classBreaks prints every item as
    // lower <= X < upper, otherwise by each segment's interval type. bySegmentSize takes the row
    // height from each segment's size instead of the setting's default size.
    void AddRangeItems(CMapLayerSetting* setting, HTREEITEM root, const CString& field, bool classBreaks,
                       bool bySegmentSize);
    // Items of a layer object's colour table (or size table, whose entries' sizes give the row
    // heights) counted in the colour (size) field; none without the layer.
    void AddTableItems(CMapLayerSetting* setting, HTREEITEM root, CMapLayerBase* layer, bool bySize);
    std::map<int, CString> CountRangeRecords(const CString& layerName, const CString& field, CIEItem* ie);
    std::map<int, CString> CountValueRecords(const CString& layerName, const CString& field,
                                             const std::vector<LegendEntry>& entries);

    // ---- drawing (CLegendDraw.cpp) ------------------------------------------------------------
    void DrawItem(HTREEITEM item, CDC* dc);
    BOOL LayoutItem(const CRect& area, CRect& textRect, CRect& swatchRect, HTREEITEM item) const;
    void DrawItemText(HTREEITEM item, CDC* dc, const CRect& rect);
    void DrawItemSwatch(HTREEITEM item, CDC* dc, const CRect& square);

    // The layer name of every group's root item.
    std::map<HTREEITEM, CString> m_groupLayers;
};
