#include "basekit/project/ProjectFilePaths.h"

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <system_error>

// Paths are handled as bytes (std::filesystem on Linux), so that a file name that is no UTF-8
// (GBK names from other systems) keeps its bytes.
namespace {

namespace fs = std::filesystem;

// The project's layer folder: the folder of every layer the program makes.
constexpr const char* kMapFolderName = "Map";

// The path with "." and ".." steps and doubled or trailing separators taken out, as QDir::cleanPath.
std::string Clean(const std::string& path)
{
    std::string clean = fs::path(path).lexically_normal().string();
    while (clean.size() > 1 && clean.back() == '/')
        clean.pop_back();
    return clean;
}

bool Under(const std::string& path, const std::string& folder)
{
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

bool Exists(const std::string& path)
{
    std::error_code ignored;
    return fs::exists(path, ignored);
}

}  // namespace

ProjectFilePaths::ProjectFilePaths(const CString& folder) : m_folder(Clean(folder.str())) {}

bool ProjectFilePaths::Inside(const CString& path) const
{
    return Under(path.str(), m_folder.str());
}

CString ProjectFilePaths::Stored(const CString& path) const
{
    const std::string clean = Clean(path.str());
    if (path.IsEmpty() || !Under(clean, m_folder.str()))
        return path;
    return CString(clean.substr(m_folder.str().size() + 1));
}

std::vector<CString> ProjectFilePaths::Resolved(const std::vector<CString>& stored) const
{
    const std::string folder = m_folder.str();
    std::vector<std::string> paths;
    paths.reserve(stored.size());
    for (const CString& path : stored) {
        const std::string text = path.str();
        paths.push_back(text.empty() ? text : Clean(text.front() == '/' ? text : folder + '/' + text));
    }

    // The folder the project was saved in, from paths <old>/Map/<file> whose <file> is in this Map folder.
    std::set<std::string> oldFolders;
    for (const std::string& path : paths) {
        if (path.empty() || Under(path, folder))
            continue;
        const fs::path file(path);
        const fs::path parent = file.parent_path();
        if (parent.filename() == kMapFolderName &&
            Exists(folder + '/' + kMapFolderName + '/' + file.filename().string()))
            oldFolders.insert(parent.parent_path().string());
    }
    oldFolders.erase(folder);
    const std::optional<std::string> oldFolder =
        oldFolders.size() == 1 ? std::optional(*oldFolders.begin()) : std::nullopt;

    std::vector<CString> resolved;
    resolved.reserve(paths.size());
    for (const std::string& path : paths) {
        if (oldFolder && Under(path, *oldFolder)) {
            const std::string here = folder + path.substr(oldFolder->size());
            if (Exists(here)) {
                resolved.emplace_back(here);
                continue;
            }
        }
        resolved.emplace_back(path);
    }
    return resolved;
}
