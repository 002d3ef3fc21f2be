#pragma once
// The channel and code dialog (template 2117): the main channel (1-16382) and the code (0-127) a
// same channel and code query looks for, each only when ticked; -255 for a value not ticked. An
// empty or out-of-range value of a ticked box is refused with its message.

#include "afx/controls/CButton.h"
#include "afx/controls/CEdit.h"
#include "afx/dialogs/CDialog.h"

class CFreqCodeSetDialog : public CDialog {
public:
    explicit CFreqCodeSetDialog(CWnd* pParent = nullptr);

    // After IDOK; 0 before.
    [[nodiscard]] int GetChannel() const { return m_nChannel; }
    [[nodiscard]] int GetCode() const { return m_nCode; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnCheckChannel();
    afx_msg void OnCheckCode();
    DECLARE_MESSAGE_MAP()

private:
    // The ticked box's edit holds a whole number from low to high (-255 when unticked); false
    // after the message.
    bool ReadValue(CButton& box, CEdit& edit, int low, int high, const char* message, int& value);

    CButton m_checkChannel;
    CButton m_checkCode;
    CEdit m_editChannel;
    CEdit m_editCode;
    int m_nChannel = 0;
    int m_nCode = 0;
};
