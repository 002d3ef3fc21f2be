#pragma once
// Deleting files that are no longer needed, and letting go of the cached pages of files that soon
// will not be, without making the caller wait for large ones.

#include <string>

namespace moLib {

// Deletes the file at path. One of more than a MB is deleted on a background thread: freeing its
// cached pages can take a good part of a second, and even the 8 MB index of a layer of a million
// points took 25 ms while its other files were being deleted. Files still waiting are deleted before the process ends;
// one left by a process that died is a stale file the next recovery of its set removes.
void DisposeOfFile(const std::string& path);

// Lets the system drop the cached pages of the file at path, whose content stays as it is, when it
// has more than a MB: on the background thread of DisposeOfFile, before what is queued after. For
// a file that a write will replace: its pages freed when it is deleted, at the end of that write,
// held up whatever waited for the write (the end of the process, 40 ms for a DBF of 345 MB).
void DropCachedPages(const std::string& path);

}  // namespace moLib
