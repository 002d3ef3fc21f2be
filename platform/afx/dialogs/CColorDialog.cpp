/*
 * Lets the user pick a colour with Qt's colour dialog, or takes the answer from a hook when one is
 * set. DoModal starts from the colour in m_cc.rgbResult and writes the choice back there.
 */
#include "afx/dialogs/CColorDialog.h"

#include <QColorDialog>

IMPLEMENT_DYNAMIC(CColorDialog, CDialog)

namespace {
afx::testing::ColorDialogChooser& chooser()
{
    // Created on first use, so it can be set from another file's static initialisation.
    static afx::testing::ColorDialogChooser hook;
    return hook;
}
}  // namespace

namespace afx::testing {
void SetColorDialogChooser(ColorDialogChooser hook)
{
    chooser() = std::move(hook);
}
}  // namespace afx::testing

// Template id 0: DoModal is overridden and builds nothing from a template.
CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) : CDialog(0, pParentWnd)
{
    m_cc.rgbResult = clrInit;
    m_cc.Flags = dwFlags | CC_RGBINIT;
    m_cc.hwndOwner = pParentWnd ? pParentWnd->m_hWnd : nullptr;
}

INT_PTR CColorDialog::DoModal()
{
    std::optional<COLORREF> chosen;
    if (chooser()) {
        chosen = chooser()(m_cc.rgbResult);
    }
    else {
        const QColor initial(GetRValue(m_cc.rgbResult), GetGValue(m_cc.rgbResult), GetBValue(m_cc.rgbResult));
        const QColor color = QColorDialog::getColor(initial, m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr);
        // Qt answers an invalid colour when the user cancels.
        if (color.isValid())
            chosen = RGB(color.red(), color.green(), color.blue());
    }
    // On Cancel rgbResult keeps the starting colour, so GetColor still answers that one.
    if (!chosen)
        return IDCANCEL;
    m_cc.rgbResult = *chosen;
    return IDOK;
}
