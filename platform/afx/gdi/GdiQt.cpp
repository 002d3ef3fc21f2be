/*
 * Translates logical pen and brush records into Qt drawing objects. Each function settles the null
 * style first, then the colour, then the pattern. Both work only from the record passed in and
 * keep no state, and unlisted styles end as solid ones.
 */
#include "afx/gdi/GdiQt.h"

#include "afx/gdi/GdiConstants.h"

namespace afx {

QPen ToQPen(const LOGPEN& pen)
{
    const UINT style = pen.lopnStyle & PS_STYLE_MASK;
    if (style == PS_NULL)
        return QPen(Qt::NoPen);
    const int width = pen.lopnWidth.x;
    QPen result(ToQColor(pen.lopnColor));
    // Returns before the dash switch, so wide pens never get a pattern.
    if (width > 1) {
        result.setWidth(width);
        result.setCapStyle(Qt::RoundCap);
        result.setJoinStyle(Qt::RoundJoin);
        return result;
    }
    // Width 0 makes the pen cosmetic: one pixel wide under any transform, with dash lengths
    // counted in pixels.
    result.setWidth(0);
    result.setCapStyle(Qt::FlatCap);
    result.setJoinStyle(Qt::MiterJoin);
    // GDI's dash lengths for one-pixel pens, in pixels.
    switch (style) {
    case PS_DASH: result.setDashPattern({18, 6}); break;
    case PS_DOT: result.setDashPattern({3, 3}); break;
    case PS_DASHDOT: result.setDashPattern({9, 6, 3, 6}); break;
    case PS_DASHDOTDOT: result.setDashPattern({9, 3, 3, 3, 3, 3}); break;
    default: break;
    }
    return result;
}

QBrush ToQBrush(const LOGBRUSH& brush)
{
    if (brush.lbStyle == BS_NULL)
        return QBrush(Qt::NoBrush);
    const QColor color = ToQColor(brush.lbColor);
    // Styles other than null and hatched become a solid fill.
    if (brush.lbStyle != BS_HATCHED)
        return QBrush(color);
    switch (static_cast<int>(brush.lbHatch)) {
    case HS_HORIZONTAL: return QBrush(color, Qt::HorPattern);
    case HS_VERTICAL: return QBrush(color, Qt::VerPattern);
    case HS_FDIAGONAL: return QBrush(color, Qt::FDiagPattern);
    case HS_BDIAGONAL: return QBrush(color, Qt::BDiagPattern);
    case HS_CROSS: return QBrush(color, Qt::CrossPattern);
    // Covers HS_DIAGCROSS and unlisted hatch numbers.
    default: return QBrush(color, Qt::DiagCrossPattern);
    }
}

}  // namespace afx
