/*
 * Adds a symbol list to the standard font dialog. The list is created in code, starts from the
 * layer setting when one is given, follows the chosen font face, and yields its selected text on
 * OK.
 */
#include "legend/CStyleSetting.h"

#include "basekit/project/CMapLayerSetting.h"

namespace {
constexpr int kFaceList = 1136;
// A notification carries the low word of the symbol list's id (9029).
constexpr UINT kSymbolComboNotifyId = CStyleSetting::kSymbolComboId & 0xFFFF;
}  // namespace

BEGIN_MESSAGE_MAP(CStyleSetting, CFontDialog)
ON_CBN_SELCHANGE(kFaceList, &CStyleSetting::OnFontNameChanged)
ON_CBN_CLOSEUP(kSymbolComboNotifyId, &CStyleSetting::OnSymbolCloseUp)
END_MESSAGE_MAP()

CStyleSetting::CStyleSetting(LOGFONT* font, DWORD flags, CDC* printer, CWnd* parent)
    : CFontDialog(font, flags, printer, parent)
{}

void CStyleSetting::OnOK()
{
    // With nothing selected, m_strSymbol keeps its earlier text. The list is read before the base
    // call closes the dialog.
    if (m_comboSymbol.GetSafeHwnd() && m_comboSymbol.GetCurSel() >= 0)
        m_comboSymbol.GetLBText(m_comboSymbol.GetCurSel(), m_strSymbol);
    CFontDialog::OnOK();
}

BOOL CStyleSetting::OnInitDialog()
{
    CRect client;
    GetClientRect(&client);
    // For a drop-down list the height includes the opened part: with a client bottom of 335 the
    // top is 300, leaving 100 in all.
    const CRect place(20, client.bottom - 35, 150, 400);
    if (m_comboSymbol.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED |
                                 CBS_HASSTRINGS,
                             place, this, kSymbolComboId) &&
        m_pSetting) {
        m_comboSymbol.SetFontName(m_pSetting->GetFontName());
        m_comboSymbol.FillSymbols();
        m_strSymbol.Format("%d", m_pSetting->GetSymbol());
        m_strFontName = m_pSetting->GetFontName();
    }
    CFontDialog::OnInitDialog();
    if (m_comboSymbol.GetSafeHwnd())
        m_comboSymbol.SelectString(-1, m_strSymbol);
    return TRUE;
}

void CStyleSetting::OnFontNameChanged()
{
    OnSampleChanged();
    CComboBox* faces = static_cast<CComboBox*>(GetDlgItem(kFaceList));
    if (!faces || faces->GetCurSel() < 0)
        return;
    // The name is taken from the selected list entry, because the combo box's own text is not yet
    // updated during this notification.
    faces->GetLBText(faces->GetCurSel(), m_strFontName);
    m_comboSymbol.SetFontName(m_strFontName);
    m_comboSymbol.Invalidate();
    m_comboSymbol.UpdateWindow();
}

void CStyleSetting::OnSymbolCloseUp()
{
    Invalidate();
    UpdateWindow();
}
