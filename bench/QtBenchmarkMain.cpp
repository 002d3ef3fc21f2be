#include "QtBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "afx/core/ProgramStart.h"

int RunQtBenchmarks(int argc, char** argv, benchmark::BenchmarkReporter* reporter)
{
    afx::PrepareQtProgram();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The scenes live to the end and never remove their folders: they all go inside this one.
    QTemporaryDir runFolder(QDir::tempPath() + "/geopane-bench-XXXXXX");
    if (runFolder.isValid())
        qputenv("TMPDIR", QFile::encodeName(runFolder.path()));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    benchmark::RunSpecifiedBenchmarks(reporter);
    benchmark::Shutdown();
    return 0;
}
