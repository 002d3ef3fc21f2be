// window-samples: pictures of what the window layer draws, for a reviewer.
//
//   window-samples --dialog OUT.png   the example dialog, built from the example resource table
//   window-samples --mdi OUT.png      a sample MDI window with bars, a splitter, a tree and a list
//
// Each writes a PNG and prints its path. Without a display the offscreen platform draws.

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ExampleDialog.h"
#include "SampleMdiWindow.h"
#include "WindowPicture.h"
#include "afx/core/ProgramStart.h"
#include "afx/resources/CResourceHandle.h"

namespace {

constexpr const char* kUsage = "usage: window-samples --dialog OUT.png | --mdi OUT.png";

int SaveExampleDialog(const char* path)
{
    CResourceHandle resources;
    CExampleDialog dialog;
    if (!dialog.Create(CExampleDialog::IDD)) {
        std::fprintf(stderr, "window-samples: the example dialog %u is missing\n", CExampleDialog::IDD);
        return 1;
    }
    dialog.ShowWindow(SW_SHOW);
    QApplication::processEvents();
    return WriteWindowPicture(dialog, path);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::printf("%s\n", kUsage);
        return 0;
    }
    const bool dialog = argc == 3 && std::strcmp(argv[1], "--dialog") == 0;
    const bool mdi = argc == 3 && std::strcmp(argv[1], "--mdi") == 0;
    if (!dialog && !mdi) {
        std::fprintf(stderr, "%s\n", kUsage);
        return 2;
    }
    afx::PrepareQtProgram();
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    return dialog ? SaveExampleDialog(argv[2]) : SaveSampleMdiWindow(argv[2]);
}
