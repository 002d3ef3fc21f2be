#pragma once
// Which process left a writer's files beside a shapefile set, and whether it is still at work.

#include <optional>
#include <string_view>
#include <sys/types.h>

namespace moLib {

// The process id at the start of "<pid>-<n>...", if the text has that form.
[[nodiscard]] std::optional<pid_t> WriterOf(std::string_view rest);

// A set is written by one writer of this process at a time and a folder is recovered only once
// this process's writes in the background have ended, so this process's own leftovers are stale
// when a recovery runs; another process's are stale once it has ended.
[[nodiscard]] bool WriterIsGone(pid_t pid);

}  // namespace moLib
