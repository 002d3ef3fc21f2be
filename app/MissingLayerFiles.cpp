/*
 * Looks on disk for a layer's file first, and for its companions only when it is a shapefile.
 */
#include "MissingLayerFiles.h"

#include <filesystem>
#include <system_error>

#include "molib/data/shapefile/ShapefilePaths.h"

std::vector<CString> MissingLayerFiles(const CString& file)
{
    std::error_code unreadable;
    // With an error_code, exists does not throw; a path that cannot be examined counts as missing.
    if (!std::filesystem::exists(file.str(), unreadable))  // by its bytes: GBK names too
        return {file};
    std::vector<CString> missing;
    if (file.Right(4).CompareNoCase(".shp") != 0)
        return missing;
    const moLib::ShapefilePaths set = moLib::ShapefilePaths::Beside(file.str());
    if (!set.shxExists)
        missing.emplace_back(set.shx.c_str());
    if (!set.dbfExists)
        missing.emplace_back(set.dbf.c_str());
    return missing;
}
