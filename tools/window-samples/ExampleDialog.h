#pragma once
// The example dialog of the example resource table (template 9100): a stand-in for the
// plug-in's dialogs until the host loads the plug-in, filled with sample values.

#include "afx/controls/CComboBox.h"
#include "afx/controls/CListBox.h"
#include "afx/dialogs/CDialog.h"

class CExampleDialog : public CDialog {
public:
    static constexpr UINT IDD = 9100;

    explicit CExampleDialog(CWnd* pParent = nullptr);

    CString m_horizontal = "100";
    int m_vertical = 100;
    int m_showLabels = BST_CHECKED;
    int m_partial = BST_INDETERMINATE;
    int m_segmentMethod = 0;
    int m_method = 1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    CComboBox m_methodCombo;
    CListBox m_networkList;
};
