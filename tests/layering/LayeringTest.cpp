// The plug-in reaches no system library's header, directly or through a platform header: every
// object of target geopane is preprocessed again with its own compile command, every src/ header
// that no object includes is preprocessed with the same flags, and the include traces are judged.

#include "CompileCommands.h"
#include "ForbiddenHeaders.h"
#include "IncludeTrace.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

using namespace layering;
namespace fs = std::filesystem;

namespace {

// The compile commands of the plug-in's objects (the list CMake wrote of them at generation).
const std::vector<CompileCommand>& PluginCommands()
{
    static const std::vector<CompileCommand> commands = [] {
        std::set<std::string> objects;
        std::ifstream list(GEOPANE_PLUGIN_OBJECTS);
        for (std::string object; std::getline(list, object);) {
            if (!object.empty())
                objects.insert(fs::path(object).lexically_normal().string());
        }
        std::vector<CompileCommand> plugin;
        for (CompileCommand& command : ReadCompileCommands(GEOPANE_COMPILE_COMMANDS)) {
            if (objects.count(command.object))
                plugin.push_back(std::move(command));
        }
        return plugin;
    }();
    return commands;
}

// A source file of our own in a temporary folder, preprocessed with the plug-in's flags.
class StandIn {
public:
    StandIn()
    {
        char folder[] = "/tmp/layering-XXXXXX";
        if (mkdtemp(folder))
            m_folder = folder;
    }
    ~StandIn()
    {
        if (!m_folder.empty())
            fs::remove_all(m_folder);
    }
    fs::path File(const char* name) const { return m_folder / name; }
    IncludeTrace Trace(const std::string& text) const
    {
        std::ofstream(File("stand_in.cpp")) << text;
        return TraceIncludes(PluginCommands().front(), File("stand_in.cpp").string());
    }

private:
    fs::path m_folder;
};

std::string Shown(const fs::path& path)
{
    const fs::path relative = path.lexically_relative(GEOPANE_SOURCE_DIR);
    return relative.empty() || *relative.begin() == ".." ? path.string() : relative.string();
}

std::string Shown(const ForbiddenReach& reach)
{
    std::string text = std::string(reach.library) + ": ";
    for (const std::string& header : reach.chain)
        text += (&header == &reach.chain.front() ? "" : " -> ") + Shown(header);
    return text;
}

void ExpectNoForbiddenReach(const fs::path& file, const IncludeTrace& trace)
{
    ASSERT_EQ(trace.exitStatus, 0) << Shown(file) << "\n" << trace.diagnostics;
    for (const ForbiddenReach& reach : ForbiddenReaches(trace))
        ADD_FAILURE() << Shown(file) << " reaches " << Shown(reach);
}

std::vector<fs::path> SourceTreeFiles(const char* extension)
{
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fs::path(GEOPANE_SOURCE_DIR) / "src")) {
        if (entry.path().extension() == extension)
            files.push_back(entry.path().lexically_normal());
    }
    return files;
}

}  // namespace

TEST(LayeringTest, PluginFilesReachNoSystemLibraryHeader)
{
    ASSERT_FALSE(PluginCommands().empty()) << "no compile command of the plug-in's objects";
    std::set<fs::path> reached;
    for (const CompileCommand& command : PluginCommands()) {
        const IncludeTrace trace = TraceIncludes(command, command.source);
        ExpectNoForbiddenReach(command.source, trace);
        reached.insert(fs::path(command.source).lexically_normal());
        for (const IncludedHeader& header : trace.headers)
            reached.insert(fs::path(header.path).lexically_normal());
    }
    for (const fs::path& source : SourceTreeFiles(".cpp"))
        EXPECT_TRUE(reached.count(source)) << Shown(source) << " is not compiled into the plug-in";
    const StandIn standIn;
    for (const fs::path& header : SourceTreeFiles(".h")) {
        if (!reached.count(header))
            ExpectNoForbiddenReach(header, standIn.Trace("#include \"" + header.string() + "\"\n"));
    }
}

// A header of each forbidden library, included by a header that a source includes, is caught
// with the chain that leads to it, under the plug-in's own flags.
TEST(LayeringTest, EachForbiddenLibraryIsCaughtThroughAnIncludedHeader)
{
    ASSERT_FALSE(PluginCommands().empty());
    const struct {
        const char* include;
        const char* library;
    } probes[] = {
        {"QWidget", "Qt"},
        {"QtCore/QString", "Qt"},
        {"shapefil.h", "shapelib"},
        {"sqlite3.h", "SQLite"},
        {"boost/version.hpp", "Boost"},
        {"pugixml.hpp", "pugixml"},
        {"nlohmann/json_fwd.hpp", "nlohmann-json"},
        {"fast_float/fast_float.h", "fast_float"},
        {"xlsxwriter.h", "xlsxwriter"},
        {"FreeImage.h", "FreeImage"},
    };
    const StandIn standIn;
    const fs::path header = standIn.File("probe.h");
    for (const auto& probe : probes) {
        std::ofstream(header) << "#pragma once\n#include <string>\n#include <" << probe.include << ">\n";
        const IncludeTrace trace = standIn.Trace("#include \"probe.h\"\n");
        ASSERT_EQ(trace.exitStatus, 0) << probe.include << "\n" << trace.diagnostics;
        const std::vector<ForbiddenReach> reaches = ForbiddenReaches(trace);
        ASSERT_EQ(reaches.size(), 1u) << probe.include;
        EXPECT_EQ(reaches[0].library, probe.library) << probe.include;
        ASSERT_EQ(reaches[0].chain.size(), 2u) << Shown(reaches[0]);
        EXPECT_EQ(reaches[0].chain[0], header.string());
        EXPECT_TRUE(reaches[0].chain[1].ends_with(probe.include)) << Shown(reaches[0]);
    }
}
