/*
 * Measures a font once into two base sizes and scales template coordinates by them with rounding.
 */
#include "afx/dialogs/DialogUnits.h"

#include <QFontMetrics>

#include "afx/gdi/FontFaces.h"

namespace afx {
namespace {

constexpr int kDefaultPointSize = 9;

// a * b / c rounded to the nearest integer.
int MulDiv(int a, int b, int c)
{
    // Widened so the product cannot overflow; half of c is added away from zero, so 42 / 4 gives
    // 11 and -42 / 4 gives -11.
    const long long product = static_cast<long long>(a) * b;
    return static_cast<int>((product + (product >= 0 ? c / 2 : -c / 2)) / c);
}

}  // namespace

DialogUnits::DialogUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    // The average width is taken over the 52 Latin letters, rounded.
    const int letters =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // At 390 pixels, 390 / 26 is 15 and (15 + 1) / 2 is 8, the 7.5 average rounded.
    m_baseX = std::max(1, (letters / 26 + 1) / 2);
    m_baseY = std::max(1, metrics.height());
}

QFont DialogUnits::TemplateFont(const DialogTemplate& dialog)
{
    QFont font;
    font.setFamilies(FontFamiliesForFace(dialog.fontFace));
    font.setPointSize(dialog.fontPointSize > 0 ? dialog.fontPointSize : kDefaultPointSize);
    return font;
}

int DialogUnits::ToPixelsX(int units) const
{
    return MulDiv(units, m_baseX, 4);
}

int DialogUnits::ToPixelsY(int units) const
{
    return MulDiv(units, m_baseY, 8);
}

QRect DialogUnits::ToPixels(const DialogRect& rect) const
{
    const int left = ToPixelsX(rect.x);
    const int top = ToPixelsY(rect.y);
    // Edges are converted, not the width, so neighbours meet: at base 7, x 3 and cx 3 span 5 to
    // 11, where the next control starts.
    return QRect(left, top, ToPixelsX(rect.x + rect.cx) - left, ToPixelsY(rect.y + rect.cy) - top);
}

}  // namespace afx
