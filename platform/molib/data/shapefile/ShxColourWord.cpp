/*
 * Reads and overwrites one or two words in place near the start of a .shx header. The public
 * functions share a pair of helpers that open the file, transfer the bytes at a fixed offset and
 * close it again, so no state outlives a call.
 */
#include "molib/data/shapefile/ShxColourWord.h"

#include <fcntl.h>
#include <unistd.h>

namespace moLib {

namespace {

constexpr off_t kColourOffset = 4;

// count little-endian words from the colour word on; false when the file is shorter.
bool ReadWords(const std::string& shxPath, std::uint32_t* words, int count)
{
    const int fd = ::open(shxPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Room for two words, so count must not exceed 2; the same holds in WriteWords.
    unsigned char bytes[8];
    const auto size = static_cast<ssize_t>(4 * count);
    // A short read counts as failure, and words is then left untouched.
    const bool ok = ::pread(fd, bytes, static_cast<size_t>(size), kColourOffset) == size;
    ::close(fd);
    for (int i = 0; ok && i < count; ++i) {
        const unsigned char* word = bytes + 4 * i;
        words[i] = std::uint32_t(word[0]) | (std::uint32_t(word[1]) << 8) | (std::uint32_t(word[2]) << 16) |
                   (std::uint32_t(word[3]) << 24);
    }
    return ok;
}

bool WriteWords(const std::string& shxPath, const std::uint32_t* words, int count)
{
    // Without O_CREAT or O_TRUNC the file must already exist, and its other bytes stay as they
    // are.
    const int fd = ::open(shxPath.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    unsigned char bytes[8];
    for (int i = 0; i < count; ++i) {
        for (int b = 0; b < 4; ++b)
            bytes[4 * i + b] = static_cast<unsigned char>(words[i] >> (8 * b));
    }
    const auto size = static_cast<ssize_t>(4 * count);
    const bool ok = ::pwrite(fd, bytes, static_cast<size_t>(size), kColourOffset) == size;
    // The close comes first in the expression so that it happens even after a failed write, and an
    // error it reports also makes the result false.
    return ::close(fd) == 0 && ok;
}

}  // namespace

std::optional<std::uint32_t> ReadShxColourWord(const std::string& shxPath)
{
    std::uint32_t word = 0;
    return ReadWords(shxPath, &word, 1) ? std::optional(word) : std::nullopt;
}

bool WriteShxColourWord(const std::string& shxPath, std::uint32_t word)
{
    return WriteWords(shxPath, &word, 1);
}

std::optional<ShxColourWords> ReadShxColourWords(const std::string& shxPath)
{
    std::uint32_t words[2] = {};
    if (!ReadWords(shxPath, words, 2))
        return std::nullopt;
    return ShxColourWords{words[0], words[1]};
}

bool WriteShxColourWords(const std::string& shxPath, const ShxColourWords& words)
{
    const std::uint32_t both[2] = {words.colour, words.flag};
    return WriteWords(shxPath, both, 2);
}

bool KeepShxColourWord(const std::string& oldShx, const std::string& newShx)
{
    const auto words = ReadShxColourWords(oldShx);
    // The order of the tests matters: an unreadable or blank old file counts as success and newShx
    // is not opened at all.
    return !words || words->IsBlank() || WriteShxColourWords(newShx, *words);
}

}  // namespace moLib
