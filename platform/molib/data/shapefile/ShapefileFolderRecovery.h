#pragma once
// Clearing up what writers that died left in a folder of shapefile sets.

#include <string>

namespace moLib {

// Every set of the folder that a journal or a writer's leftover names (a file name with ".~"
// after the set's stem) is recovered as RecoverShapefileSet does (ShapefileSetReplacement.h):
// an interrupted replacement finished, a per-record write undone, and the temporary files of
// writers that are gone removed, also those of new sets that nothing will open again.
void RecoverShapefileFolder(const std::string& folder);

}  // namespace moLib
