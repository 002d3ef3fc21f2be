/*
 * Shows the log in a list, one row per record that yields texts, and exports that list.
 * OnInitDialog does all the filling: columns first, then the header's format, then the rows.
 * OnExport reads the finished list and never goes back to the log.
 */
#include "mapmgr/CNCellModifyLogDialog.h"

#include "afx/dataexchange/DDX.h"
#include "checks/NCellModifyLogTable.h"
#include "mapmgr/ListWorkbookExport.h"

namespace {

constexpr int kListId = 3204;
constexpr UINT kExportId = 3203;
constexpr int kHeaderLines = 2;

}  // namespace

BEGIN_MESSAGE_MAP(CNCellModifyLogDialog, CDialog)
ON_BN_CLICKED(kExportId, &CNCellModifyLogDialog::OnExport)
END_MESSAGE_MAP()

CNCellModifyLogDialog::CNCellModifyLogDialog(const std::vector<NCellModifyRecord>* log, CWnd* parent)
    : CDialog(IDD, parent), m_pLog(log)
{}

void CNCellModifyLogDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kListId, m_list);
}

BOOL CNCellModifyLogDialog::OnInitDialog()
{
    // This must come first: the base call runs DoDataExchange, which attaches m_list to its
    // control. Before that the list calls have no window to work on.
    CDialog::OnInitDialog();
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    for (std::size_t column = 0; column < checks::kNCellLogColumns.size(); ++column) {
        const checks::NCellLogColumn& c = checks::kNCellLogColumns[column];
        m_list.InsertColumn(static_cast<int>(column), c.title, LVCFMT_LEFT, c.width);
    }
    // The header draws its owner-drawn items in the window's own GUI font.
    if (m_header.SubclassWindow(m_list.GetHeaderCtrl()->GetSafeHwnd())) {
        m_header.SetLineCount(kHeaderLines);
        for (std::size_t column = 0; column < checks::kNCellLogColumns.size(); ++column) {
            HDITEM item{};
            item.mask = HDI_FORMAT | HDI_WIDTH;
            // Owner drawing is set item by item; without it the control would paint the titles
            // itself and DrawItem would not be called.
            item.fmt = HDF_OWNERDRAW;
            item.cxy = checks::kNCellLogColumns[column].width;
            m_header.SetItem(static_cast<int>(column), &item);
        }
    }
    for (const NCellModifyRecord& record : *m_pLog) {
        const std::optional<std::vector<CString>> texts = checks::NCellLogRow(record);
        // A record without texts gets no row, so a row number need not equal the record's position
        // in the log.
        if (!texts)
            continue;
        const int row = m_list.InsertItem(m_list.GetItemCount(), (*texts)[0]);
        for (std::size_t column = 1; column < texts->size(); ++column)
            m_list.SetItemText(row, static_cast<int>(column), (*texts)[column]);
    }
    return TRUE;
}

void CNCellModifyLogDialog::OnExport()
{
    ExportListAsWorkbook(*this, m_list, ColumnTitles(checks::kNCellLogColumns), "邻区修改日志",
                         "邻区修改日志没有导出：");
}
