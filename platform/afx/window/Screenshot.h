#pragma once
// Renders the top-level window that holds a window to a PNG file, as a user would see it on a
// screen: there a window gets the idle update of commands (tool bar and menu states) whenever
// the event loop waits, and its pending layouts and paints, before anyone looks at it.

#include "afx/core/CString.h"

class CWnd;

namespace afx {

// Runs the idle update and the pending events, then writes the picture through a temporary
// file in the same folder renamed over pngPath; FALSE when the window has no widget, something
// other than a regular file is at pngPath (a folder, a FIFO, a device: it is never replaced) or
// the file cannot be written, and then pngPath is as it was and no temporary file is left.
BOOL SaveWindowScreenshot(const CWnd& window, const CString& pngPath);

}  // namespace afx
