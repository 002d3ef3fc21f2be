// Inside src/ the includes run downward: the ground (network/, the map control, the layer base)
// carries the layer families, and only the manager, the view and the tools include families. The
// rooms and what each may include stand in the table below; every include of a src/ folder in
// every file of src/ is judged by it.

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

enum class Kind {
    // What everything stands on; a ground room includes only the ground rooms below its level.
    Ground,
    // A layer family: includes the ground, and another family only when it stands on that
    // family's base.
    Family,
    // The manager, the view and what works around them: they include each other and the ground;
    // only those marked include families.
    Top,
};

struct Room {
    std::string_view folder;
    Kind kind;
    int level = 0;  // ground rooms only
    std::vector<std::string_view> standsOn{};  // families only: the families whose base it extends
    bool includesFamilies = false;  // top rooms only
};

const std::vector<Room>& Rooms()
{
    static const std::vector<Room> rooms = {
        // The network vocabulary and cell look-ups, and the plug-in's resource tables.
        {"network", Kind::Ground, 0},
        {"res", Kind::Ground, 0},
        // The extended map control with the tool framework it hands its mouse to.
        {"mapctl", Kind::Ground, 1},
        // The layer base, its helpers and its narrow ways to the view and the manager.
        {"layers", Kind::Ground, 2},
        {"cells", Kind::Family},
        {"drivetest", Kind::Family},
        {"coverage", Kind::Family},
        {"coverzones", Kind::Family},
        {"zones", Kind::Family},
        {"raster", Kind::Family},
        {"checks", Kind::Family, 0, {"cells"}},
        {"scanner", Kind::Family, 0, {"coverage", "drivetest"}},
        {"autocover", Kind::Family, 0, {"coverage"}},
        {"mapmgr", Kind::Top, 0, {}, true},
        {"view", Kind::Top, 0, {}, true},
        // The tools act on the cells and layers of the families (cell checks, identify, angles).
        {"tools", Kind::Top, 0, {}, true},
        // The legend reads layers through the manager and the layer-type table, never a family.
        {"legend", Kind::Top},
        {"frame", Kind::Top},
        {"plugin", Kind::Top},
    };
    return rooms;
}

const Room* FindRoom(std::string_view folder)
{
    for (const Room& room : Rooms())
        if (room.folder == folder)
            return &room;
    return nullptr;
}

// The room of a path relative to src/ ("drivetest/CIELayer.cpp"); null for a folder the table
// does not know.
const Room* RoomOf(std::string_view path)
{
    return FindRoom(path.substr(0, path.find('/')));
}

bool MayInclude(const Room& from, const Room& to)
{
    if (&from == &to)
        return true;
    switch (to.kind) {
    case Kind::Ground: return from.kind != Kind::Ground || to.level < from.level;
    case Kind::Family:
        if (from.kind == Kind::Family)
            return std::find(from.standsOn.begin(), from.standsOn.end(), to.folder) != from.standsOn.end();
        return from.kind == Kind::Top && from.includesFamilies;
    case Kind::Top: return from.kind == Kind::Top;
    }
    return false;
}

struct Include {
    std::string file;  // relative to src/
    std::string header;  // as written, relative to src/
};

fs::path SourceRoot()
{
    return fs::path(GEOPANE_SOURCE_DIR) / "src";
}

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
    for (const fs::directory_entry& entry : fs::directory_iterator(SourceRoot())) {
        if (entry.is_directory()) {
            EXPECT_NE(FindRoom(entry.path().filename().string()), nullptr)
                << "src/" << entry.path().filename().string() << " has no room in the table";
        }
    }
}

TEST(FolderDirectionTest, EveryIncludeInsideSrcRunsDownward)
{
    const std::vector<Include> includes = SourceIncludes();
    ASSERT_GT(includes.size(), 500u);  // the walk found the tree
    for (const Include& include : includes) {
        const Room* from = RoomOf(include.file);
        const Room* to = RoomOf(include.header);
        if (!from || !to)
            continue;  // reported by EveryFolderOfSrcHasItsRoom
        EXPECT_TRUE(MayInclude(*from, *to)) << "src/" << include.file << " includes " << include.header;
    }
}

TEST(FolderDirectionTest, TheTableRefusesIncludesThatRunUpward)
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
        {"drivetest/CIELayer.cpp", "cells/CCellLayer.h", false},
        {"scanner/CScannerLayer.h", "coverage/CCoverageLayer.h", true},
        {"checks/CCellCheckLayer.h", "drivetest/CIELayer.h", false},
        {"layers/CMapLayerBase.cpp", "mapctl/CMap1Ex.h", true},
        {"layers/CMapLayerBase.cpp", "cells/CCellLayer.h", false},
        {"network/NetworkFields.cpp", "layers/CMapLayerBase.h", false},
        {"mapctl/CMap1Ex.cpp", "mapctl/CMoToolManager.h", true},
        {"mapctl/CMap1Ex.cpp", "tools/CMoToolSelect.h", false},
        {"mapctl/CMoToolEx.cpp", "mapmgr/CMapMgr.h", false},
        {"legend/CLegend.cpp", "mapmgr/CMapMgr.h", true},
        {"legend/CLegendCommands.cpp", "cells/CCellLayer.h", false},
        {"frame/CMapFrame.cpp", "drivetest/CIELayer.h", false},
        {"mapmgr/LayerFactory.cpp", "autocover/CAutoCoverLayer.h", true},
        {"tools/CMoToolInfo.cpp", "cells/CCellLayer.h", true},
        {"view/CGeopane.cpp", "legend/CLegendView.h", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " includes " + c.header);
        ASSERT_NE(RoomOf(c.file), nullptr);
        ASSERT_NE(RoomOf(c.header), nullptr);
        EXPECT_EQ(MayInclude(*RoomOf(c.file), *RoomOf(c.header)), c.allowed);
    }
}

}  // namespace
