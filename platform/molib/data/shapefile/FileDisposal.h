#pragma once
// Deleting files that are no longer needed without making the caller wait for large ones.

#include <string>

namespace moLib {

// Deletes the file at path. One of more than a MB is deleted on a background thread: freeing its
// cached pages can take a good part of a second, and even the 8 MB index of a layer of a million
// points took 25 ms while its other files were being deleted. Files still waiting are deleted before the process ends;
// one left by a process that died is a stale file the next recovery of its set removes.
void DisposeOfFile(const std::string& path);

}  // namespace moLib
