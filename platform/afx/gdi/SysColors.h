#pragma once
// Colours of system elements (COLOR_*), taken from the application palette so that
// drawing code matches the widgets around it.

#include "afx/gdi/GdiConstants.h"

COLORREF GetSysColor(int nIndex);
