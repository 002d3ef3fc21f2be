#pragma once
// The compile commands CMake exports (compile_commands.json), one entry per object file.

#include <string>
#include <vector>

namespace layering {

struct CompileCommand {
    std::string directory;  // where the command runs
    std::string command;  // the whole command line, quoted for the shell
    std::string source;  // absolute path of the compiled file
    std::string object;  // absolute path of the object file it writes
};

// Every entry of the file; throws std::runtime_error when it cannot be read.
std::vector<CompileCommand> ReadCompileCommands(const std::string& path);

// The command line without its output and input ("-o <object> -c <source>"), ready for other options.
std::string CompilerAndFlags(const CompileCommand& command);

}  // namespace layering
