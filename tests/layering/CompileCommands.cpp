/*
 * Reads a compile_commands.json array into CompileCommand entries and works out each object's path
 * from its command line. The object path and the flags that CompilerAndFlags returns both rest on
 * the same cut, the last output option in the command.
 */
#include "CompileCommands.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace layering {

namespace {

// CMake ends every command with "-o <object> -c <source>".
constexpr std::string_view kOutputOption = " -o ";

std::size_t OutputOptionAt(const std::string& command)
{
    // Searched from the end, so an earlier " -o " inside a flag or path is passed over.
    const std::size_t at = command.rfind(kOutputOption);
    if (at == std::string::npos)
        throw std::runtime_error("no output option in: " + command);
    return at;
}

std::string ObjectOf(const std::string& directory, const std::string& command)
{
    const std::size_t start = OutputOptionAt(command) + kOutputOption.size();
    // In "c++ -o a/b.o -c x.cpp" start is 7 and the next space is at 12, which gives "a/b.o"; with
    // no space after it, the object runs to the end of the command.
    const std::string object = command.substr(start, command.find(' ', start) - start);
    return (std::filesystem::path(directory) / object).lexically_normal().string();
}

}  // namespace

std::vector<CompileCommand> ReadCompileCommands(const std::string& path)
{
    std::ifstream file(path);
    if (!file)
        throw std::runtime_error("cannot read " + path);
    std::vector<CompileCommand> commands;
    for (const nlohmann::json& entry : nlohmann::json::parse(file)) {
        CompileCommand command;
        command.directory = entry.at("directory").get<std::string>();
        command.command = entry.at("command").get<std::string>();
        command.source = entry.at("file").get<std::string>();
        command.object = ObjectOf(command.directory, command.command);
        commands.push_back(std::move(command));
    }
    return commands;
}

std::string CompilerAndFlags(const CompileCommand& command)
{
    return command.command.substr(0, OutputOptionAt(command.command));
}

}  // namespace layering
