/*
 * Finds or makes a folder that belongs to the effective user alone and publishes its path in the
 * environment. A predictable name is tried first so that later runs can share it, then a random
 * one; either is accepted only after its type, owner and mode are read back.
 */
#include "afx/core/RuntimeFolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace afx {
namespace {

std::string UserName()
{
    const uid_t uid = geteuid();
    const passwd* entry = getpwuid(uid);
    // A uid without a passwd entry, as in some containers, gives its number instead.
    return entry && entry->pw_name && *entry->pw_name ? std::string(entry->pw_name) : std::to_string(uid);
}

// Not followed through a link: a link to someone else's folder is not ours.
bool IsPrivateFolder(const std::filesystem::path& folder)
{
    struct stat status {};
    return lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == geteuid() &&
           (status.st_mode & 0777) == 0700;
}

}  // namespace

std::optional<std::filesystem::path> PrivateRuntimeFolder(const std::filesystem::path& base)
{
    const std::string name = "runtime-" + UserName();
    const std::filesystem::path usual = base / name;
    // EEXIST is no failure here: the check decides whether the existing folder can be reused.
    if ((mkdir(usual.c_str(), 0700) == 0 || errno == EEXIST) && IsPrivateFolder(usual))
        return usual;
    // mkdtemp overwrites the six X in place, so the path needs a writable string.
    std::string fresh = (base / (name + "-XXXXXX")).string();
    if (mkdtemp(fresh.data()) && IsPrivateFolder(fresh))
        return std::filesystem::path(fresh);
    return std::nullopt;
}

void EnsureRuntimeFolder()
{
    const char* current = std::getenv("XDG_RUNTIME_DIR");
    if (current && *current)
        return;
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error)
        return;
    if (const auto folder = PrivateRuntimeFolder(base))
        setenv("XDG_RUNTIME_DIR", folder->c_str(), 1);
}

}  // namespace afx
