#pragma once
// Qt keeps a session's runtime files in XDG_RUNTIME_DIR. Where the session set none (a
// container, a service, a remote shell), the process makes a private folder of its own
// instead of falling back, with a warning, on a shared default.

#include <filesystem>
#include <optional>

namespace afx {

// base/runtime-USER when it is made now or already is a real folder of the effective user
// with mode 0700; otherwise (someone else's, open to others, a link, a file) a fresh
// base/runtime-USER-XXXXXX. nullopt when neither can be had.
[[nodiscard]] std::optional<std::filesystem::path> PrivateRuntimeFolder(const std::filesystem::path& base);

// Points XDG_RUNTIME_DIR at a private folder under the temporary folder when it is unset or
// empty; a value that is set is left to Qt, which checks it itself.
void EnsureRuntimeFolder();

}  // namespace afx
