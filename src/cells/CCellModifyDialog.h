#pragma once
// The cell modification dialog (template 15030 "小区修改"): the picked cells' parameters one cell
// at a time as name and value rows, the editable values edited in place, "修改" writing the
// checked edits to the project database; the cell subject is then read again and notified (the
// cell layer redraws the cell) and the layer's shapefile copied over the master cell shapefile.
// A failed write or copy is told.

#include "afx/controls/list/CComboListCtrl.h"
#include "afx/dialogs/CDialog.h"
#include "cells/CellModifyRows.h"

#include <vector>

class ISubject;

class CCellModifyDialog : public CDialog {
public:
    CCellModifyDialog(ISubject* subject, int protocol, CWnd* parent = nullptr);

    // The .shp of the cell layer whose cells are edited; without one no master file is copied.
    void SetLayerFile(const CString& shp) { m_strLayerFile = shp; }
    // The CellSynIndex values of the picked cells; the last is shown first (an earlier equal
    // value is not repeated). An empty list is ignored.
    void SetCellIndices(const std::vector<int>& indices);

    // The record of the shown cell as its rows read.
    [[nodiscard]] const CellParamRecord& GetRecord() const { return m_record; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnPrevious();
    afx_msg void OnNext();
    afx_msg void OnClickList(NMHDR* pNMHDR, LRESULT* pResult);
    // Editable rows in blue, the others in black, on the window's colour.
    afx_msg void OnCustomDrawList(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void ShowCell(int step);
    [[nodiscard]] cellmodify::Rows CurrentRows() const;
    void Tell(const CString& text, UINT icon);

    CComboListCtrl m_list;
    ISubject* m_pSubject;
    int m_nProtocol;
    CString m_strLayerFile;
    std::vector<int> m_vecCells;
    int m_nCurrent = -1;
    std::vector<CString> m_vecRowNames;
    cellmodify::Rows m_shown;
    CellParamRecord m_record;
};
