/*
 * Lets the user page through a list of cells and edit their parameters in a two-column list, names
 * on the left and values on the right. SetCellIndices must come before the dialog opens, because
 * OnInitDialog builds the rows and then steps to the first cell. ShowCell moves the shared subject
 * to a cell, fills the values and keeps a copy of them in m_shown. OnOK compares the list with
 * that copy, writes the changes to the database, reloads the subject and notifies its observers,
 * then updates the master cell files.
 */
#include "cells/CCellModifyDialog.h"

#include "afx/controls/CustomDraw.h"
#include "afx/core/ProductCaption.h"
#include "afx/dataexchange/DDX.h"
#include "afx/gdi/GdiConstants.h"
#include "afx/gdi/SysColors.h"
#include "basekit/project/CProject.h"
#include "cells/MasterCellFiles.h"
#include "forgeworks/CFactory.h"
#include "forgeworks/IDBMapper.h"
#include "listenkit/ISubject.h"

#include <algorithm>

namespace {
constexpr UINT kTemplateId = 15030;
constexpr int kList = 15009;
constexpr int kPrevious = 15032;
constexpr int kNext = 15033;
constexpr int kNameWidth = 90;
constexpr int kValueWidth = 110;
constexpr int kMaxFields = 300;
// The change kind by which the cell layer rewrites one edited cell.
constexpr int kCellEdited = 1;
}  // namespace

BEGIN_MESSAGE_MAP(CCellModifyDialog, CDialog)
ON_BN_CLICKED(kPrevious, &CCellModifyDialog::OnPrevious)
ON_BN_CLICKED(kNext, &CCellModifyDialog::OnNext)
ON_NOTIFY(NM_CLICK, kList, &CCellModifyDialog::OnClickList)
ON_NOTIFY(NM_CUSTOMDRAW, kList, &CCellModifyDialog::OnCustomDrawList)
END_MESSAGE_MAP()

CCellModifyDialog::CCellModifyDialog(ISubject* subject, int protocol, CWnd* parent)
    : CDialog(kTemplateId, parent), m_pSubject(subject), m_nProtocol(protocol)
{}

void CCellModifyDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kList, m_list);
}

// The last index may repeat an earlier one to say which cell to open on. {4, 7, 9, 7} keeps 4, 7,
// 9 and sets m_nCurrent to 0, so the first step of +1 lands on 7. {4, 7, 9} has no repeat, so
// m_nCurrent is -1 and the dialog opens on 4. An empty list changes nothing.
void CCellModifyDialog::SetCellIndices(const std::vector<int>& indices)
{
    if (indices.empty())
        return;
    // The search stops before the last element, which would otherwise match itself. A single index
    // gives an empty range and counts as not repeated.
    const auto earlier = std::find(indices.begin(), indices.end() - 1, indices.back());
    if (earlier != indices.end() - 1) {
        m_vecCells.assign(indices.begin(), indices.end() - 1);
        m_nCurrent = static_cast<int>(earlier - indices.begin()) - 1;
        return;
    }
    m_vecCells = indices;
    m_nCurrent = -1;
}

BOOL CCellModifyDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.InsertColumn(0, "小区参数", LVCFMT_LEFT, kNameWidth);
    m_list.InsertColumn(1, "", LVCFMT_LEFT, kValueWidth);
    m_list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    if (!m_pSubject || m_pSubject->IsEmpty())
        return TRUE;
    std::vector<CString> names;
    m_pSubject->GetFieldNames(kMaxFields, names);
    // The row order is fixed here for the life of the dialog; a row number is an index into
    // m_vecRowNames everywhere else.
    m_vecRowNames = cellmodify::RowOrder(m_nProtocol, names);
    for (int row = 0; row < static_cast<int>(m_vecRowNames.size()); ++row)
        m_list.InsertItem(row, m_vecRowNames[static_cast<std::size_t>(row)]);
    // m_nCurrent stands one before the wanted cell, so a step forward shows it.
    ShowCell(+1);
    return TRUE;
}

// Moves by step and shows that cell. A step outside the list, or a missing subject, disables both
// buttons and keeps m_nCurrent and the values as they were. Edits not yet saved by OnOK are
// overwritten by the next cell's values.
void CCellModifyDialog::ShowCell(int step)
{
    const int next = m_nCurrent + step;
    const int count = static_cast<int>(m_vecCells.size());
    CWnd* previous = GetDlgItem(kPrevious);
    CWnd* following = GetDlgItem(kNext);
    if (next < 0 || next >= count || !m_pSubject) {
        previous->EnableWindow(FALSE);
        following->EnableWindow(FALSE);
        return;
    }
    // With three cells, the first enables only Next, the middle one both, and the last only
    // Previous.
    previous->EnableWindow(count > 1 && next > 0);
    following->EnableWindow(count > 1 && next < count - 1);
    m_nCurrent = next;
    // The subject must be moved first, since GetFieldString reads from its current record.
    m_pSubject->LocateCell(m_vecCells[static_cast<std::size_t>(next)]);
    for (int row = 0; row < static_cast<int>(m_vecRowNames.size()); ++row)
        m_list.SetItemText(row, 1, m_pSubject->GetFieldString(m_vecRowNames[static_cast<std::size_t>(row)]));
    // Taken from the list and not from the subject, so that both sides of the later comparison
    // have been through the same trimming and display.
    m_shown = CurrentRows();
    m_record = cellmodify::ReadBackRecord(m_nProtocol, m_shown);
}

