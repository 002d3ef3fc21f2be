/*
 * Collects new names for clashing imported zones and applies them together at OK. SetConflicts
 * must come before DoModal, because OnInitDialog builds the rows from its list. Each accepted
 * rename updates the row, m_newNames and m_namesInUse; the source map itself changes in OnOK, so
 * cancelling leaves it as it was.
 */
#include "zones/CZoneConflictDialog.h"

#include "afx/dataexchange/DDX.h"
#include "afx/resources/CResourceHandle.h"
#include "zones/CRenameZoneDialog.h"
#include "zones/ZoneNames.h"

#include <algorithm>

namespace {
constexpr int kClashList = 3199;
constexpr int kColumnWidth = 150;

void EraseName(std::vector<CString>& names, const CString& name)
{
    // Takes out one exact match; a name that is not there changes nothing.
    const auto found = std::find(names.begin(), names.end(), name);
    if (found != names.end())
        names.erase(found);
}
}  // namespace

BEGIN_MESSAGE_MAP(CZoneConflictDialog, CDialog)
ON_NOTIFY(NM_DBLCLK, kClashList, &CZoneConflictDialog::OnDblClickList)
END_MESSAGE_MAP()

CZoneConflictDialog::CZoneConflictDialog(ZoneMap* sourceZones, const ZoneMap* existingZones, CWnd* parent)
    : CDialog(IDD, parent), m_pSourceZones(sourceZones), m_pExistingZones(existingZones)
{}

void CZoneConflictDialog::SetConflicts(const std::vector<CString>& clashes)
{
    m_clashes = clashes;
    m_remaining = clashes;
}

void CZoneConflictDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kClashList, m_list);
}

BOOL CZoneConflictDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    m_list.InsertColumn(0, "冲突名称", LVCFMT_LEFT, kColumnWidth);
    m_list.InsertColumn(1, "改名", LVCFMT_LEFT, kColumnWidth);
    for (std::size_t i = 0; i < m_clashes.size(); ++i)
        m_list.InsertItem(static_cast<int>(i), m_clashes[i]);
    m_namesInUse.clear();
    for (const auto& [name, shape] : *m_pExistingZones)
        m_namesInUse.push_back(name);
    // A copy of the existing names alone, so that imported names are compared with these and not
    // with each other while m_namesInUse grows. With A and B existing and B and C imported, the
    // names in use become A, B and C.
    std::vector<CString> existing = m_namesInUse;
    for (const auto& [name, shape] : *m_pSourceZones)
        if (!HasClashingName(existing, name))
            m_namesInUse.push_back(name);
    return TRUE;
}

void CZoneConflictDialog::OnDblClickList(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* activate = reinterpret_cast<const NMITEMACTIVATE*>(pNMHDR);
    if (activate->iSubItem == 1)
        RenameRow(activate->iItem);
    *pResult = 0;
}

void CZoneConflictDialog::RenameRow(int item)
{
    // A double click beside the rows arrives with item -1.
    if (item < 0 || item >= m_list.GetItemCount())
        return;
    const CString clash = m_list.GetItemText(item, 0);
    if (clash.IsEmpty())
        return;
    const CString previous = m_list.GetItemText(item, 1);
    CResourceHandle resourceHandle;
    CRenameZoneDialog dialog(&m_namesInUse, this);
    dialog.SetZoneName(clash);
    dialog.SetNewName(previous);
    if (dialog.DoModal() != IDOK)
        return;
    const CString name = dialog.GetNewName();
    // The row's earlier choice is released before the new one is entered, so a name kept unchanged
    // is still listed once and an abandoned one can be used by another row.
    if (!previous.IsEmpty())
        EraseName(m_namesInUse, previous);
    // An empty answer withdraws the rename, so OnOK leaves this zone under its clashing name.
    if (name.IsEmpty()) {
        m_newNames.erase(clash);
    }
    else {
        m_newNames[clash] = name;
        m_namesInUse.push_back(name);
    }
    m_list.SetItemText(item, 1, name);
}

void CZoneConflictDialog::OnOK()
{
    for (const auto& [clash, name] : m_newNames) {
        const auto zone = m_pSourceZones->find(clash);
        if (zone == m_pSourceZones->end())
            continue;
        // The shape is taken out before erase destroys the map element that holds it.
        moLib::CMoShape shape = zone->second;
        m_pSourceZones->erase(zone);
        (*m_pSourceZones)[name] = std::move(shape);
        // Done at OK and not at the rename, so a withdrawn choice needs no repair of m_remaining.
        EraseName(m_remaining, clash);
    }
    CDialog::OnOK();
}
