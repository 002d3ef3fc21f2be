#pragma once
// A dialog built from a dialog template of the current resource module (the one a
// CResourceHandle selects): a QDialog of the template's size in dialog units of its
// font, with the template's controls.
//
// DoModal builds it, runs OnInitDialog (whose base calls UpdateData(FALSE)), then
// hands the dialog to the modal driver when a test set one (DialogTesting.h), else
// runs QDialog::exec(). It answers the code given to EndDialog, -1 when the template
// is missing. Enter sends the command of the default button (the focused push button,
// else GetDefID: the template's BS_DEFPUSHBUTTON, else IDOK); Escape and the close box
// send IDCANCEL. OnOK takes the data (UpdateData(TRUE)) and ends with IDOK when that
// succeeds; OnCancel ends with IDCANCEL.
//
// A modal dialog without a parent belongs to the application's main window. A dialog
// is centred on its parent (on the screen without one); a WS_CHILD template is placed
// inside its parent at the template's position.

#include "afx/window/CWnd.h"

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    virtual INT_PTR DoModal();
    // Modeless: builds and initialises the dialog; shown when the template has WS_VISIBLE.
    using CWnd::Create;
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    void EndDialog(int nResult);
    virtual BOOL OnInitDialog();

    DWORD GetDefID() const;  // MAKELONG(id, DC_HASDEFID)
    void SetDefID(UINT nID);
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    // Gives a control the focus; an edit's text is selected, as Tab would select it.
    void GotoDlgCtrl(CWnd* pWndCtrl);

    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    UINT m_nIDHelp = 0;
    CWnd* m_pParentWnd = nullptr;

protected:
    virtual void OnOK();
    virtual void OnCancel();

    QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parent) override;

    DECLARE_MESSAGE_MAP()

private:
    BOOL Build(UINT nIDTemplate, CWnd* pParentWnd);
    LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    void RunModal();
    void FocusNextControl(bool forward) const;

    UINT m_nIDTemplate = 0;
    UINT m_nDefID = 0;
    int m_nModalResult = -1;
    bool m_ended = false;  // EndDialog was called
    bool m_inModalLoop = false;
};
