#include "basekit/project/ProjectFilePaths.h"

#include <QDir>
#include <QFileInfo>

#include <optional>
#include <set>

namespace {

// The project's layer folder: the folder of every layer the program makes.
constexpr const char* kMapFolderName = "Map";

QString Clean(const QString& path) { return QDir::cleanPath(path); }

bool Under(const QString& path, const QString& folder)
{
    return path.startsWith(folder) && path.size() > folder.size() && path[folder.size()] == QLatin1Char('/');
}

} // namespace

ProjectFilePaths::ProjectFilePaths(const CString& folder) : m_folder(CString::FromQString(Clean(folder.ToQString()))) {}

bool ProjectFilePaths::Inside(const CString& path) const { return Under(path.ToQString(), m_folder.ToQString()); }

CString ProjectFilePaths::Stored(const CString& path) const
{
    const QString clean = Clean(path.ToQString());
    if (path.IsEmpty() || !Inside(CString::FromQString(clean)))
        return path;
    return CString::FromQString(clean.mid(m_folder.ToQString().size() + 1));
}

std::vector<CString> ProjectFilePaths::Resolved(const std::vector<CString>& stored) const
{
    const QString folder = m_folder.ToQString();
    std::vector<QString> paths;
    paths.reserve(stored.size());
    for (const CString& path : stored) {
        const QString text = path.ToQString();
        paths.push_back(text.isEmpty() ? text : Clean(QDir::isAbsolutePath(text) ? text : folder + '/' + text));
    }

    // The folder the project was saved in, from paths <old>/Map/<file> whose <file> is in this Map folder.
    std::set<QString> oldFolders;
    for (const QString& path : paths) {
        if (path.isEmpty() || Under(path, folder))
            continue;
        const QFileInfo file(path);
        const QFileInfo parent(file.path());
        if (parent.fileName() == QLatin1String(kMapFolderName) &&
            QFileInfo::exists(folder + '/' + kMapFolderName + '/' + file.fileName()))
            oldFolders.insert(parent.path());
    }
    oldFolders.erase(folder);
    const std::optional<QString> oldFolder = oldFolders.size() == 1 ? std::optional(*oldFolders.begin()) : std::nullopt;

    std::vector<CString> resolved;
    resolved.reserve(paths.size());
    for (const QString& path : paths) {
        if (oldFolder && Under(path, *oldFolder)) {
            const QString here = folder + path.mid(oldFolder->size());
            if (QFileInfo::exists(here)) {
                resolved.push_back(CString::FromQString(here));
                continue;
            }
        }
        resolved.push_back(CString::FromQString(path));
    }
    return resolved;
}
