/*
 * Makes a uniquely named folder in the constructor and deletes it with its contents in the
 * destructor.
 */
#include "basekit/io/ScratchFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace basekit {

ScratchFolder::ScratchFolder(const CString& parent, const CString& prefix)
{
    std::string pattern = parent.str();
    pattern += '/';
    pattern += prefix.str();
    pattern += "XXXXXX";
    // mkdtemp writes the unique ending over the six X characters, so pattern then holds the real
    // path.
    if (::mkdtemp(pattern.data()))
        m_path = CString(pattern);
    else
        m_error = std::strerror(errno);
}

ScratchFolder::~ScratchFolder()
{
    if (m_path.IsEmpty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(m_path.str(), ignored);
}

}  // namespace basekit
