#pragma once
// The colour ramp dialog (template 2052): a start and an end colour, with a preview of the ramp
// between them.

#include "afx/controls/CColorBox.h"
#include "afx/dialogs/CDialog.h"

class CColorConfigDlg : public CDialog {
public:
    explicit CColorConfigDlg(CWnd* pParent = nullptr);

    COLORREF m_crStart = RGB(141, 235, 227);
    COLORREF m_crEnd = RGB(22, 124, 117);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnStartColor();
    afx_msg void OnEndColor();
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    CColorBox m_boxStart;
    CColorBox m_boxEnd;
};
