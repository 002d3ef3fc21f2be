#include "molib/data/shapefile/ShxColourWord.h"

#include <fcntl.h>
#include <unistd.h>

namespace moLib {

namespace {

constexpr off_t kWordOffset = 4;

} // namespace

std::optional<std::uint32_t> ReadShxColourWord(const std::string& shxPath)
{
    const int fd = ::open(shxPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    unsigned char bytes[4];
    const bool ok = ::pread(fd, bytes, sizeof bytes, kWordOffset) == sizeof bytes;
    ::close(fd);
    if (!ok)
        return std::nullopt;
    return std::uint32_t(bytes[0]) | (std::uint32_t(bytes[1]) << 8) | (std::uint32_t(bytes[2]) << 16) |
           (std::uint32_t(bytes[3]) << 24);
}

bool WriteShxColourWord(const std::string& shxPath, std::uint32_t word)
{
    const int fd = ::open(shxPath.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const unsigned char bytes[4] = {static_cast<unsigned char>(word), static_cast<unsigned char>(word >> 8),
                                    static_cast<unsigned char>(word >> 16), static_cast<unsigned char>(word >> 24)};
    const bool ok = ::pwrite(fd, bytes, sizeof bytes, kWordOffset) == sizeof bytes;
    return ::close(fd) == 0 && ok;
}

bool KeepShxColourWord(const std::string& oldShx, const std::string& newShx)
{
    const auto word = ReadShxColourWord(oldShx);
    return !word || *word == 0 || WriteShxColourWord(newShx, *word);
}

} // namespace moLib
