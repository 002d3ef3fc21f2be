/*
 * Keeps the origin of a converted shapefile set in a small text file whose path is derived from
 * that of the .shp, so writing, reading and removing agree on the place.
 */
#include "mapmgr/MapInfoOutputMark.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace {

std::filesystem::path MarkPath(const CString& shpPath)
{
    // Swaps the last extension only: "roads.shp" gives "roads.origin".
    return std::filesystem::path(shpPath.str()).replace_extension(".origin");
}

}  // namespace

namespace MapInfoOutputMark {

bool Write(const CString& shpPath, const CString& tabPath)
{
    std::ofstream mark(MarkPath(shpPath), std::ios::binary | std::ios::trunc);
    mark << tabPath.str() << '\n';
    // Closing flushes the buffered text, so a write that fails only then still shows in the stream
    // state tested below.
    mark.close();
    return static_cast<bool>(mark);
}

std::optional<CString> Source(const CString& shpPath)
{
    const std::filesystem::path path = MarkPath(shpPath);
    std::error_code error;
    // The error_code overload reports trouble as false instead of throwing. An existing but empty
    // mark passes and gives an empty path, not nullopt.
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    std::ifstream mark(path, std::ios::binary);
    std::string tab;
    std::getline(mark, tab);
    return CString(tab);
}

void Remove(const CString& shpPath)
{
    std::error_code ignored;  // the set it marked is gone already
    std::filesystem::remove(MarkPath(shpPath), ignored);
}

}  // namespace MapInfoOutputMark
