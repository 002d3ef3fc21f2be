/*
 * Saves a window's screenshot and turns the outcome into a message and an exit code.
 */
#include "WindowPicture.h"

#include <cstdio>

#include "afx/window/Screenshot.h"

int WriteWindowPicture(const CWnd& window, const char* path)
{
    if (!afx::SaveWindowScreenshot(window, path)) {
        std::fprintf(stderr, "window-samples: cannot write %s\n", path);
        return 1;
    }
    std::printf("%s\n", path);
    return 0;
}
