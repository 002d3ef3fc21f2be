#pragma once
// What a path names, for the readers that take only regular files and the writers that replace
// only them: a FIFO would block a reader or writer, a device never end or swallow the output,
// and a folder or device node renamed over would be lost. Links are followed.

#include <string>

namespace afx {

enum class FileKind {
    Missing,
    Regular,
    Folder,
    Fifo,
    Device,
    Socket,
    Inaccessible,  // it cannot be looked at (a folder on the way that cannot be searched)
};

[[nodiscard]] FileKind FileKindOf(const std::string& path);

// Readers: empty when path names a regular file; else why it is not read, as a sentence that
// names it ("/data/map.shp 是命名管道（FIFO），不是普通文件").
[[nodiscard]] std::string RegularFileProblem(const std::string& path);

// Writers: empty when an output may be written at path, that is when nothing is there yet or a
// regular file that it replaces; else why not, as a sentence that names it.
[[nodiscard]] std::string OutputTargetProblem(const std::string& path);

}  // namespace afx
