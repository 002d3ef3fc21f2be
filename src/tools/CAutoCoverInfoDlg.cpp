/*
 * Shows a two-column list whose title, widths and row names come from a table keyed by mode.
 * SetMode builds the rows and remembers their list indexes by name; SetValues then writes the
 * second column through those indexes, so it has to follow SetMode. The window must be created
 * before either, since both work on its controls.
 */
#include "tools/CAutoCoverInfoDlg.h"

#include "afx/dataexchange/DDX.h"
#include "afx/resources/CResourceHandle.h"

#include <array>

namespace {

constexpr int kListId = 3225;

// Widths are in pixels, and the two column widths together fill listWidth: 250 + 50 = 300 and 100
// + 100 = 200.
struct ModeLayout {
    int mode;
    const char* title;
    int dialogWidth;
    int listWidth;
    std::array<int, 2> columns;
    std::vector<const char*> rows;
};

const std::vector<ModeLayout>& Layouts()
{
    static const std::vector<ModeLayout> layouts = {
        {1,
         "主服务小区配置信息",
         330,
         300,
         {250, 50},
         {"小区个性偏移", "PCCPCH功率", "服务小区绝对导频门限", "邻小区绝对导频门限", "同频测量相对门限",
          "异频测量相对门限", "同频触发时间", "异频触发时间", "小区选择与重选-同频小区测量门限(dB)",
          "小区选择与重选-异频小区测量门限(dB)", "小区选择与重选-当前服务小区滞后量(dB)",
          "小区选择与重选-小区重选定时器(s)", "小区选择与重选-UE最小接收功率(N/A)",
          "小区选择与重选-上行链路最大发射功率(dBm)"}},
        {2, "问题路段信息", 230, 200, {100, 100}, {"路段类型", "路段编号", "起始 MessageID", "结束 MessageID"}},
    };
    return layouts;
}

// The window's or control's width set, its height and place kept.
void SetWidth(CWnd& window, int width)
{
    CRect rect;
    window.GetWindowRect(&rect);
    window.SetWindowPos(nullptr, 0, 0, width, rect.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

CAutoCoverInfoDlg::CAutoCoverInfoDlg(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CAutoCoverInfoDlg::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    CResourceHandle resourceHandle;
    return CDialog::Create(nIDTemplate, pParentWnd);
}

void CAutoCoverInfoDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kListId, m_list);
}

BOOL CAutoCoverInfoDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.InsertColumn(0, "参数", LVCFMT_LEFT);
    m_list.InsertColumn(1, "值", LVCFMT_LEFT);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    return TRUE;
}

void CAutoCoverInfoDlg::SetMode(int mode)
{
    if (mode == m_nMode)
        return;
    m_nMode = mode;
    m_rowIndexes.clear();
    m_list.DeleteAllItems();
    for (const ModeLayout& layout : Layouts()) {
        if (layout.mode != mode)
            continue;
        SetWindowText(layout.title);
        SetWidth(*this, layout.dialogWidth);
        SetWidth(m_list, layout.listWidth);
        m_list.SetColumnWidth(0, layout.columns[0]);
        m_list.SetColumnWidth(1, layout.columns[1]);
        for (const char* row : layout.rows) {
            // The right side is evaluated first, so size() is the count before this name is added:
            // the first row goes in at 0, the second at 1. Names must be unique within a layout,
            // or the count would fall behind the rows.
            m_rowIndexes[row] = m_list.InsertItem(static_cast<int>(m_rowIndexes.size()), row);
        }
    }
}

void CAutoCoverInfoDlg::SetValues(const std::map<CString, CString>& values)
{
    // The map runs in name order, not in row order, so the stored index decides which row gets the
    // text.
    for (const auto& [name, index] : m_rowIndexes) {
        const auto value = values.find(name);
        m_list.SetItemText(index, 1, value == values.end() ? "" : value->second.GetString());
    }
}
