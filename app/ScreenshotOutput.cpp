/*
 * Passes the window to the framework's saver and turns its result into exit code 0 or 1.
 */
#include "ScreenshotOutput.h"

#include <cstdio>

#include "afx/window/Screenshot.h"

int WriteScreenshot(const CWnd& window, const CString& path)
{
    if (!afx::SaveWindowScreenshot(window, path)) {
        std::fprintf(stderr, "quill: 无法写入图片 %s\n", path.GetString());
        return 1;
    }
    std::printf("%s\n", path.GetString());
    return 0;
}
