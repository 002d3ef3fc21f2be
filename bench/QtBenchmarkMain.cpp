#include "QtBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include "afx/core/ProgramStart.h"

int RunQtBenchmarks(int argc, char** argv, benchmark::BenchmarkReporter* reporter)
{
    afx::PrepareQtProgram();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    benchmark::RunSpecifiedBenchmarks(reporter);
    benchmark::Shutdown();
    return 0;
}
