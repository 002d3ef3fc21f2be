// sample-map OUTPUT.png: draws a generated sample map (a few hundred cell sectors, their sites, a
// drive route coloured by its level, labels and a legend) headless and prints the picture's path.

#include "SampleMapPicture.h"

#include "afx/core/ProgramStart.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: sample-map OUTPUT.png\n");
        return 2;
    }
    afx::PrepareQtProgram();
    // Headless unless the caller chose a display platform.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QString error = WriteSampleMapPicture(path, 1600, 1200);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "sample-map: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    std::printf("%s\n", path.toLocal8Bit().constData());
    return 0;
}
