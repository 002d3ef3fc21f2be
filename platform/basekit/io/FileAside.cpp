#include "basekit/io/FileAside.h"

#include <QFile>

namespace basekit {

namespace {

constexpr int kMaxAttempts = 100;

}  // namespace

std::optional<CString> RenameAside(const CString& path, const char* suffix, CString* pError)
{
    QFile file(path.ToQString());
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        CString target = path + suffix;
        if (attempt > 1)
            target += "-" + CString(std::to_string(attempt));
        if (QFile::exists(target.ToQString()))
            continue;
        // QFile::rename refuses a target that exists, atomically where the system can; a name
        // taken meanwhile sends it on to the next one.
        if (file.rename(target.ToQString()))
            return target;
        if (!QFile::exists(target.ToQString())) {
            if (pError)
                *pError = CString::FromQString(file.errorString());
            return std::nullopt;
        }
    }
    if (pError)
        pError->Format("%s%s 到 %s%s-%d 都已存在", path.GetString(), suffix, path.GetString(), suffix, kMaxAttempts);
    return std::nullopt;
}

}  // namespace basekit
