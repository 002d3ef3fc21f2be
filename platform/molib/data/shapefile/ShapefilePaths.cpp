/*
 * Finds the files of a set by testing names on disk in both extension cases. Find repairs the set,
 * looks for the .shp and hands its path to Beside, which looks for the other four.
 */
#include "molib/data/shapefile/ShapefilePaths.h"

#include "afx/core/FileKind.h"
#include "molib/data/shapefile/ShapefileSetReplacement.h"

namespace moLib {

namespace {

// The sibling with the extension in the given case if it exists, else in the other case if that
// exists; else the first name.
std::string Sibling(const std::string& base, const std::string& lower, bool upperFirst, bool& exists)
{
    std::string upper = lower;
    // The arithmetic holds for lower-case ASCII letters alone, so the extension is passed without
    // its dot.
    for (char& c : upper)
        c = static_cast<char>(c - 'a' + 'A');
    const std::string first = base + (upperFirst ? upper : lower);
    const std::string second = base + (upperFirst ? lower : upper);
    exists = true;
    if (FileExists(first))
        return first;
    if (FileExists(second))
        return second;
    exists = false;
    return first;
}

}  // namespace

bool FileExists(const std::string& path)
{
    return afx::FileKindOf(path) == afx::FileKind::Regular;
}

ShapefilePaths ShapefilePaths::Beside(const std::string& shpPath)
{
    ShapefilePaths paths;
    paths.shp = shpPath;
    // The dot stays in the base: "a/b.shp" gives "a/b.".
    const std::string base = shpPath.substr(0, shpPath.size() - 3);
    // Anything but an exact "shp" counts as upper case, so "b.Shp" looks for "b.SHX" before
    // "b.shx".
    const bool upper = shpPath.size() >= 3 && shpPath.compare(shpPath.size() - 3, 3, "shp") != 0;
    paths.shx = Sibling(base, "shx", upper, paths.shxExists);
    paths.dbf = Sibling(base, "dbf", upper, paths.dbfExists);
    paths.cpg = Sibling(base, "cpg", upper, paths.cpgExists);
    paths.prj = Sibling(base, "prj", upper, paths.prjExists);
    return paths;
}

std::optional<ShapefilePaths> ShapefilePaths::Find(const std::string& folder, const std::string& name)
{
    const std::string base = folder.empty() ? name : folder + "/" + name;
    // Recovery comes before the search, since an interrupted replacement can leave the .shp under
    // its aside name, where the search would miss it.
    RecoverShapefileSet(base);
    for (const char* ext : {".shp", ".SHP"}) {
        if (FileExists(base + ext))
            return Beside(base + ext);
    }
    return std::nullopt;
}

}  // namespace moLib
