#pragma once
// Shapefile sets that another program wrote (into a folder of its own on the same file system)
// moved over a set of ours, and sets taken away.

#include <string>

namespace moLib {

// Moves the set at sourceShp (its .shp, .shx, .dbf and whichever of .cpg and .prj it has) over
// the set at targetShp, so that a reader finds the whole old set or the whole new one
// (ReplaceShapefileSet); the target's .shx colour word is kept, and an old .cpg or .prj that the
// new set lacks is removed. The source files are moved, not copied: after a failure some may be
// gone. Returns an empty text on success, else what failed (the old set is then as it was).
[[nodiscard]] std::string MoveShapefileSetOver(const std::string& sourceShp, const std::string& targetShp);

// Removes the set at shpPath, its .shp first so that readers no longer find it.
void RemoveShapefileSet(const std::string& shpPath);

}  // namespace moLib
