#pragma once
// The legend pane: a form view on dialog 3104 holding the legend tree (control 3136).
// The map view and the layer manager reach the legend only through its forwarding operations.

#include "afx/core/CString.h"
#include "afx/frames/CFormView.h"
#include "legend/CLegend.h"

class LegendMapView;

class CLegendView : public CFormView {
    DECLARE_DYNCREATE(CLegendView)
public:
    CLegendView();
    ~CLegendView() override;

    void OnInitialUpdate() override;

    // Forwarding to the legend tree.
    void RebuildAll();
    void UpdateLayer(CString layerName);
    void RemoveLayer(CString layerName);
    void SetLayerCheck(CString layerName, BOOL check);
    void SelectLayer(CString layerName);

    // The map view of the same window; the frame sets it before the first initial update.
    LegendMapView* m_pMapView = nullptr;
    CLegend m_wndLegend;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()
};
