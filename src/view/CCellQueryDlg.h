#pragma once
// The modeless cell search window (dialog 3207): finds cells on the map's cell layers by CI, by
// name (a part of the cell's or the site's name) or by RNCID and CellID, one match a press of
// "查找下一个": the map zooms to the cell when it is small on the map, centres on it and flashes
// it. The layers are the cell layers when the window opened, in name order, kept by name and
// looked up at each search, so that a layer removed meanwhile is passed over.

#include "afx/controls/CComboBox.h"
#include "afx/dialogs/CDialog.h"
#include "molib/data/wrappers/CMoRecordset.h"

#include <vector>

class CMapMgr;
namespace moLib {
class CMap1Ex;
}

class CCellQueryDlg : public CDialog {
public:
    enum { IDD = 3207 };

    CCellQueryDlg(CMapMgr* mapMgr, moLib::CMap1Ex* map);

    using CDialog::Create;
    // Makes the window from the plug-in's own template.
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr) override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Enter finds the next match, as the button does.
    void OnOK() override;
    // Closing waits while the project must not close (CProject::m_bCloseLocked).
    void OnCancel() override;
    afx_msg void OnSelchangeMode();
    afx_msg void OnFindNext();
    // The searched texts changed: the next press starts again at the first layer.
    afx_msg void ResetSearch();

    DECLARE_MESSAGE_MAP()

private:
    // Warns about the first edit whose text cannot be searched for; FALSE then.
    BOOL ValidateInput();
    // Zooms to the cell when it is small on the map, centres on it and flashes it.
    void ShowMatch(const moLib::CMoShape& shape);
    // Tells how the pass over every layer ended and starts again.
    void FinishPass();
    void Warn(const char* text, int focusId);

    CMapMgr* m_pMapMgr;
    moLib::CMap1Ex* m_pMap;
    CComboBox m_mode;
    CString m_strText;
    CString m_strCellId;
    std::vector<CString> m_vecLayerNames;
    std::size_t m_nCurrentLayer = 0;
    bool m_bNewSearch = true;
    bool m_bNewQuery = true;
    bool m_bFoundAny = false;
    moLib::CMoRecordset m_result;
};
