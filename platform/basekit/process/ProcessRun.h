#pragma once
// Outside programs: found only where they are installed, started with an argument vector (never
// through a shell), a working folder and a time limit.

#include "afx/core/CString.h"

#include <chrono>
#include <vector>

namespace basekit {

struct ProcessCommand {
    CString program;  // the executable's path
    std::vector<CString> arguments;  // each reaches the program as it is
    CString workingFolder;
};

struct ProcessResult {
    enum class Outcome { Exited, NotStarted, Crashed, TimedOut };
    Outcome outcome = Outcome::NotStarted;
    int exitCode = -1;  // when Exited
    CString output;  // what it wrote on standard output: its start and its end when long
    CString errorOutput;  // the same of standard error
    CString startError;  // why it did not start
};

// Runs the commands side by side and waits until every one has ended, for all of them together
// at most timeLimit. Those still running then are killed together with whatever they started
// (each runs in a process group of its own). One result per command, in the same order.
[[nodiscard]] std::vector<ProcessResult> RunProcesses(const std::vector<ProcessCommand>& commands,
                                                      std::chrono::milliseconds timeLimit);

// The executable `name` in `folder`, or with an empty folder in the first folder of PATH that has
// one; empty when there is none. Only absolute folders count: a relative one would make the
// program that runs depend on the current folder.
[[nodiscard]] CString FindProgram(const CString& name, const CString& folder);

}  // namespace basekit
