#pragma once
// Telling an empty set left by a first save that never ended from every other set.
//
// A new set is made empty under its final name, and its first content is written over it later.
// A process killed in between, or a disk that fills up on the way, leaves that empty set, which
// no project names. So a mark beside a new set ("<stem>.~new") says which process made it and
// what its files were then (device, inode, size and a digest of their bytes). The mark goes once a
// write of the set has succeeded, or once its maker lets go of the set with nothing left to
// write. A mark found when the folder is next cleared up, its maker gone, takes the files it
// names with it, but only those still unchanged and only when nothing refers to the set; a user's
// file, a set written since, or one that a project names stays. Like the record journal it guards
// against a process that dies, not against a machine that loses power. A process killed right
// after the set was made, before its mark was written, leaves the set as any other.

#include <functional>
#include <string>

namespace moLib {

struct ShapefilePaths;

// paths: the set just made, which did not exist before; prjMade: its .prj was made with it (a
// .prj that was there before is not the maker's). False when the mark could not be written.
[[nodiscard]] bool PutNewSetMark(const ShapefilePaths& paths, bool prjMade);
// The set's first save has ended: its mark goes.
void RemoveNewSetMark(const std::string& stem);
// The set at stem, and its mark, go when a maker that is gone left its mark and every file the
// mark names is gone or still unchanged, unless referenced(the .shp's path) says something
// refers to the set. Otherwise the mark alone goes (once its maker is gone). Cheap without a mark.
void RemoveAbandonedNewSet(const std::string& stem, const std::function<bool(const std::string& shp)>& referenced);

}  // namespace moLib
