/*
 * Lists the judged antenna angles, one row per result, and paints a deviation that
 * IsDeviationMarked picks out in bold red. The dialog keeps only a pointer to the results, so the
 * caller's vector must still exist when OnInitDialog fills the list. Painting works from the text
 * shown in the cell and not from the results.
 */
#include "mapmgr/CAntennaAngleJudageDialog.h"

#include "afx/controls/CustomDraw.h"
#include "afx/dataexchange/DDX.h"
#include "afx/gdi/CDC.h"
#include "afx/gdi/CFont.h"
#include "basekit/config/CSystemConfig.h"
#include "coverage/AntennaJudgeTable.h"
#include "mapmgr/ListWorkbookExport.h"

namespace {

constexpr int kListId = 3213;
constexpr UINT kExportId = 3214;
constexpr LONG kBold = 700;

}  // namespace

BEGIN_MESSAGE_MAP(CAntennaAngleJudageDialog, CDialog)
ON_NOTIFY(NM_CUSTOMDRAW, kListId, &CAntennaAngleJudageDialog::OnCustomDraw)
ON_BN_CLICKED(kExportId, &CAntennaAngleJudageDialog::OnExport)
END_MESSAGE_MAP()

CAntennaAngleJudageDialog::CAntennaAngleJudageDialog(const std::vector<AntennaJudgeResult>* results, CWnd* parent)
    : CDialog(IDD, parent), m_pResults(results)
{}

void CAntennaAngleJudageDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kListId, m_listResult);
}

BOOL CAntennaAngleJudageDialog::OnInitDialog()
{
    // Runs DoDataExchange, which attaches m_listResult to the control; the list cannot be used
    // before this call.
    CDialog::OnInitDialog();
    for (std::size_t column = 0; column < kAntennaJudgeColumns.size(); ++column)
        m_listResult.InsertColumn(static_cast<int>(column), kAntennaJudgeColumns[column].title, LVCFMT_LEFT,
                                  kAntennaJudgeColumns[column].width);
    m_listResult.SetExtendedStyle(LVS_EX_GRIDLINES);
    Invalidate();
    for (const AntennaJudgeResult& result : *m_pResults) {
        const std::vector<CString> texts = AntennaJudgeRow(result);
        // InsertItem creates the row with its first text, and SetItemText can only fill the
        // columns after it, so a row needs at least one text.
        const int row = m_listResult.InsertItem(m_listResult.GetItemCount(), texts[0]);
        for (std::size_t column = 1; column < texts.size(); ++column)
            m_listResult.SetItemText(row, static_cast<int>(column), texts[column]);
    }
    return TRUE;
}

void CAntennaAngleJudageDialog::OnCustomDraw(NMHDR* header, LRESULT* result)
{
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
    *result = CDRF_DODEFAULT;
    const DWORD stage = draw->nmcd.dwDrawStage;
    // The control asks in stages: for the list, then each row, then each cell, and goes a level
    // deeper only when told to. CDRF_NOTIFYSUBITEMDRAW has the same value as CDRF_NOTIFYITEMDRAW,
    // so one answer serves both stages.
    if (stage == CDDS_PREPAINT || stage == CDDS_ITEMPREPAINT) {
        *result = CDRF_NOTIFYSUBITEMDRAW;
        return;
    }
    if (stage != (CDDS_ITEMPREPAINT | CDDS_SUBITEM) || draw->iSubItem != kDeviationColumn)
        return;
    const int row = static_cast<int>(draw->nmcd.dwItemSpec);
    const CString text = m_listResult.GetItemText(row, kDeviationColumn);
    if (!IsDeviationMarked(text, g_systemConfig.GetArtenaAngleJdgInfo().nDeviation))
        return;
    CDC* dc = CDC::FromHandle(draw->nmcd.hdc);
    // The control's own font, as it paints with it, made bold.
    LOGFONT look{};
    if (CFont* current = dc->GetCurrentFont())
        current->GetLogFont(&look);
    look.lfWeight = kBold;
    CFont bold;
    bold.CreateFontIndirect(&look);
    CFont* previous = dc->SelectObject(&bold);
    dc->SetTextColor(RGB(255, 0, 0));
    CRect label;
    m_listResult.GetSubItemRect(row, kDeviationColumn, LVIR_LABEL, label);
    // Moves the text five pixels in from the left edge of the cell.
    label.left += 5;
    dc->DrawText(text, &label, 0);
    // The old font goes back first, since a font must not be deleted while it is selected into a
    // device context.
    dc->SelectObject(previous);
    bold.DeleteObject();
    *result = CDRF_SKIPDEFAULT;
}

void CAntennaAngleJudageDialog::OnExport()
{
    ExportListAsWorkbook(*this, m_listResult, ColumnTitles(kAntennaJudgeColumns), "小区天线角判断结果",
                         "小区天线角判断结果没有导出：");
}
