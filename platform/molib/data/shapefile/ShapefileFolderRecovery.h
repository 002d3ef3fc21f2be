#pragma once
// Clearing up what writers that died left in a folder of shapefile sets.

#include <functional>
#include <string>

namespace moLib {

// Every set of the folder that a journal, a mark or a writer's leftover names (a file name with
// ".~" after the set's stem) is recovered as RecoverShapefileSet does (ShapefileSetReplacement.h):
// an interrupted replacement finished, a per-record write undone, and the temporary files of
// writers that are gone removed, also those of new sets that nothing will open again. Then an
// empty new set whose first save never ended goes (NewSetMark.h), unless referenced(its .shp's
// path) says something refers to it.
void RecoverShapefileFolder(const std::string& folder, const std::function<bool(const std::string& shp)>& referenced);

}  // namespace moLib
