/*
 * Collects the distinct stems of leftover files in one walk of the folder, then recovers each stem
 * once, however many leftovers name it. The set is filled before any recovery starts, because
 * recovery renames and removes files in the same folder.
 */
#include "molib/data/shapefile/ShapefileFolderRecovery.h"

#include "molib/data/shapefile/BackgroundSetWrite.h"
#include "molib/data/shapefile/NewSetMark.h"
#include "molib/data/shapefile/ShapefileSetReplacement.h"

#include <filesystem>
#include <set>
#include <system_error>

namespace moLib {

void RecoverShapefileFolder(const std::string& folder, const std::function<bool(const std::string& shp)>& referenced)
{
    // This process's own writers leave nothing behind once they have ended.
    WaitForAllSetWrites();
    std::set<std::string> stems;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
        // "<stem>.~wr<pid>-<n>.shp", "<stem>.~old<pid>-<n>.dbf", "<stem>.~set", "<stem>.~rec", "<stem>.~new"
        const std::string name = item.path().filename().string();
        // The last ".~" counts, so a stem that contains ".~" stays whole: "a.~b.~set" gives
        // "a.~b".
        const std::size_t mark = name.rfind(".~");
        if (mark != std::string::npos && mark > 0)
            stems.insert(name.substr(0, mark));
    }
    for (const std::string& stem : stems) {
        RecoverShapefileSet(folder + "/" + stem);
        RemoveAbandonedNewSet(folder + "/" + stem, referenced);
    }
}

}  // namespace moLib
