// quill: the stand-in host application of Geopane.
//
// It opens projects, logs and map windows of the plug-in (QuillOptions.h has the command
// line). It also renders samples of the window layer: quill --screenshot OUT.png builds the
// example dialog from the example resource table, quill --screenshot-mdi OUT.png a sample
// MDI window with bars, a splitter, a tree and a list; each writes a PNG and prints its path.
// It refuses to start when a resource table was refused.

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "ExampleDialog.h"
#include "QuillHost.h"
#include "QuillOptions.h"
#include "SampleMdiWindow.h"
#include "ScreenshotOutput.h"
#include "UserReport.h"
#include "afx/CResourceHandle.h"

namespace {

int SaveExampleDialog(const char* path)
{
    CResourceHandle resources;
    CExampleDialog dialog;
    if (!dialog.Create(CExampleDialog::IDD)) {
        std::fprintf(stderr, "quill: the example dialog %u is missing\n", CExampleDialog::IDD);
        return 1;
    }
    dialog.ShowWindow(SW_SHOW);
    QApplication::processEvents();
    return WriteScreenshot(dialog, path);
}

// A screenshot needs no screen: without a display the offscreen platform draws it.
void UseOffscreenPlatformForScreenshots(int argc, char** argv)
{
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("QT_QPA_PLATFORM"))
        return;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshot") == 0 || std::strcmp(argv[i], "--screenshot-mdi") == 0) {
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
    if (argc == 3 && std::strcmp(argv[1], "--screenshot") == 0)
        return SaveExampleDialog(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--screenshot-mdi") == 0)
        return SaveSampleMdiWindow(argv[2]);
    std::string error;
    const std::optional<QuillOptions> options = ParseQuillOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "quill: %s\n%s\n", error.c_str(), kQuillUsage);
        return 2;
    }
    return RunQuillHost(*options);
}
