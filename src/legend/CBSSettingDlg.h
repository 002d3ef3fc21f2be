#pragma once
// The cell classification dialog (template 3122): the whole-number IE field of a cell layer by
// which it colours its cells.

#include "afx/controls/CXTipComboBox.h"
#include "afx/dialogs/CDialog.h"

class CMapLayerBase;
class CMapLayerSetting;

class CBSSettingDlg : public CDialog {
public:
    explicit CBSSettingDlg(CWnd* pParent = nullptr);

    void SetSettingAndLayer(CMapLayerSetting* setting, CMapLayerBase* layer);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CXTipComboBox m_comboField;
    CMapLayerSetting* m_pSetting = nullptr;
    CMapLayerBase* m_pLayer = nullptr;
};
