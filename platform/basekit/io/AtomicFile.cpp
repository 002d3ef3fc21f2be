#include "basekit/io/AtomicFile.h"

#include "afx/core/FileKind.h"
#include "afx/core/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace basekit {

namespace {

// A folder, FIFO or device in the target's place is never renamed over.
bool IsReplaceableTarget(const CString& path, CString* pError)
{
    const std::string problem = afx::OutputTargetProblem(path.str());
    if (!problem.empty() && pError)
        *pError = problem.c_str();
    return problem.empty();
}

}  // namespace

bool WriteFileAtomically(const CString& path, std::string_view bytes, CString* pError)
{
    if (!IsReplaceableTarget(path, pError))
        return false;
    QSaveFile file(path.ToQString());
    const auto fail = [&](const QString& reason) {
        if (pError)
            pError->Format("无法写入文件 %s: %s", path.GetString(), reason.toUtf8().constData());
        file.cancelWriting();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    errno = 0;
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        // A short write leaves Qt without a reason of its own; the system's is in errno.
        const int reason = errno;
        return fail(reason != 0 ? QString::fromLocal8Bit(std::strerror(reason)) : file.errorString());
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

std::optional<std::string> ReadWholeFile(const CString& path, CString* pError)
{
    // Only a regular file: a FIFO in a project's or a user's file's place would block the program.
    std::string problem;
    const std::unique_ptr<RegularFile> file = RegularFile::Open(path.str(), problem);
    std::string data;
    if (file && !file->ReadAll(data))
        problem = "读取失败";
    if (!file || !problem.empty()) {
        if (pError)
            pError->Format("无法读取文件 %s: %s", path.GetString(), problem.c_str());
        return std::nullopt;
    }
    return data;
}

CString MakeTemporaryPathBeside(const CString& path)
{
    const QFileInfo info(path.ToQString());
    const QString name = QStringLiteral(".%1.%2.tmp").arg(info.fileName(), QUuid::createUuid().toString(QUuid::Id128));
    return CString::FromQString(info.dir().filePath(name));
}

bool ReplaceWithFile(const CString& temporaryPath, const CString& path, CString* pError)
{
    // rename(2) replaces the target in one step on the same file system.
    const bool replaceable = IsReplaceableTarget(path, pError);
    if (replaceable && std::rename(temporaryPath.GetString(), path.GetString()) == 0)
        return true;
    if (replaceable && pError)
        pError->Format("无法写入文件 %s", path.GetString());
    std::remove(temporaryPath.GetString());
    return false;
}

}  // namespace basekit
