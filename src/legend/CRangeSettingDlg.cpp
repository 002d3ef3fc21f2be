/*
 * Edits the class breaks of one IE on a working copy, m_rows, and writes them back on OK. The rows
 * are loaded from the project's segments, changed by the button handlers and the type column, and
 * redrawn into the list. List item i stands for m_rows[i], so a handler that adds, removes or
 * reorders rows must call FillList before an item number is used again. SetIEName has to run
 * before the dialog opens, because it picks the IE and whether its bounds are floating.
 */
#include "legend/CRangeSettingDlg.h"

#include "afx/dataexchange/DDX.h"
#include "afx/dialogs/MessageBox.h"
#include "basekit/project/CIEItem.h"
#include "basekit/project/CParameters.h"
#include "basekit/project/CProject.h"
#include "basekit/util/Numbers.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>

namespace {
constexpr UINT kTemplateId = 3128;
constexpr int kMethodCombo = 3145;
constexpr int kRangeList = 3150;
constexpr int kLowerEdit = 3162;
constexpr int kUpperEdit = 3164;
constexpr int kUpdateButton = 3166;
constexpr int kAddButton = 3168;
constexpr int kDeleteButton = 3169;
constexpr int kCountEdit = 3170;
constexpr int kCalcButton = 3171;
constexpr int kCountLabel = 3172;
constexpr int kLowerLabel = 3173;
constexpr int kUpperLabel = 3174;
constexpr int kTypeColumn = 2;

constexpr const char* kCustomMethod = "自定义分段";
constexpr const char* kEvenMethod = "平均分段";
constexpr const char* kTypeTexts[] = {"左开右开", "左开右闭", "左闭右开", "左闭右闭"};
constexpr const char* kNoType = "请设置...";

// The position in kTypeTexts is the interval type, so "左闭右开" gives 2. Other text, such as the
// prompt kNoType, gives -1, which OnOK refuses.
int TypeOfText(const CString& text)
{
    for (int i = 0; i < 4; ++i)
        if (text == kTypeTexts[i])
            return i;
    return -1;
}

CString TextOfType(int type)
{
    return type >= 0 && type < 4 ? CString(kTypeTexts[type]) : CString(kNoType);
}

void Refuse(const CString& text)
{
    AfxMessageBox(text, MB_OK | MB_ICONSTOP);
}

// Bounds of an IE that is not floating are cut toward zero: 3.9 becomes 3 and -3.9 becomes -3.
// OnOK and IsUnchanged both go through here, so the comparison sees the values that would be
// stored.
double Stored(double bound, bool floating)
{
    return floating ? bound : std::trunc(bound);
}
}  // namespace

BEGIN_MESSAGE_MAP(CRangeSettingDlg, CDialog)
ON_CBN_SELCHANGE(kMethodCombo, &CRangeSettingDlg::OnSelchangeMethod)
ON_BN_CLICKED(kCalcButton, &CRangeSettingDlg::OnCalc)
ON_BN_CLICKED(kAddButton, &CRangeSettingDlg::OnAdd)
ON_BN_CLICKED(kUpdateButton, &CRangeSettingDlg::OnUpdateRange)
ON_BN_CLICKED(kDeleteButton, &CRangeSettingDlg::OnDeleteRange)
ON_NOTIFY(LVN_ITEMCHANGED, kRangeList, &CRangeSettingDlg::OnListChanged)
ON_NOTIFY(NM_CLICK, kRangeList, &CRangeSettingDlg::OnListChanged)
ON_NOTIFY(LVN_COLUMNCLICK, kRangeList, &CRangeSettingDlg::OnColumnClick)
ON_MESSAGE(WM_CELL_EDITED, &CRangeSettingDlg::OnTypeEdited)
END_MESSAGE_MAP()

CRangeSettingDlg::CRangeSettingDlg(CWnd* pParent) : CDialog(kTemplateId, pParent) {}

void CRangeSettingDlg::SetIEName(const CString& name)
{
    m_strIEName = name;
    // Without a project the IE counts as whole-numbered.
    m_bFloating = g_project && g_project->GetIEMemType(name) == IE_MEM_DOUBLE ? TRUE : FALSE;
}

void CRangeSettingDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kMethodCombo, m_comboMethod);
    DDX_Control(pDX, kRangeList, m_listRanges);
    DDX_Text(pDX, kLowerEdit, m_strLower);
    DDX_Text(pDX, kUpperEdit, m_strUpper);
    DDX_Text(pDX, kCountEdit, m_strCount);
}

BOOL CRangeSettingDlg::OnInitDialog()
{
    // The base call runs the exchange that attaches the combo box and the list, so it must precede
    // their use.
    CDialog::OnInitDialog();
    m_listRanges.SetExtendedStyle(m_listRanges.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    LoadSegments();
    m_comboMethod.AddString(kCustomMethod);
    m_comboMethod.AddString(kEvenMethod);
    m_comboMethod.SetCurSel(0);
    m_listRanges.InsertColumn(0, "区间下限", LVCFMT_LEFT, 70);
    m_listRanges.InsertColumn(1, "区间上限", LVCFMT_LEFT, 70);
    m_listRanges.InsertColumn(2, "区间类型", LVCFMT_LEFT, 100);
    FillList();
    // SetCurSel sends no selection notification, so the handler is called by hand to show the
    // right controls and the row count.
    OnSelchangeMethod();
    return TRUE;
}

void CRangeSettingDlg::LoadSegments()
{
    m_rows.clear();
    std::map<int, CSegment*> segments;
    if (!g_project || !g_project->GetParameters()->GetIESegment(m_strIEName, segments))
        return;
    // The map iterates in ascending key order, which becomes the row order.
    for (const auto& [key, segment] : segments)
        m_rows.push_back(RangeItemOf(*segment));
}

void CRangeSettingDlg::FillList()
{
    // Rebuilding the list also drops its selection, so handlers fetch the selected row before they
    // come here.
    m_listRanges.DeleteAllItems();
    CStringArray choices;
    for (const char* text : kTypeTexts)
        choices.Add(text);
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const RangeItem& row = m_rows[i];
        CString lower;
        CString upper;
        // Rounding affects the shown text only: 1.234 appears as 1.23 while the row keeps its full
        // value.
        if (m_bFloating) {
            lower.Format("%.2f", row.lower);
            upper.Format("%.2f", row.upper);
        }
        else {
            lower.Format("%ld", static_cast<long>(row.lower));
            upper.Format("%ld", static_cast<long>(row.upper));
        }
        const int item = m_listRanges.InsertItem(static_cast<int>(i), lower);
        m_listRanges.SetItemText(item, 1, upper);
        m_listRanges.SetItemText(item, kTypeColumn, TextOfType(row.intervalType));
        m_listRanges.SetComboBox(item, kTypeColumn, choices);
    }
}

int CRangeSettingDlg::SelectedRow() const
{
    const int row = m_listRanges.GetNextItem(-1, LVNI_SELECTED);
    // An item without a matching row counts as no selection, so callers may index m_rows with a
    // result of 0 or more.
    return row >= 0 && row < static_cast<int>(m_rows.size()) ? row : -1;
}

void CRangeSettingDlg::UpdateControls()
{
    CString method;
    if (m_comboMethod.GetCurSel() >= 0)
        m_comboMethod.GetLBText(m_comboMethod.GetCurSel(), method);
    m_bCustom = method == kCustomMethod ? TRUE : FALSE;
    const int customShow = m_bCustom ? SW_SHOW : SW_HIDE;
    const int evenShow = m_bCustom ? SW_HIDE : SW_SHOW;
    for (const int id : {kLowerLabel, kLowerEdit, kUpperLabel, kUpperEdit, kUpdateButton, kAddButton, kDeleteButton})
        GetDlgItem(id)->ShowWindow(customShow);
    for (const int id : {kCountLabel, kCountEdit, kCalcButton})
        GetDlgItem(id)->ShowWindow(evenShow);
    const int row = SelectedRow();
    // Without a selected row the enabled states stay as they were.
    if (!m_bCustom || row < 0)
        return;
    // The outer ends of the whole range stay fixed. With three rows, row 0 has its lower bound
    // locked, row 2 its upper bound, and only row 1 can be deleted. A single row counts as the
    // first, so its upper bound stays editable.
    const int last = static_cast<int>(m_rows.size()) - 1;
    const BOOL first = row == 0;
    const BOOL lastRow = row == last && !first;
    GetDlgItem(kLowerEdit)->EnableWindow(!first);
    GetDlgItem(kUpperEdit)->EnableWindow(!lastRow);
    GetDlgItem(kDeleteButton)->EnableWindow(!first && !lastRow);
}

