#pragma once
// The event icon dialog (template 3137): the icon with which an event layer marks one event,
// chosen among the system project's event icons.

#include "afx/controls/CXTipComboBox.h"
#include "afx/core/CString.h"
#include "afx/dialogs/CDialog.h"

class CMapLayerSetting;

class CEventSettingDlg : public CDialog {
public:
    explicit CEventSettingDlg(CWnd* pParent = nullptr);

    void SetEvent(CMapLayerSetting* setting, const CString& eventName);
    [[nodiscard]] int GetBitmapID() const { return m_nBitmapID; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnIconChanged();
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    CMapLayerSetting* m_pSetting = nullptr;
    CString m_strEventName;
    int m_nBitmapID = -1;
    CXTipComboBox m_comboIcons;
};
