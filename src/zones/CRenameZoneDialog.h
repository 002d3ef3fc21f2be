#pragma once
// Giving a clashing zone of an import another name (dialog 2064 "区域改名"): the names in use, the
// clashing name and the new name. OK accepts an empty new name (the zone keeps no new name), the
// name preset by SetNewName, or a name that is not in use and fits the zone file; otherwise a
// message says why and the dialog stays.

#include "afx/controls/CComboBox.h"
#include "afx/dialogs/CDialog.h"

#include <vector>

class CRenameZoneDialog : public CDialog {
public:
    enum { IDD = 2064 };

    CRenameZoneDialog(std::vector<CString>* namesInUse, CWnd* parent);

    void SetZoneName(const CString& name) { m_strZoneName = name; }
    // The new name shown at the start, which the dialog may keep although it is in use.
    void SetNewName(const CString& name)
    {
        m_strNewName = name;
        m_strKeptName = name;
    }
    [[nodiscard]] CString GetNewName() const { return m_strNewName; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CComboBox m_comboNames;
    CString m_strZoneName;
    CString m_strNewName;
    CString m_strKeptName;
    std::vector<CString>* m_pNamesInUse;
};
