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

// A stored layer colour is the OLE colour with a flag bit above its 24 colour bits, so that every
// colour, black and dark reds included, is told apart from "no colour" (0). Words written before
// the flag existed count as a colour when they are at least 0x100.
inline constexpr std::uint32_t kShxColourSetFlag = 0x01000000;
[[nodiscard]] constexpr std::uint32_t EncodeShxColour(std::uint32_t colour)
{
    return (colour & 0x00FFFFFF) | kShxColourSetFlag;
}
[[nodiscard]] constexpr std::optional<std::uint32_t> DecodeShxColour(std::uint32_t word)
{
    if (word & kShxColourSetFlag)
        return word & 0x00FFFFFF;
    if (word >= 0x100)
        return word;
    return std::nullopt;
}

// A rewritten set keeps its colour: the word of oldShx, when that file exists and holds one,
// goes into newShx. False only when it could not be written there.
[[nodiscard]] bool KeepShxColourWord(const std::string& oldShx, const std::string& newShx);

} // namespace moLib