cellmodify::Rows CCellModifyDialog::CurrentRows() const
{
    cellmodify::Rows rows;
    for (int row = 0; row < static_cast<int>(m_vecRowNames.size()); ++row) {
        CString text = m_list.GetItemText(row, 1);
        text.Trim();
        rows[m_vecRowNames[static_cast<std::size_t>(row)]] = text;
    }
    return rows;
}

void CCellModifyDialog::OnPrevious()
{
    ShowCell(-1);
}

void CCellModifyDialog::OnNext()
{
    ShowCell(+1);
}

void CCellModifyDialog::OnClickList(NMHDR*, LRESULT* pResult)
{
    // Editing is switched for the whole column, so it is locked first and unlocked only when the
    // clicked row may be edited. A click outside the rows leaves it locked.
    m_list.SetColumnReadOnly(1, TRUE);
    const int row = m_list.GetSelectionMark();
    if (row >= 0 && row < static_cast<int>(m_vecRowNames.size()) &&
        !cellmodify::IsReadOnly(m_vecRowNames[static_cast<std::size_t>(row)]))
        m_list.SetColumnReadOnly(1, FALSE);
    if (pResult)
        *pResult = 0;
}

void CCellModifyDialog::OnCustomDrawList(NMHDR* pNMHDR, LRESULT* pResult)
{
    constexpr COLORREF kEditable = 0xFF0000;  // blue
    constexpr COLORREF kReadOnly = 0;
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    *pResult = CDRF_DODEFAULT;
    // Item stages are sent only if asked for at the start of painting; without this answer the row
    // colours below would never be applied.
    if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
        *pResult = CDRF_NOTIFYITEMDRAW;
        return;
    }
    const auto row = static_cast<std::size_t>(draw->nmcd.dwItemSpec);
    if (draw->nmcd.dwDrawStage != CDDS_ITEMPREPAINT || row >= m_vecRowNames.size())
        return;
    draw->clrTextBk = GetSysColor(COLOR_WINDOW);
    draw->clrText = cellmodify::IsReadOnly(m_vecRowNames[row]) ? kReadOnly : kEditable;
}

void CCellModifyDialog::Tell(const CString& text, UINT icon)
{
    MessageBox(text, kProductCaption, icon);
}

// Saves the shown cell. No path here calls the base class's OnOK, so the dialog stays open after a
// save, a refusal or a failure, and the user can go on to another cell.
void CCellModifyDialog::OnOK()
{
    cellmodify::Rows current = CurrentRows();
    bool changed = false;
    if (const std::optional<cellmodify::Refusal> refusal =
            cellmodify::CheckChanges(m_nProtocol, m_vecRowNames, m_shown, current, changed)) {
        // A refused value writes nothing. The typed text stays in the list, and its row is
        // selected and scrolled into view to be corrected.
        Tell(refusal->message, MB_ICONERROR);
        const auto row = std::find(m_vecRowNames.begin(), m_vecRowNames.end(), refusal->name);
        const int item = static_cast<int>(row - m_vecRowNames.begin());
        m_list.SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_list.EnsureVisible(item, FALSE);
        m_list.SetFocus();
        return;
    }
    if (!changed || m_nCurrent < 0)
        return;
    // The Sync_dl row follows a changed code.
    for (int row = 0; row < static_cast<int>(m_vecRowNames.size()); ++row)
        m_list.SetItemText(row, 1, current[m_vecRowNames[static_cast<std::size_t>(row)]]);
    m_record = cellmodify::ReadBackRecord(m_nProtocol, current);
    IDBMapper* mapper = CFactory::Instance()->CreateDBMapper();
    if (!mapper || !mapper->UpdateCell(m_record.CI, m_record.LAC, current, m_record, m_nProtocol)) {
        Tell("小区参数没有写入项目数据库，该小区可能已不存在。", MB_ICONERROR);
        return;
    }
    // Updated only after the database has taken the values, so after a failed write the same edits
    // still count as changes on the next try.
    m_shown = current;
    const int cell = m_vecCells[static_cast<std::size_t>(m_nCurrent)];
    // The reload replaces the subject's cells, so the edited one must be located again before
    // observers read it. The change kind is set before Notify, as it tells them that one cell was
    // edited, and is put back to 0 so that later notifications are not taken for an edit.
    mapper->LoadCellsToSubject(0, m_pSubject, m_nProtocol, "");
    m_pSubject->SetChangeKind(kCellEdited);
    m_pSubject->LocateCell(cell);
    m_pSubject->Notify();
    m_pSubject->SetChangeKind(0);
    if (m_strLayerFile.IsEmpty())
        return;
    // The database write already stands at this point, so a failed copy is a warning and undoes
    // nothing.
    if (const CString failure = CopyToMasterCellFiles(m_strLayerFile, g_project->GetPath(), m_nProtocol);
        !failure.IsEmpty())
        Tell("小区参数已写入项目数据库，但主小区图层文件没有更新：" + failure, MB_ICONWARNING);
}
