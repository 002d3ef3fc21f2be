/*
 * Fills a two-column list with the names and values of a cell's parameters. FillCellInfo picks the
 * preferred names of the technology, RowNames extends them with the subject's other fields, and
 * AddRow writes each as text. The list control is attached while the window is made, so Create
 * must come before filling. Cancel and close requests reach the base class only while the
 * project's close lock is off.
 */
#include "tools/CDlgToolBaseInfo.h"

#include "afx/dataexchange/DDX.h"
#include "afx/resources/CResourceHandle.h"
#include "basekit/project/CProject.h"
#include "forgeworks/CFactory.h"
#include "forgeworks/IDBMapper.h"
#include "listenkit/ISubject.h"
#include "network/ProtocolTypeEnum.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kListId = 3191;
// The data mapper's field lists of a cell table; the first names the fields not to append.
constexpr int kCellFieldLists = 3;
// At most this many of the subject's field names are looked at.
constexpr int kMaxFieldNames = 300;

struct PreferredRows {
    int protocol;
    std::vector<const char*> names;
};

const std::vector<PreferredRows>& PreferredRowTable()
{
    static const std::vector<PreferredRows> table = {
        {TDSCDMA,
         {"SiteName", "CellName", "CI", "CalCarrNum", "S_UARFCN1", "S_UARFCN2", "UARFCN", "CellParameterID", "Sync_dl",
          "Longitude", "Latitude", "Azimuth", "BeamWidth"}},
        {GSM,
         {"SiteName", "CellName", "CI", "LAC", "CalCarrNum", "BCCH", "BSIC", "Band", "HCS", "Longitude", "Latitude",
          "Azimuth", "BeamWidth"}},
        {LTE, {"CellName", "CellID", "TAC", "Frequency", "CellPhyID", "Longitude", "Latitude", "Azimuth", "BeamWidth"}},
    };
    return table;
}

// Returns a pointer into the static table, so it stays valid after the call and must not be
// deleted. Null means that the technology has no rows.
const std::vector<const char*>* PreferredRowsOf(int protocol)
{
    for (const PreferredRows& rows : PreferredRowTable())
        if (rows.protocol == protocol)
            return &rows.names;
    return nullptr;
}

// Internal fields of the cell record that are shown only where a technology's rows name them.
constexpr const char* kNeverAppended[] = {"CellOID", "CellSynIndex", "CalCarrNum", "CalCarrIn", "Sync_dl"};

// Ignores case, so a field "ci" counts as already listed by "CI".
template <typename Names>
bool Contains(const Names& names, const CString& name)
{
    return std::any_of(std::begin(names), std::end(names),
                       [&](const auto& listed) { return name.CompareNoCase(listed) == 0; });
}

// The rows: the technology's own, then each other field of the subject in its order, none twice.
std::vector<CString> RowNames(ISubject* subject, int protocol, const std::vector<const char*>& preferred)
{
    // The preferred names go in untested, even those that kNeverAppended lists: CalCarrNum gets a
    // row for GSM, but is not appended for LTE, whose preferred rows lack it.
    std::vector<CString> names(preferred.begin(), preferred.end());
    std::vector<CString> leftOut;
    std::vector<CString> others;
    if (IDBMapper* mapper = CFactory::Instance()->CreateDBMapper())
        mapper->GetFieldLists(kCellFieldLists, protocol, leftOut, others);
    std::vector<CString> fields;
    subject->GetFieldNames(kMaxFieldNames, fields);
    // names grows while it is being searched, so a field name that the subject gives twice is
    // appended once.
    for (const CString& field : fields)
        if (!Contains(leftOut, field) && !Contains(kNeverAppended, field) && !Contains(names, field))
            names.push_back(field);
    return names;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDlgToolBaseInfo, CDialog)
ON_WM_CLOSE()
END_MESSAGE_MAP()

CDlgToolBaseInfo::CDlgToolBaseInfo(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CDlgToolBaseInfo::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    CResourceHandle resourceHandle;
    return CDialog::Create(nIDTemplate, pParentWnd);
}

void CDlgToolBaseInfo::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kListId, m_list);
}

BOOL CDlgToolBaseInfo::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    m_list.InsertColumn(0, "小区参数", LVCFMT_LEFT, 90);
    m_list.InsertColumn(1, "", LVCFMT_LEFT, 140);
    return TRUE;
}

void CDlgToolBaseInfo::FillCellInfo(ISubject* subject, int protocol)
{
    // Clearing comes before the checks, so an unusable subject leaves an empty list and not the
    // rows of the previous cell.
    m_list.DeleteAllItems();
    const std::vector<const char*>* preferred = PreferredRowsOf(protocol);
    if (!subject || subject->IsEmpty() || !preferred)
        return;
    for (const CString& name : RowNames(subject, protocol, *preferred))
        AddRow(name, subject->GetFieldString(name));
}

void CDlgToolBaseInfo::AddRow(const CString& name, const CString& value)
{
    const int row = m_list.InsertItem(m_list.GetItemCount(), name);
    // The text is compared exactly: "-255" becomes empty, while "-255.0" would be shown as it
    // stands.
    m_list.SetItemText(row, 1, value == "-255" ? "" : value.GetString());
}

void CDlgToolBaseInfo::OnCancel()
{
    // Escape arrives here as a cancel command and not as a close message, so the lock is tested
    // here as well as in OnClose.
    if (!g_project->m_bCloseLocked)
        CDialog::OnCancel();
}

void CDlgToolBaseInfo::OnClose()
{
    if (!g_project->m_bCloseLocked)
        CDialog::OnClose();
}
