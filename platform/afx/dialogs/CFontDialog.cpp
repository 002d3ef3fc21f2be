/*
 * Fills the dialog's lists from a LOGFONT, previews the choice on a sample label and turns the
 * controls back into a LOGFONT on OK. The constructor settles m_lf and m_cf and OnInitDialog
 * copies them into the controls; after that UpdateSample reads the controls alone. OnOK checks
 * size and face first and only then writes m_lf, m_cf and the caller's structure, so a refused
 * entry leaves them as they were. The getters answer from m_lf and m_cf, which means the initial
 * font until OK is accepted.
 */
#include "afx/dialogs/CFontDialog.h"

#include <QFont>
#include <QFontDatabase>
#include <QLabel>
#include <cstdio>
#include <cstring>

#include "afx/controls/CButton.h"
#include "afx/controls/CComboBox.h"
#include "afx/dialogs/MessageBox.h"
#include "afx/gdi/GdiConstants.h"
#include "afx/gdi/MarkerGlyphs.h"

IMPLEMENT_DYNAMIC(CFontDialog, CDialog)

BEGIN_MESSAGE_MAP(CFontDialog, CDialog)
ON_CBN_SELCHANGE(1136, &CFontDialog::OnSampleChanged)
ON_CBN_SELCHANGE(1137, &CFontDialog::OnSampleChanged)
ON_CBN_SELCHANGE(1138, &CFontDialog::OnSampleChanged)
ON_CBN_EDITCHANGE(1138, &CFontDialog::OnSampleChanged)
ON_CBN_SELCHANGE(1139, &CFontDialog::OnSampleChanged)
ON_BN_CLICKED(1040, &CFontDialog::OnSampleChanged)
ON_BN_CLICKED(1041, &CFontDialog::OnSampleChanged)
END_MESSAGE_MAP()

namespace {

// Regular, italic, bold, bold italic: the index's low bit is italic, its high bit bold.
constexpr const char* kStyles[] = {"常规", "倾斜", "粗体", "粗偏斜体"};
constexpr int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

struct NamedColour {
    const char* name;
    COLORREF colour;
};
constexpr NamedColour kColours[] = {
    {"黑色", RGB(0, 0, 0)},       {"褐红色", RGB(128, 0, 0)},   {"绿色", RGB(0, 128, 0)},
    {"橄榄色", RGB(128, 128, 0)}, {"深蓝色", RGB(0, 0, 128)},   {"紫色", RGB(128, 0, 128)},
    {"深青色", RGB(0, 128, 128)}, {"灰色", RGB(128, 128, 128)}, {"银色", RGB(192, 192, 192)},
    {"红色", RGB(255, 0, 0)},     {"酸橙色", RGB(0, 255, 0)},   {"黄色", RGB(255, 255, 0)},
    {"蓝色", RGB(0, 0, 255)},     {"紫红色", RGB(255, 0, 255)}, {"水绿色", RGB(0, 255, 255)},
    {"白色", RGB(255, 255, 255)},
};

// The cast is unchecked, so id must name a combo box; a null item passes through for callers to
// test.
CComboBox* Combo(const CDialog& dialog, int id)
{
    return static_cast<CComboBox*>(dialog.GetDlgItem(id));
}

int StyleIndex(const LOGFONT& font)
{
    // Any weight from FW_BOLD up counts as bold: italic at weight 900 gives 1 + 2 = 3, the last
    // entry of kStyles.
    return (font.lfItalic ? 1 : 0) + (font.lfWeight >= FW_BOLD ? 2 : 0);
}

bool IsItalicStyle(int style)
{
    return style == 1 || style == 3;
}

bool IsBoldStyle(int style)
{
    return style >= 2;
}

CString ControlText(const CDialog& dialog, int id)
{
    CString text;
    dialog.GetDlgItemText(id, text);
    // Trimmed, so that a stray blank around the size does not fail OnOK's whole-number test.
    text.Trim();
    return text;
}

}  // namespace

CFontDialog::CFontDialog(LPLOGFONT lplfInitial, DWORD dwFlags, CDC*, CWnd* pParentWnd)
    : CDialog(IDD_FONT_DIALOG, pParentWnd)
{
    m_cf.Flags = dwFlags;
    m_cf.lpLogFont = lplfInitial;
    m_cf.hwndOwner = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    if (lplfInitial) {
        m_lf = *lplfInitial;
        m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
    }
    // A zero height stands for 12 points. If kScreenDpi is 96, that is -16, and the point size
    // below becomes 16 * 720 / 96 = 120 tenths.
    if (m_lf.lfHeight == 0)
        m_lf.lfHeight = -(12 * kScreenDpi / 72);
    m_cf.iPointSize = static_cast<int>(std::abs(m_lf.lfHeight) * 720 / kScreenDpi);
}