void CRangeSettingDlg::ShowSelection()
{
    const int row = SelectedRow();
    // Without a selection the bound edits keep their text, while the count below still follows the
    // rows.
    if (row >= 0) {
        m_strLower = m_listRanges.GetItemText(row, 0);
        m_strUpper = m_listRanges.GetItemText(row, 1);
    }
    m_strCount.Format("%d", static_cast<int>(m_rows.size()));
    UpdateData(FALSE);
}

void CRangeSettingDlg::OnSelchangeMethod()
{
    UpdateControls();
    ShowSelection();
}

// Handles item changes and plain clicks alike, so clicking a row that is already selected fills
// the edits again.
void CRangeSettingDlg::OnListChanged(NMHDR*, LRESULT* pResult)
{
    UpdateControls();
    ShowSelection();
    *pResult = 0;
}

BOOL CRangeSettingDlg::GetIERange(double& min, double& max) const
{
    const CIEItem* ie = g_project ? g_project->GetParameters()->GetParameterByIEName(m_strIEName) : nullptr;
    if (!ie)
        return FALSE;
    min = ie->m_dMin;
    max = ie->m_dMax;
    return TRUE;
}

void CRangeSettingDlg::ClearBoundEdits()
{
    m_strLower.Empty();
    m_strUpper.Empty();
    UpdateData(FALSE);
}

void CRangeSettingDlg::OnCalc()
{
    UpdateData(TRUE);
    const int count = std::atoi(m_strCount.GetString());
    // atoi reads "5x" as 5, so the text is tested as well as the value.
    if (!IsNumber(m_strCount) || !IsInputInt(m_strCount) || count < 1 || count > kMaxRangeRows) {
        Refuse("分段数只能为1~10的正整数!");
        return;
    }
    double min = 0.0;
    double max = 0.0;
    // The negated comparison also refuses equal limits, which leave nothing to split.
    if (!GetIERange(min, max) || !(min < max)) {
        Refuse("参数的最小值不小于最大值，无法分段!");
        return;
    }
    m_rows = SplitEvenly(min, max, count, m_rows);
    RemoveEmptyRows(m_rows, m_bFloating);
    FillList();
}

BOOL CRangeSettingDlg::CheckBounds(double& lower, double& upper)
{
    lower = std::atof(m_strLower.GetString());
    upper = std::atof(m_strUpper.GetString());
    if (!(lower < upper)) {
        Refuse("输入错误, 下限必须小于上限!");
        return FALSE;
    }
    double min = 0.0;
    double max = 0.0;
    if (!GetIERange(min, max))
        return FALSE;
    // Bounds equal to the IE's limits are accepted: with limits 0 and 100, 0 to 100 passes and -1
    // to 50 is refused.
    if (lower < min || upper > max) {
        CString text;
        text.Format("输入错误, 数值需介于 %.1f 至 %.1f 之间!", min, max);
        Refuse(text);
        return FALSE;
    }
    return TRUE;
}

void CRangeSettingDlg::OnAdd()
{
    UpdateData(TRUE);
    // A full list is refused before the bounds are looked at; AddRange may still refuse below,
    // with the same message.
    if (m_rows.size() >= static_cast<std::size_t>(kMaxRangeRows)) {
        Refuse("最多只能设置10个分段!");
        return;
    }
    double lower = 0.0;
    double upper = 0.0;
    if (!CheckBounds(lower, upper) || m_rows.empty())
        return;
    if (!AddRange(m_rows, lower, upper)) {
        Refuse("最多只能设置10个分段!");
        return;
    }
    RemoveEmptyRows(m_rows, m_bFloating);
    FillList();
    ClearBoundEdits();
}

void CRangeSettingDlg::OnUpdateRange()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    UpdateData(TRUE);
    double lower = 0.0;
    double upper = 0.0;
    if (!CheckBounds(lower, upper))
        return;
    UpdateRange(m_rows, row, lower, upper);
    RemoveEmptyRows(m_rows, m_bFloating);
    FillList();
    ClearBoundEdits();
}

