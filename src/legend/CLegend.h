#pragma once
// The legend tree: one group per layer of the map with its classes, a check box per group.

#include "afx/controls/tree/CTreeCtrl.h"
#include "afx/core/CString.h"
#include "afx/gdi/CImageList.h"
#include "legend/CLegendDropTarget.h"

#include <map>

class CGeopane;

class CLegend : public CTreeCtrl {
    DECLARE_DYNAMIC(CLegend)
public:
    CLegend();
    ~CLegend() override;

    // Builds the event image list. Not built yet: comes with the legend's groups; the tree keeps no images.
    BOOL Init();
    // Not built yet: the groups come with the legend tree; the tree stays empty.
    void RebuildAll();
    // Not built yet: the groups come with the legend tree.
    void UpdateLayer(CString layerName);
    // Not built yet: the groups come with the legend tree.
    void RemoveLayer(CString layerName);
    // Not built yet: the groups come with the legend tree.
    void SetLayerCheck(CString layerName, BOOL check);
    // Not built yet: the groups come with the legend tree.
    void SelectLayer(CString layerName);

    // The map view whose layers the legend shows; the pane sets it before the first use.
    CGeopane* m_pMapView = nullptr;
    std::map<int, int> m_mapEventImage;
    CImageList m_imageList;
    CLegendDropTarget m_dropTarget;
};
