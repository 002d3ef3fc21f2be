#pragma once
// The layer offset dialog (template 3118): the horizontal and vertical offset of a layer in whole
// metres, or, through "偏移工具>>", the choice to move the layer with the mouse instead.

#include "afx/controls/CEdit.h"
#include "afx/core/CString.h"
#include "afx/dialogs/CDialog.h"

class COffsetSettingDlg : public CDialog {
public:
    explicit COffsetSettingDlg(CWnd* pParent = nullptr);

    void SetOffset(int x, int y);
    void GetOffset(int& x, int& y);
    [[nodiscard]] BOOL IsOffsetByTool() const { return m_bOffsetByTool; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg void OnOffsetTool();
    afx_msg void OnReset();
    afx_msg void OnEditChangeX();
    afx_msg void OnEditChangeY();
    DECLARE_MESSAGE_MAP()

private:
    // Takes back a text that is no whole number as it is being typed.
    void CheckTyping(CEdit& edit);
    // Both texts are valid offsets within ±10000000 m; each refusal after its message.
    BOOL CheckOffsets();

    BOOL m_bOffsetByTool = FALSE;
    int m_nX = 100;
    int m_nY = 100;
    CString m_strX = "100";
    CString m_strY = "100";
    CEdit m_editX;
    CEdit m_editY;
};
