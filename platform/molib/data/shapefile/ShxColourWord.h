#pragma once
// The 32-bit words at bytes 4 to 11 of a .shx header, where a layer colour may be kept: the
// colour word (bytes 4 to 7) and the flag word beside it (bytes 8 to 11) that marks it as set.

#include <cstdint>
#include <optional>
#include <string>

namespace moLib {

// The format leaves these bytes unused (standard writers put 0 there); shapelib and GDAL ignore
// them, and shapelib zeroes them whenever it writes a header, so rewrites put the words back.
// Read and written as little-endian, the way the code that stores colours there does.
[[nodiscard]] std::optional<std::uint32_t> ReadShxColourWord(const std::string& shxPath);
[[nodiscard]] bool WriteShxColourWord(const std::string& shxPath, std::uint32_t word);

struct ShxColourWords {
    std::uint32_t colour = 0;
    std::uint32_t flag = 0;
    [[nodiscard]] bool IsBlank() const noexcept { return colour == 0 && flag == 0; }
};
// Both words; nullopt when the file cannot be read that far.
[[nodiscard]] std::optional<ShxColourWords> ReadShxColourWords(const std::string& shxPath);
// Both words in one write; false when the file cannot be written.
[[nodiscard]] bool WriteShxColourWords(const std::string& shxPath, const ShxColourWords& words);

// A rewritten set keeps its colour: the words of oldShx, when that file exists and holds any,
// go into newShx. False only when they could not be written there.
[[nodiscard]] bool KeepShxColourWord(const std::string& oldShx, const std::string& newShx);

}  // namespace moLib
