// quill: the stand-in host application of Geopane.
//
// It opens projects, logs and map windows of the plug-in (QuillOptionTable.cpp has the
// command line). The command line is read before any window exists, so that --help and usage errors
// need no display. It refuses to start when a resource table was refused.

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "QuillHost.h"
#include "QuillOptions.h"
#include "ScreenshotTarget.h"
#include "UserReport.h"
#include "afx/core/ProgramStart.h"

namespace {

// A run without a display needs no screen: without one the offscreen platform draws it.
void UseOffscreenPlatformWhenHeadless(const QuillOptions& options)
{
    if (!options.Headless() || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") ||
        std::getenv("QT_QPA_PLATFORM"))
        return;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

// A usage error ends the run with the reason and the usage on standard error.
int UsageError(const std::string& reason)
{
    std::fprintf(stderr, "quill: %s\n%s\n", reason.c_str(), QuillUsage().c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string error;
    const std::optional<QuillOptions> options =
        ParseQuillOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options)
        return UsageError(error);
    if (options->help) {
        std::printf("%s\n", QuillUsage().c_str());
        return 0;
    }
    // Refused before anything is opened, like any other contradiction of the command line.
    if (const std::string refusal = ScreenshotTargetRefusal(*options); !refusal.empty())
        return UsageError(refusal);
    afx::PrepareQtProgram();
    UseOffscreenPlatformWhenHeadless(*options);
    QApplication application(argc, argv);
    if (UserReport::ResourceErrors())
        return 1;
    return RunQuillHost(*options);
}
