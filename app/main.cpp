// quill: the stand-in host application of Geopane.
//
// It opens projects, logs and map windows of the plug-in (QuillOptions.h has the command
// line). It refuses to start when a resource table was refused.

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "QuillHost.h"
#include "QuillOptions.h"
#include "UserReport.h"

namespace {

// A screenshot needs no screen: without a display the offscreen platform draws it.
void UseOffscreenPlatformForScreenshots(int argc, char** argv)
{
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("QT_QPA_PLATFORM"))
        return;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshot") == 0) {
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
            return;
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    UseOffscreenPlatformForScreenshots(argc, argv);
    QApplication application(argc, argv);
    if (UserReport::ResourceErrors())
        return 1;
    std::string error;
    const std::optional<QuillOptions> options = ParseQuillOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "quill: %s\n%s\n", error.c_str(), kQuillUsage);
        return 2;
    }
    return RunQuillHost(*options);
}
