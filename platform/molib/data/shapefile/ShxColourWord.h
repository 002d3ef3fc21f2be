#pragma once
// The 32-bit word at bytes 4 to 7 of a .shx header, where a layer colour may be kept.

#include <cstdint>
#include <optional>
#include <string>

namespace moLib {

// The format leaves these bytes unused (standard writers put 0 there); shapelib and GDAL ignore
// them, and shapelib zeroes them whenever it writes a header, so rewrites put the word back.
// Read and written as little-endian, the way the code that stores colours there does.
[[nodiscard]] std::optional<std::uint32_t> ReadShxColourWord(const std::string& shxPath);
[[nodiscard]] bool WriteShxColourWord(const std::string& shxPath, std::uint32_t word);

} // namespace moLib
