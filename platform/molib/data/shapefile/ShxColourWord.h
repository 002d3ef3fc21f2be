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

// A rewritten set keeps its colour: the word of oldShx, when that file exists and holds one,
// goes into newShx. False only when it could not be written there.
[[nodiscard]] bool KeepShxColourWord(const std::string& oldShx, const std::string& newShx);

} // namespace moLib
