/*
 * Moves a foreign set beside the target under temporary names and then lets ReplaceShapefileSet
 * swap the whole group in. Everything that can fail for a single file happens before that swap,
 * while the target's files are still untouched. Old optional files without a successor are removed
 * only once the swap has succeeded.
 */
#include "molib/data/shapefile/ShapefileSetMove.h"

#include "molib/data/shapefile/FileFailure.h"
#include "molib/data/shapefile/ShapefilePaths.h"
#include "molib/data/shapefile/ShapefileSetReplacement.h"
#include "molib/data/shapefile/ShxColourWord.h"

#include <cerrno>
#include <cstdio>
#include <vector>

namespace moLib {

namespace {

struct Member {
    const char* extension;
    std::string ShapefilePaths::*path;
    bool required;
};

// RemoveShapefileSet deletes in this order, so .shp must stay first.
constexpr Member kMembers[] = {
    {".shp", &ShapefilePaths::shp, true},  {".shx", &ShapefilePaths::shx, true},  {".dbf", &ShapefilePaths::dbf, true},
    {".cpg", &ShapefilePaths::cpg, false}, {".prj", &ShapefilePaths::prj, false},
};

}  // namespace

std::string MoveShapefileSetOver(const std::string& sourceShp, const std::string& targetShp)
{
    const ShapefilePaths source = ShapefilePaths::Beside(sourceShp);
    for (const Member& member : kMembers) {
        if (member.required && !FileExists(source.*member.path))
            return source.*member.path + "：不存在";
    }
    const std::string stem = targetShp.substr(0, targetShp.size() - 4);
    // Recovery can rename or restore files of the target, so it has to run before Beside records
    // which names exist.
    RecoverShapefileSet(stem);
    const ShapefilePaths target = ShapefilePaths::Beside(targetShp);
    const std::string base = NewTemporaryBase(stem);

    std::vector<SetFileMove> moves;
    std::vector<std::string> dropped;
    std::string problem;
    for (const Member& member : kMembers) {
        const std::string& from = source.*member.path;
        const std::string& to = target.*member.path;
        if (!FileExists(from)) {
            if (FileExists(to))
                dropped.push_back(to);
        }
        else if (std::rename(from.c_str(), (base + member.extension).c_str()) == 0) {
            moves.push_back({member.extension, to});
        }
        else {
            NoteFileFailure(errno);
            problem = to + "：无法把新文件移到它旁边";
            break;
        }
    }
    // The colour word goes into the new .shx while it still has its temporary name, so the swap
    // brings in a finished file.
    if (problem.empty() && !KeepShxColourWord(target.shx, base + ".shx"))
        problem = target.shx + "：无法保留图层颜色";
    if (!problem.empty()) {
        // Only files already moved are listed here. They are deleted, not returned to the source
        // folder.
        for (const SetFileMove& move : moves)
            std::remove((base + move.temporaryExtension).c_str());
        return problem;
    }
    if (problem = ReplaceShapefileSet(stem, base, moves); problem.empty()) {
        for (const std::string& old : dropped)
            std::remove(old.c_str());
    }
    return problem;
}

void RemoveShapefileSet(const std::string& shpPath)
{
    const ShapefilePaths paths = ShapefilePaths::Beside(shpPath);
    for (const Member& member : kMembers)
        std::remove((paths.*member.path).c_str());
}

}  // namespace moLib
