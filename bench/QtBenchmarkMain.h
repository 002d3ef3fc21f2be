#pragma once
// The main of a benchmark executable that draws or makes windows: the process prepared as every
// program of ours is, a QApplication on the offscreen platform (figures do not depend on a
// display), then the benchmarks of the command line.

namespace benchmark {
class BenchmarkReporter;
}

// Reports through reporter, or the console reporter when null; the process's exit code.
int RunQtBenchmarks(int argc, char** argv, benchmark::BenchmarkReporter* reporter = nullptr);
