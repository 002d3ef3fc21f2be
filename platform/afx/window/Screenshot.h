#pragma once
// Renders the top-level window that holds a window to a picture file, as a user would see it on a
// screen: there a window gets the idle update of commands (tool bar and menu states) whenever
// the event loop waits, and its pending layouts and paints, before anyone looks at it.

#include "afx/core/CString.h"

class CWnd;

namespace afx {

// The picture format that path's extension names, without regard to case: "PNG" for .png, "JPEG"
// for .jpg and .jpeg, "BMP" for .bmp; null for any other extension.
[[nodiscard]] const char* ScreenshotFormatOf(const CString& path);

// Runs the idle update and the pending events, then writes the picture in the format of path's
// extension through a temporary file in the same folder renamed over path; FALSE when the window
// has no widget, the extension names no format, something other than a regular file is at path (a
// folder, a FIFO, a device: it is never replaced) or the file cannot be written, and then path is
// as it was and no temporary file is left.
BOOL SaveWindowScreenshot(const CWnd& window, const CString& path);

}  // namespace afx
