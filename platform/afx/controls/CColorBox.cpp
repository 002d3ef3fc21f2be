/*
 * Keeps a colour in a dynamic property of the button widget and shows it as the button's icon.
 * SetColor stores the value before it redraws, because ShowSwatch reads it back through GetColor.
 * The icon is built again after a resize, since its size follows the button's.
 */
#include "afx/controls/CColorBox.h"

#include <QAbstractButton>
#include <QPixmap>

#include "afx/dialogs/CColorDialog.h"
#include "afx/gdi/GdiQt.h"

IMPLEMENT_DYNAMIC(CColorBox, CButton)

BEGIN_MESSAGE_MAP(CColorBox, CButton)
ON_CONTROL_REFLECT_EX(BN_CLICKED, &CColorBox::OnClicked)
ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

const char* const kColorProperty = "geopaneColor";

// Room between the swatch and the button's edges.
constexpr int kSwatchMargin = 6;

}  // namespace

CColorBox::CColorBox() = default;
CColorBox::~CColorBox() = default;

COLORREF CColorBox::GetColor() const
{
    // A property that was never set converts to 0, which is black.
    return m_hWnd ? static_cast<COLORREF>(m_hWnd->property(kColorProperty).toUInt()) : 0;
}

void CColorBox::SetColor(COLORREF color)
{
    if (!m_hWnd)
        return;
    m_hWnd->setProperty(kColorProperty, static_cast<uint>(color));
    ShowSwatch();
}

void CColorBox::ShowSwatch()
{
    auto* button = qobject_cast<QAbstractButton*>(m_hWnd);
    if (!button)
        return;
    // A bar beside the caption, as high as the button allows.
    const int side = std::max(8, button->height() - 2 * kSwatchMargin);
    // A 100 x 30 button gives side 18 and a 36 x 18 swatch; at a width of 40 the margins cut it to
    // 28 x 18.
    const QSize size(std::min(2 * side, std::max(8, button->width() - 2 * kSwatchMargin)), side);
    QPixmap swatch(size);
    swatch.fill(afx::ToQColor(GetColor()));
    button->setIconSize(size);
    button->setIcon(swatch);
}

void CColorBox::PreSubclassWindow()
{
    ShowSwatch();
}

void CColorBox::OnSize(UINT, int, int)
{
    Default();
    ShowSwatch();
}

BOOL CColorBox::OnClicked()
{
    CColorDialog dialog(GetColor(), CC_FULLOPEN, GetParent());
    if (dialog.DoModal() == IDOK)
        SetColor(dialog.GetColor());
    // The parent hears the click too.
    return FALSE;
}
