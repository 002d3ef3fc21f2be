#pragma once
// The label settings dialog (template 3126): up to three fields that label the features of one
// or more layers, and the labels' font, colour and detail flag, written into each layer's
// setting on OK. A business layer is labelled through its "CUST_LABEL" field built from the
// chosen fields, any other layer with one field of its own.

#include "afx/controls/CXTipComboBox.h"
#include "afx/core/CString.h"
#include "afx/dialogs/CDialog.h"
#include "afx/gdi/LogFont.h"

#include <array>
#include <vector>

class CMapLayerSetting;
class CMapMgr;

class CLabelSettingDlg : public CDialog {
public:
    explicit CLabelSettingDlg(CWnd* pParent = nullptr);

    void SetLayers(CMapMgr* layerManager, std::vector<CString> names);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnLabelCheck1();
    afx_msg void OnLabelCheck2();
    afx_msg void OnLabelCheck3();
    afx_msg void OnLabelFont();
    DECLARE_MESSAGE_MAP()

private:
    void InitLabelControls();
    void UpdateLabelEnables();
    // The field names of a layer's table; empty without its map layer.
    std::vector<CString> LayerFields(const CString& name) const;
    [[nodiscard]] BOOL IsBusinessLayer(const CString& name) const;
    void ApplyLabelToSetting(CMapLayerSetting* setting, const CString& name, const std::vector<CString>& fields);

    CMapMgr* m_pLayerManager = nullptr;
    std::vector<CString> m_vecLayerNames;
    LOGFONT m_lfLabel{};
    COLORREF m_crLabel = 0;
    std::array<CXTipComboBox, 3> m_comboFields;
    std::array<BOOL, 3> m_bLabel{FALSE, FALSE, FALSE};
    std::array<CString, 3> m_strFields;
    CString m_strLabelItem;
    BOOL m_bDetailed = FALSE;
};
