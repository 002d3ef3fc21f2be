#pragma once
// Replacing the files of a shapefile set so that a reader finds the whole old set or the whole
// new one, never a mix, even when the process dies half way.
//
// The new files are written first under temporary names (see ShapefileWriter.cpp). Then a journal
// beside the set ("<stem>.~set") records what is to move; once it is on disk the replacement is
// decided. The old files move aside, the new ones move in, and the old ones and the journal are
// deleted. A failure while moving puts the old files back. After a crash, the next open of the
// set (RecoverShapefileSet) finishes a replacement whose journal exists and deletes the
// temporary files of one that never got its journal.

#include <string>
#include <vector>

namespace moLib {

// One file of the set: the temporary file's extension (".shp") and the target's full path, whose
// extension may be in either case.
struct SetFileMove {
    std::string temporaryExtension;
    std::string target;
};

// stem: the set's path without its extension ("Map/Layer"). temporaryBase: the stem of the new
// files ("Map/Layer.~wr123-0"); it must start with stem. The new files are flushed to disk first.
// Returns an empty text on success, else what failed (the old set is then as it was and no
// temporary file is left).
[[nodiscard]] std::string ReplaceShapefileSet(const std::string& stem, const std::string& temporaryBase,
                                              const std::vector<SetFileMove>& moves);

// Finishes or undoes an interrupted replacement of the set at stem, undoes a per-record write a
// dead writer left unfinished (RecordWriteJournal.h), and removes temporary files that a dead
// writer left, once a write of the set in the background has ended (BackgroundSetWrite.h).
// Cheap when there is nothing to do.
void RecoverShapefileSet(const std::string& stem);

// The marker of a writer's temporary files: "<stem>.~wr<pid>-<n>".
[[nodiscard]] std::string NewTemporaryBase(const std::string& stem);

// Test hook: the replacement stops dead after this many of its steps (0: before the journal is
// written; then the journal, each file moved aside, each file moved in), leaving the files as a
// killed process would. -1: off.
void StopSetReplacementAfterStepForTesting(int steps);

}  // namespace moLib