BOOL CFontDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    CComboBox* faces = Combo(*this, 1136);
    CComboBox* styles = Combo(*this, 1137);
    CComboBox* sizes = Combo(*this, 1138);
    CComboBox* colours = Combo(*this, 1139);
    if (!faces || !styles || !sizes || !colours)
        return TRUE;

    for (const QString& family : QFontDatabase::families())
        faces->AddString(CString::FromQString(family));
    // The marker font is drawn by the glyph table, so it is offered like an installed font.
    const CString markerFace(afx::kMarkerFontFace);
    const CString face(m_lf.lfFaceName);
    // The face passed in may not be installed; adding it keeps it selectable. The second test
    // already sees the marker face, so a face equal to it is not listed twice.
    for (const CString& extra : {markerFace, face})
        if (!extra.IsEmpty() && faces->FindStringExact(-1, extra) == CB_ERR)
            faces->AddString(extra);
    faces->SelectString(-1, face.IsEmpty() ? CString("Arial") : face);
    faces->SetWindowText(face);

    for (const char* style : kStyles)
        styles->AddString(style);
    styles->SetCurSel(StyleIndex(m_lf));

    for (int size : kSizes) {
        CString text;
        text.Format("%d", size);
        sizes->AddString(text);
    }
    CString size;
    size.Format("%d", m_cf.iPointSize / 10);
    // SelectString accepts a prefix, so 7 would land on 72; comparing the text catches this and
    // the edit gets the real size.
    if (sizes->SelectString(-1, size) == CB_ERR || ControlText(*this, 1138) != size)
        sizes->SetWindowText(size);

    CheckDlgButton(1040, m_lf.lfStrikeOut ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(1041, m_lf.lfUnderline ? BST_CHECKED : BST_UNCHECKED);
    // A colour outside the table falls back to entry 0, black, which OnOK then stores.
    int selected = 0;
    for (const NamedColour& entry : kColours) {
        const int index = colours->AddString(entry.name);
        colours->SetItemData(index, entry.colour);
        if (entry.colour == m_cf.rgbColors)
            selected = index;
    }
    colours->SetCurSel(selected);
    // Hidden controls keep their state and OnOK still reads them, so strike-out and underline from
    // the initial font survive without CF_EFFECTS.
    const bool effects = m_cf.Flags & CF_EFFECTS;
    for (int id : {1040, 1041, 1091, 1139, 1072}) {
        if (CWnd* item = GetDlgItem(id))
            item->ShowWindow(effects ? SW_SHOW : SW_HIDE);
    }
    UpdateSample();
    return TRUE;
}

void CFontDialog::OnSampleChanged()
{
    UpdateSample();
}

void CFontDialog::UpdateSample()
{
    auto* sample = qobject_cast<QLabel*>(GetDlgItem(1092) ? GetDlgItem(1092)->m_hWnd : nullptr);
    if (!sample)
        return;
    QFont font(ControlText(*this, 1136).ToQString());
    const int points = std::atoi(ControlText(*this, 1138));
    if (points > 0)
        font.setPointSize(points);
    const int style = Combo(*this, 1137) ? Combo(*this, 1137)->GetCurSel() : 0;
    font.setItalic(IsItalicStyle(style));
    font.setBold(IsBoldStyle(style));
    font.setStrikeOut(IsDlgButtonChecked(1040));
    font.setUnderline(IsDlgButtonChecked(1041));
    sample->setFont(font);
}

void CFontDialog::OnOK()
{
    const CString face = ControlText(*this, 1136);
    const CString sizeText = ControlText(*this, 1138);
    char* end = nullptr;
    const long points = std::strtol(sizeText, &end, 10);
    // The number must fill the whole text: 12.5 stops at the point and is refused, and a huge
    // number is clamped by strtol to a value still above 1638.
    if (sizeText.IsEmpty() || *end != '\0' || points < 1 || points > 1638) {
        AfxMessageBox("大小必须介于 1 和 1638 之间。", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (face.IsEmpty()) {
        AfxMessageBox("没有该名称的字体。\n请从字体列表中选择字体。", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const int style = Combo(*this, 1137) ? std::max(Combo(*this, 1137)->GetCurSel(), 0) : 0;
    // Cuts a long name to LF_FACESIZE - 1 bytes and still terminates it.
    std::snprintf(m_lf.lfFaceName, LF_FACESIZE, "%s", face.GetString());
    m_lf.lfHeight = -static_cast<LONG>(points * kScreenDpi / 72);
    // Only two weights come out, so an initial 600 shows as regular and returns as FW_NORMAL.
    m_lf.lfWeight = IsBoldStyle(style) ? FW_BOLD : FW_NORMAL;
    m_lf.lfItalic = IsItalicStyle(style) ? 1 : 0;
    m_lf.lfStrikeOut = IsDlgButtonChecked(1040) ? 1 : 0;
    m_lf.lfUnderline = IsDlgButtonChecked(1041) ? 1 : 0;
    m_cf.iPointSize = static_cast<int>(points * 10);
    if (CComboBox* colours = Combo(*this, 1139); colours && colours->GetCurSel() >= 0)
        m_cf.rgbColors = static_cast<COLORREF>(colours->GetItemData(colours->GetCurSel()));
    // The caller's LOGFONT must outlive the dialog, as it is written here.
    if (m_cf.lpLogFont)
        *m_cf.lpLogFont = m_lf;
    EndDialog(IDOK);
}

void CFontDialog::GetCurrentFont(LPLOGFONT lplf) const
{
    if (lplf)
        *lplf = m_lf;
}

CString CFontDialog::GetFaceName() const
{
    return CString(m_lf.lfFaceName);
}

CString CFontDialog::GetStyleName() const
{
    return CString(kStyles[StyleIndex(m_lf)]);
}
