#pragma once
// The layer control dialog (template 3115): every layer of the map that has a setting, in
// drawing order, with its visible, labelled and selectable boxes; buttons to open map files,
// remove, export, offset and colour layers and to change the drawing order. Order, removals,
// colours and offsets take effect at once; the boxes are stored on OK (or the close box).

#include "afx/controls/list/CXListCtrl.h"
#include "afx/core/CString.h"
#include "afx/dialogs/CDialog.h"

#include <vector>

class LegendMapView;
class CMapMgr;

class CLayerCtrlDlg : public CDialog {
public:
    explicit CLayerCtrlDlg(CWnd* pParent = nullptr);

    void SetView(LegendMapView* view) { m_pView = view; }
    // Read by the view after the dialog, whichever way it ended: the legend follows the changes
    // made meanwhile also when the dialog was left with Escape.
    [[nodiscard]] BOOL IsLegendChanged() const { return m_bLegendChanged; }
    [[nodiscard]] BOOL IsOffsetByTool() const { return m_bOffsetByTool; }
    [[nodiscard]] CString GetOffsetLayerName() const { return m_strOffsetLayer; }

    // Gives a plain layer its colour on the map and in its .shx header; FALSE when the layer, its
    // files or the write are missing.
    BOOL SetLayerColor(const CString& name, COLORREF colour);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnAddLayer();
    afx_msg void OnDeleteLayer();
    afx_msg void OnExportLayer();
    afx_msg void OnOffsetLayer();
    afx_msg void OnLabelLayers();
    afx_msg void OnMoveTop();
    afx_msg void OnMoveUp();
    afx_msg void OnMoveDown();
    afx_msg void OnMoveBottom();
    afx_msg void OnLayerColor();
    afx_msg void OnRenderLayers();
    afx_msg void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnListClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnClose();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CMapMgr& Manager() const;
    void FillLayerList();
    void UpdateButtons();
    [[nodiscard]] CString RowName(int row) const;
    [[nodiscard]] std::vector<int> SelectedRows() const;
    [[nodiscard]] BOOL IsBusinessLayer(const CString& name) const;
    void MoveRow(int from, int to);
    void SelectOnly(int row);
    // One place up (step -1) or down (+1) for every selected row that can go; a row at the edge,
    // or behind a selected row that cannot move, stays.
    void MoveSelected(int step);
    // The first selected row's layer to the top (or the bottom) of the drawing order.
    void MoveToEdge(bool top);
    // The controls placed along the client area's edges; nothing until every one exists.
    void ArrangeControls();
    // The dialog's size, kept in the application's profile between runs.
    void RestoreSize();
    void SaveSize();

    LegendMapView* m_pView = nullptr;
    CXListCtrl m_listLayers;
    CString m_strOffsetLayer;
    BOOL m_bOffsetByTool = FALSE;
    BOOL m_bLegendChanged = FALSE;
};
