/*
 * Turns a compile command into a shell line that only preprocesses, runs it through a pipe and
 * sorts the printed lines into headers and diagnostics. The line merges standard error into
 * standard output, because the pipe carries standard output alone.
 */
#include "IncludeTrace.h"

#include <sys/wait.h>

#include <cstdio>
#include <memory>
#include <sstream>

namespace layering {

namespace {

std::string ShellQuoted(const std::string& text)
{
    // The shell takes a single-quoted string literally up to the next quote, so a quote inside
    // closes the string, adds an escaped quote and reopens it.
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    quoted += '\'';
    return quoted;
}

// Runs a shell command; returns its exit status and what it printed.
int Run(const std::string& shellCommand, std::string& output)
{
    FILE* pipe = popen(shellCommand.c_str(), "r");
    if (!pipe)
        return -1;
    char buffer[4096];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, read);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

IncludeTrace TraceIncludes(const CompileCommand& command, const std::string& source)
{
    const std::string shellCommand = "cd " + ShellQuoted(command.directory) + " && " + CompilerAndFlags(command) +
                                     " -E -H -o /dev/null " + ShellQuoted(source) + " 2>&1";
    std::string output;
    IncludeTrace trace;
    trace.exitStatus = Run(shellCommand, output);
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t dots = line.find_first_not_of('.');
        // ".. /a/b.h" gives dots = 2, so depth 2 and path "/a/b.h". An empty line gives npos and
        // ordinary text gives 0; both are diagnostics.
        if (dots > 0 && dots != std::string::npos && line[dots] == ' ')
            trace.headers.push_back({static_cast<int>(dots), line.substr(dots + 1)});
        else
            trace.diagnostics += line + '\n';
    }
    return trace;
}

}  // namespace layering