void CRangeSettingDlg::OnDeleteRange()
{
    const int row = SelectedRow();
    // Keeps the rule of the disabled delete button: the first and last rows stay, so with two rows
    // or fewer nothing is deleted.
    if (row <= 0 || row >= static_cast<int>(m_rows.size()) - 1)
        return;
    DeleteRange(m_rows, row);
    RemoveEmptyRows(m_rows, m_bFloating);
    FillList();
    ClearBoundEdits();
}

LRESULT CRangeSettingDlg::OnTypeEdited(WPARAM wParam, LPARAM lParam)
{
    // wParam is the row and lParam the column of the edited cell; a row beyond m_rows is ignored.
    const auto row = static_cast<std::size_t>(wParam);
    if (row < m_rows.size())
        m_rows[row].intervalType =
            TypeOfText(m_listRanges.GetItemText(static_cast<int>(wParam), static_cast<int>(lParam)));
    return 1;
}

void CRangeSettingDlg::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    if (reinterpret_cast<NMLISTVIEW*>(pNMHDR)->iSubItem != kTypeColumn)
        return;
    const int count = m_listRanges.GetItemCount();
    // Every range becomes closed below and open above, except the last, which is closed at both
    // ends. With 0 to 10 and 10 to 20, the value 10 falls only in the second range and 20 is still
    // covered.
    for (int i = 0; i < count; ++i)
        m_listRanges.SetItemText(i, kTypeColumn, i == count - 1 ? kTypeTexts[3] : kTypeTexts[2]);
    ReadTypes();
}

void CRangeSettingDlg::ReadTypes()
{
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        m_rows[i].intervalType = TypeOfText(m_listRanges.GetItemText(static_cast<int>(i), kTypeColumn));
}

// Needs g_project to be set; OnOK tests it first.
bool CRangeSettingDlg::IsUnchanged() const
{
    std::map<int, CSegment*> segments;
    g_project->GetParameters()->GetIESegment(m_strIEName, segments);
    // Equal sizes keep the running index below within m_rows.
    if (segments.size() != m_rows.size())
        return false;
    std::size_t i = 0;
    // Segments are matched to rows by position, not by key, so keys 1, 2, 3 can equal rows 0, 1,
    // 2.
    for (const auto& [key, segment] : segments) {
        const RangeItem& row = m_rows[i++];
        if (row.intervalType != segment->m_nIntervalType || Stored(row.lower, m_bFloating) != segment->m_dLower ||
            Stored(row.upper, m_bFloating) != segment->m_dUpper)
            return false;
    }
    return true;
}

void CRangeSettingDlg::OnOK()
{
    UpdateData(TRUE);
    // The types must be read while list items and rows still line up; the erase below shifts the
    // rows, and FillList then lines the list up again.
    ReadTypes();
    std::erase_if(m_rows, [](const RangeItem& row) { return row.lower == row.upper; });
    FillList();
    for (const RangeItem& row : m_rows) {
        if (row.intervalType < 0) {
            Refuse("请为分段区间设置类型!");
            return;
        }
    }
    // IDCANCEL tells the caller that nothing was stored. The project test comes first because
    // IsUnchanged dereferences it.
    if (!g_project || IsUnchanged()) {
        EndDialog(IDCANCEL);
        return;
    }
    // The map holds bare pointers to segments that owned frees when this method returns, so they
    // are valid for both SetIESegment calls but not after.
    std::vector<std::unique_ptr<CSegment>> owned;
    std::map<int, CSegment*> segments;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        // The bounds are truncated on a copy, leaving m_rows as typed, and the keys are renumbered
        // from 0 without gaps.
        RangeItem row = m_rows[i];
        row.lower = Stored(row.lower, m_bFloating);
        row.upper = Stored(row.upper, m_bFloating);
        owned.push_back(std::make_unique<CSegment>());
        FillSegment(row, static_cast<int>(i), *owned.back());
        segments[static_cast<int>(i)] = owned.back().get();
    }
    g_project->GetParameters()->SetIESegment(m_strIEName, segments);
    if (g_sysProject)
        g_sysProject->GetParameters()->SetIESegment(m_strIEName, segments);
    EndDialog(IDOK);
}
