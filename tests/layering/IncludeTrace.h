#pragma once
// The headers a compile command reaches: the command runs again with -E -H, and the preprocessor
// names each header it opens on standard error, one dot per level of nesting.

#include "CompileCommands.h"

#include <string>
#include <vector>

namespace layering {

struct IncludedHeader {
    int depth = 0;  // 1: included by the source itself
    std::string path;
};

struct IncludeTrace {
    int exitStatus = -1;
    std::vector<IncludedHeader> headers;  // in the order the preprocessor opened them
    std::string diagnostics;  // every other line the compiler printed
};

// Preprocesses `source` with the compiler and flags of `command` (another file may stand in for
// the command's own, with the same flags).
IncludeTrace TraceIncludes(const CompileCommand& command, const std::string& source);

}  // namespace layering
