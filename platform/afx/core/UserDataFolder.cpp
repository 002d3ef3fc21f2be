/*
 * Finds the program's per-user data folder through Qt and makes it when missing.
 */
#include "afx/core/UserDataFolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace afx {

CString GetUserDataFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty())
        return {};
    if (!QDir(folder).exists()) {
        if (!QDir().mkpath(folder))
            return {};
        // mkpath leaves the mode to the umask; a folder that already existed keeps its own.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    return CString::FromQString(folder);
}

}  // namespace afx
