// Inside src/ the includes run downward: src/README.md lists the rooms (the folders of src/) from
// top to bottom, and a file includes only headers of its own room and of the rooms below it. Every
// include of a src/ folder in every file of src/ is judged by that list.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path SourceRoot()
{
    return fs::path(GEOPANE_SOURCE_DIR) / "src";
}

// The rooms in src/README.md's numbered list ("1. `plugin` — ..."), top first.
const std::vector<std::string>& Rooms()
{
    static const std::vector<std::string> rooms = [] {
        static const std::regex kRoomLine(R"re(^[0-9]+\. `([a-z]+)`)re");
        std::vector<std::string> order;
        std::ifstream readme(SourceRoot() / "README.md");
        for (std::string line; std::getline(readme, line);) {
            std::smatch match;
            if (std::regex_search(line, match, kRoomLine))
                order.push_back(match[1]);
        }
        return order;
    }();
    return rooms;
}

// The room's place in the order (0 on top); -1 for a folder the order does not name.
int RankOf(std::string_view folder)
{
    const auto found = std::find(Rooms().begin(), Rooms().end(), folder);
    return found == Rooms().end() ? -1 : static_cast<int>(found - Rooms().begin());
}

// The rank of the room of a path relative to src/ ("drivetest/CIELayer.cpp").
int RankOfPath(std::string_view path)
{
    return RankOf(path.substr(0, path.find('/')));
}

bool MayInclude(std::string_view file, std::string_view header)
{
    return RankOfPath(header) >= RankOfPath(file);
}

struct Include {
    std::string file;  // relative to src/
    std::string header;  // as written, relative to src/
};

// The includes of src/ headers in every file of src/.
std::vector<Include> SourceIncludes()
{
    static const std::regex kInclude(R"re(^\s*#\s*include\s*"([a-z]+/[^"]+)")re");
    std::vector<Include> includes;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(SourceRoot())) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".h" && extension != ".cpp")
            continue;
        const std::string file = entry.path().lexically_relative(SourceRoot()).string();
        std::ifstream stream(entry.path());
        for (std::string line; std::getline(stream, line);) {
            std::smatch match;
            if (!std::regex_search(line, match, kInclude))
                continue;
            const std::string header = match[1];
            if (fs::is_directory(SourceRoot() / header.substr(0, header.find('/'))))
                includes.push_back({file, header});
        }
    }
    return includes;
}

TEST(FolderDirectionTest, EveryFolderOfSrcHasItsRoom)
{
    ASSERT_FALSE(Rooms().empty()) << "src/README.md lists no rooms";
    for (const fs::directory_entry& entry : fs::directory_iterator(SourceRoot())) {
        if (entry.is_directory()) {
            EXPECT_NE(RankOf(entry.path().filename().string()), -1)
                << "src/" << entry.path().filename().string() << " has no place in the order of src/README.md";
        }
    }
    for (const std::string& room : Rooms()) {
        EXPECT_TRUE(fs::is_directory(SourceRoot() / room)) << "src/README.md orders src/" << room << ", which is gone";
        EXPECT_EQ(std::count(Rooms().begin(), Rooms().end(), room), 1) << room << " stands twice in the order";
    }
}

TEST(FolderDirectionTest, EveryIncludeInsideSrcRunsDownward)
{
    const std::vector<Include> includes = SourceIncludes();
    ASSERT_GT(includes.size(), 500u);  // the walk found the tree
    for (const Include& include : includes) {
        if (RankOfPath(include.file) == -1 || RankOfPath(include.header) == -1)
            continue;  // reported by EveryFolderOfSrcHasItsRoom
        EXPECT_TRUE(MayInclude(include.file, include.header))
            << "src/" << include.file << " includes " << include.header << ", a header of a higher room";
    }
}

TEST(FolderDirectionTest, TheOrderRefusesIncludesThatRunUpward)
{
    const struct {
        const char* file;
        const char* header;
        bool allowed;
    } cases[] = {
        {"drivetest/CIELayer.cpp", "layers/CMapLayerBase.h", true},
        {"drivetest/CIELayer.cpp", "network/NetworkFields.h", true},
        {"drivetest/CIELayer.cpp", "mapmgr/CMapMgr.h", false},
        {"drivetest/CIELayer.cpp", "view/CGeopane.h", false},
        {"scanner/CScannerLayer.h", "coverage/CCoverageLayer.h", true},
        {"checks/CCellCheckLayer.h", "drivetest/CIELayer.h", false},
        {"drivetest/CIELayer.cpp", "scanner/CScannerLayer.h", false},
        {"checks/CCellCheckLayer.h", "cells/CCellLayer.h", true},
        {"layers/CMapLayerBase.cpp", "mapctl/CMap1Ex.h", true},
        {"layers/CMapLayerBase.cpp", "cells/CCellLayer.h", false},
        {"network/NetworkFields.cpp", "layers/CMapLayerBase.h", false},
        {"mapctl/CMap1Ex.cpp", "mapctl/CMoToolManager.h", true},
        {"mapctl/CMap1Ex.cpp", "tools/CMoToolSelect.h", false},
        {"mapctl/CMap1Ex.cpp", "network/NetworkFields.h", false},
        {"legend/CLegend.cpp", "mapmgr/CMapMgr.h", true},
        {"legend/CLegend.cpp", "view/CGeopane.h", false},
        {"mapmgr/CMapMgrFactory.cpp", "frame/CMapFrame.h", false},
        {"mapmgr/CMapMgrSelection.cpp", "tools/CMoToolSelect.h", false},
        {"mapmgr/CMapMgrControl.cpp", "legend/CLegendView.h", false},
        {"mapmgr/LayerFactory.cpp", "autocover/CAutoCoverLayer.h", true},
        {"tools/CMoToolInfo.cpp", "cells/CCellLayer.h", true},
        {"tools/CMoToolCellCoverEx.cpp", "view/CGeopane.h", false},
        {"view/CGeopane.cpp", "legend/CLegendView.h", true},
        {"view/CGeopane.cpp", "frame/CMapFrame.h", false},
        {"frame/CMapFrame.cpp", "view/CGeopane.h", true},
        {"plugin/CPluginApp.cpp", "frame/CMapFrame.h", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " includes " + c.header);
        ASSERT_NE(RankOfPath(c.file), -1);
        ASSERT_NE(RankOfPath(c.header), -1);
        EXPECT_EQ(MayInclude(c.file, c.header), c.allowed);
    }
}

}  // namespace
