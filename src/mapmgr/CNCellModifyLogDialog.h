#pragma once
// The neighbour modification log (dialog 2082, "邻区修改记录"): one row per relation added or
// deleted while a verify tool was in use, both cells named and identified, and their export as a
// workbook. The rows are made when the dialog opens and the export reads them from the list, so
// nothing the dialog shows depends on layers staying on the map.

#include "afx/controls/list/CListCtrl.h"
#include "afx/dialogs/CDialog.h"
#include "checks/NCellModifyRecord.h"
#include "mapmgr/CMultiLineHeaderCtrl.h"

#include <vector>

class CNCellModifyLogDialog : public CDialog {
public:
    enum { IDD = 2082 };

    // log is read, never changed, and must live as long as the dialog.
    CNCellModifyLogDialog(const std::vector<NCellModifyRecord>* log, CWnd* parent);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // The fourteen columns under a two-line header, then the rows of the log in order.
    BOOL OnInitDialog() override;
    // The titles and rows as one sheet "邻区修改日志" through the host's workbook exporter, which
    // asks for the file; a failed export says why.
    afx_msg void OnExport();

    DECLARE_MESSAGE_MAP()

private:
    const std::vector<NCellModifyRecord>* m_pLog;
    CListCtrl m_list;
    CMultiLineHeaderCtrl m_header;
};
