#pragma once
// The choice between manual positioning (control points) and automatic positioning of an image
// that has no world file (dialog 3110).

#include "afx/dialogs/CDialog.h"

class COrientStyleDlg : public CDialog {
public:
    enum { IDD = 3110 };

    explicit COrientStyleDlg(CWnd* parent = nullptr);

    // 1 automatic (the initial choice), 0 manual.
    int m_bAutoOrient = 1;

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnManual();
    afx_msg void OnAutomatic();

    DECLARE_MESSAGE_MAP()
};
