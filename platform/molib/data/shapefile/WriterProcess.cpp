/*
 * Parses the process id that leads a leftover's name and asks the system whether that process
 * still exists.
 */
#include "molib/data/shapefile/WriterProcess.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <unistd.h>

namespace moLib {

std::optional<pid_t> WriterOf(std::string_view rest)
{
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
    if (error != std::errc() || end == rest.data() || end == rest.data() + rest.size() || *end != '-')
        return std::nullopt;
    return pid;
}

bool WriterIsGone(pid_t pid)
{
    // Signal 0 only probes; an error other than ESRCH, such as EPERM, means the process exists.
    return pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH);
}

}  // namespace moLib
