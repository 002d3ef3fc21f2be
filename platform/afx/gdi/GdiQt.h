#pragma once
// Internal: GDI values as Qt values.

#include <QBrush>
#include <QColor>
#include <QPen>

#include "afx/gdi/GdiTypes.h"

namespace afx {

inline QColor ToQColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}
inline COLORREF ToColorRef(const QColor& c)
{
    return RGB(c.red(), c.green(), c.blue());
}

// A one-pixel pen (width 0 or 1) is cosmetic with flat caps, so a line leaves out its
// last pixel as GDI does; wider pens are round-capped and solid, as GDI's are.
QPen ToQPen(const LOGPEN& pen);
QBrush ToQBrush(const LOGBRUSH& brush);

}  // namespace afx
