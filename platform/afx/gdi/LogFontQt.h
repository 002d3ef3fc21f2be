#pragma once
// Internal: LOGFONTs as Qt fonts, and the stock fonts' LOGFONTs. Faces go through the
// one face mapping of the window layer (FontFaces.h).

#include <QFont>

#include "afx/gdi/LogFont.h"

namespace afx {

// The font of a LOGFONT on a device of dpiY dots per inch vertically (heights are in
// that device's pixels; a zero height means 9 points).
QFont ToQFont(const LOGFONT& font, int dpiY);

// LOGFONT of a stock font (SYSTEM_FONT, DEFAULT_GUI_FONT, ...).
LOGFONT StockLogFont(int index);

}  // namespace afx
