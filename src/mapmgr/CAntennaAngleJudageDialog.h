#pragma once
// The antenna judgement's result (dialog 2114, "小区天线角判断"): a row per cell of the site with
// its configured and judged directions, their deviation (bold red above the configured limit)
// and its candidate sectors, and their export as a workbook.

#include "afx/controls/list/CListCtrl.h"
#include "afx/dialogs/CDialog.h"
#include "coverage/AntennaJudgeResult.h"

#include <vector>

class CAntennaAngleJudageDialog : public CDialog {
public:
    enum { IDD = 2114 };

    // results is read, never changed, and must live as long as the dialog.
    CAntennaAngleJudageDialog(const std::vector<AntennaJudgeResult>* results, CWnd* parent);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // The deviation column's numbers above the limit (read at each paint) in bold red.
    afx_msg void OnCustomDraw(NMHDR* header, LRESULT* result);
    // The titles and the rows as shown, as one sheet "小区天线角判断结果" through the host's
    // workbook exporter, which asks for the file; a failed export says why.
    afx_msg void OnExport();

    DECLARE_MESSAGE_MAP()

private:
    const std::vector<AntennaJudgeResult>* m_pResults;
    CListCtrl m_listResult;
};
