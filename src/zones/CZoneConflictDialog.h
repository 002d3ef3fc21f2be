#pragma once
// The name clashes of an import (dialog 2063 "导入区域名称冲突"): one row per clashing name; a
// double click on a row's second column gives the imported zone another name (CRenameZoneDialog).
// OK moves each renamed imported zone to its new name; the clashes left replace the existing
// zones of the same name.

#include "afx/controls/list/CComboListCtrl.h"
#include "afx/dialogs/CDialog.h"
#include "molib/geometry/CMoShape.h"

#include <map>
#include <vector>

class CZoneConflictDialog : public CDialog {
public:
    enum { IDD = 2063 };

    using ZoneMap = std::map<CString, moLib::CMoShape>;

    // sourceZones is changed by OK; existingZones is read.
    CZoneConflictDialog(ZoneMap* sourceZones, const ZoneMap* existingZones, CWnd* parent);

    // The clashing names of the source, shown in the list; all remain until renamed.
    void SetConflicts(const std::vector<CString>& clashes);
    [[nodiscard]] const std::vector<CString>& GetRemaining() const { return m_remaining; }

    // What a double click on the second column of row item does: the rename dialog for that
    // clash; its answer becomes the row's new name (an empty answer takes the new name away).
    void RenameRow(int item);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnDblClickList(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    CComboListCtrl m_list;
    std::vector<CString> m_clashes;
    // Existing names, imported names that do not clash and every new name chosen here.
    std::vector<CString> m_namesInUse;
    std::vector<CString> m_remaining;
    std::map<CString, CString> m_newNames;
    ZoneMap* m_pSourceZones;
    const ZoneMap* m_pExistingZones;
};
