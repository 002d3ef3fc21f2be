#include "afx/core/FileKind.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace afx {
namespace {

// What a kind that is not a regular file is, after the file's name.
const char* KindText(FileKind kind)
{
    switch (kind) {
    case FileKind::Folder: return " 是文件夹";
    case FileKind::Fifo: return " 是命名管道（FIFO）";
    case FileKind::Device: return " 是设备文件";
    case FileKind::Socket: return " 是套接字";
    default: return " 不是普通文件";
    }
}

}  // namespace

FileKind FileKindOf(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? FileKind::Missing : FileKind::Inaccessible;
    if (S_ISREG(info.st_mode))
        return FileKind::Regular;
    if (S_ISDIR(info.st_mode))
        return FileKind::Folder;
    if (S_ISFIFO(info.st_mode))
        return FileKind::Fifo;
    if (S_ISSOCK(info.st_mode))
        return FileKind::Socket;
    return FileKind::Device;
}

std::string RegularFileProblem(const std::string& path)
{
    const FileKind kind = FileKindOf(path);
    const int why = errno;  // stat's, when it failed
    switch (kind) {
    case FileKind::Regular: return {};
    case FileKind::Missing: return path + " 不存在";
    case FileKind::Inaccessible: return path + " 无法访问（" + std::strerror(why) + "）";
    default: return path + KindText(kind) + "，不是普通文件";
    }
}

std::string OutputTargetProblem(const std::string& path)
{
    const FileKind kind = FileKindOf(path);
    // A target that cannot be looked at is left to the writer, whose own open then fails.
    if (kind == FileKind::Missing || kind == FileKind::Regular || kind == FileKind::Inaccessible)
        return {};
    return path + KindText(kind) + "，不是普通文件，不能写入";
}

}  // namespace afx
