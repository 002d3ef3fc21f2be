#pragma once
// The files of one shapefile set, found beside its .shp.

#include <optional>
#include <string>

namespace moLib {

// Siblings take the case of the .shp's extension first (".shp" -> ".shx", ".SHP" -> ".SHX"), then
// the other case. Members of files that do not exist hold the name a writer should create.
struct ShapefilePaths {
    std::string shp;
    std::string shx;
    std::string dbf;
    std::string cpg;
    std::string prj;
    bool shxExists = false;
    bool dbfExists = false;
    bool cpgExists = false;
    bool prjExists = false;

    // shpPath must end in ".shp" in any case.
    [[nodiscard]] static ShapefilePaths Beside(const std::string& shpPath);
    // folder/name.shp or folder/name.SHP, whichever exists; nullopt when neither does. An
    // interrupted replacement of the set is finished first (ShapefileSetReplacement.h).
    [[nodiscard]] static std::optional<ShapefilePaths> Find(const std::string& folder, const std::string& name);
};

[[nodiscard]] bool FileExists(const std::string& path);

}  // namespace moLib
