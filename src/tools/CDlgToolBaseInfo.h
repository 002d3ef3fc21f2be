#pragma once
// The cell information window (dialog 2045): a modeless window that the information tool opens on
// a clicked cell. It lists the cell's parameters as name and value, the important ones first in a
// fixed order per technology, then the other fields of the cell's record. It shows what the cell
// subject held when it was filled and keeps no pointer to the subject or to its layer, so it stays
// sound when the layer goes while the window is open. Closing hides it; its maker deletes it.

#include "afx/controls/list/CListCtrl.h"
#include "afx/dialogs/CDialog.h"

class ISubject;

class CDlgToolBaseInfo : public CDialog {
public:
    enum { IDD = 2045 };

    explicit CDlgToolBaseInfo(CWnd* parent = nullptr);

    // Makes the window from the plug-in's own template, hidden until it is shown.
    using CDialog::Create;
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr) override;

    // Refills the list from the subject's current cell of a TD-SCDMA (1), GSM (2) or LTE (7) cell
    // layer; the list stays empty for an empty subject and for other technologies. A value of
    // "-255" (unset) is shown empty.
    void FillCellInfo(ISubject* subject, int protocol);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Closing and Escape are ignored while the project must not close (CProject::m_bCloseLocked).
    void OnCancel() override;
    afx_msg void OnClose();

    DECLARE_MESSAGE_MAP()

private:
    void AddRow(const CString& name, const CString& value);

    CListCtrl m_list;
};
