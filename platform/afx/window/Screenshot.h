#pragma once
// Renders the top-level window that holds a window to a PNG file.

#include "afx/core/CString.h"

class CWnd;

namespace afx {

// FALSE when the window has no widget or the file cannot be written.
BOOL SaveWindowScreenshot(const CWnd& window, const CString& pngPath);

}  // namespace afx
