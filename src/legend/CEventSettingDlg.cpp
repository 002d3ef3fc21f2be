/*
 * Lets the user pick the icon for one event and previews it before storing it in the project. The
 * caller names the event with SetEvent before the dialog is shown; initialisation then looks up
 * the event's current bitmap and fills the icon list. From there the bitmap ID is the shared
 * state: a new selection changes it and forces a repaint, painting draws it, and OK writes it
 * back.
 */
#include "legend/CEventSettingDlg.h"

#include "afx/dataexchange/DDX.h"
#include "afx/gdi/CBitmap.h"
#include "afx/gdi/CDC.h"
#include "afx/gdi/CPaintDC.h"
#include "basekit/project/CEvents.h"
#include "basekit/project/CProject.h"
#include "bitsym/BitmapPictureBitmap.h"

namespace {
constexpr UINT kTemplateId = 3137;
constexpr int kEventNameCombo = 3138;
constexpr int kIconCombo = 3139;
constexpr int kIconPlace = 3140;
}  // namespace

BEGIN_MESSAGE_MAP(CEventSettingDlg, CDialog)
ON_CBN_SELCHANGE(kIconCombo, &CEventSettingDlg::OnIconChanged)
ON_WM_PAINT()
END_MESSAGE_MAP()

CEventSettingDlg::CEventSettingDlg(CWnd* pParent) : CDialog(kTemplateId, pParent) {}

void CEventSettingDlg::SetEvent(CMapLayerSetting* setting, const CString& eventName)
{
    m_pSetting = setting;
    m_strEventName = eventName;
}

void CEventSettingDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIconCombo, m_comboIcons);
    DDX_CBString(pDX, kEventNameCombo, m_strEventName);
}

BOOL CEventSettingDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CComboBox* name = static_cast<CComboBox*>(GetDlgItem(kEventNameCombo))) {
        name->AddString(m_strEventName);
        name->SetCurSel(0);
    }
    if (m_pSetting)
        m_nBitmapID = g_project->GetEventBmpID(m_strEventName);
    if (g_sysProject) {
        for (const auto& [id, event] : g_sysProject->GetEvents()->GetAllEvents()) {
            // AddString returns the place the entry took, and the bitmap ID travels as its item
            // data, so later lookups do not depend on the list order.
            const int index = m_comboIcons.AddString(event.m_strName);
            m_comboIcons.SetItemData(index, static_cast<DWORD_PTR>(event.m_nBmpID));
        }
    }
    // An ID that no entry carries, such as the initial -1, leaves the first entry shown.
    int selected = 0;
    for (int i = 0; i < m_comboIcons.GetCount(); ++i)
        if (static_cast<int>(m_comboIcons.GetItemData(i)) == m_nBitmapID)
            selected = i;
    m_comboIcons.SetCurSel(selected);
    return TRUE;
}

void CEventSettingDlg::OnIconChanged()
{
    const int selected = m_comboIcons.GetCurSel();
    if (selected >= 0)
        m_nBitmapID = static_cast<int>(m_comboIcons.GetItemData(selected));
    Invalidate();
}

void CEventSettingDlg::OnPaint()
{
    // The paint DC is created ahead of the early return, because it validates the window; without
    // it WM_PAINT would keep coming.
    CPaintDC dc(this);
    CWnd* place = GetDlgItem(kIconPlace);
    CBitmap bitmap;
    if (!place || m_nBitmapID <= 0 || !bitsym::LoadBitmapPicture(bitmap, m_nBitmapID))
        return;
    CRect area;
    place->GetWindowRect(&area);
    ScreenToClient(&area);
    BITMAP info{};
    bitmap.GetBitmap(&info);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap* old = memory.SelectObject(&bitmap);
    dc.TransparentBlt(area.left, area.top, area.Width(), area.Height(), &memory, 0, 0, info.bmWidth, info.bmHeight,
                      RGB(255, 255, 255));
    // The bitmap has to leave the memory DC before the two objects are destroyed.
    memory.SelectObject(old);
}

void CEventSettingDlg::OnOK()
{
    UpdateData(TRUE);
    if (g_project->SetEventBmpID(m_strEventName, m_nBitmapID))
        g_project->SetEventModify(m_strEventName, true);
    EndDialog(IDOK);
}
