/*
 * Translates between a layer's colour and the two header words that hold it; the flag word decides
 * which range of colour words is believed on reading.
 */
#include "mapmgr/ShxLayerColour.h"

#include "molib/data/shapefile/ShxColourWord.h"

namespace {

// "CLR1" read as a little-endian word.
constexpr std::uint32_t kColourSetFlag = 0x31524C43;
// The range of stored colours in files without the flag.
constexpr std::uint32_t kLegacyLowest = 0x100;
constexpr std::uint32_t kLegacyHighest = 0xFFFFFF00;
constexpr std::uint32_t kColourMask = 0x00FFFFFF;

}  // namespace

ShxLayerColour ReadShxLayerColour(const CString& shxPath)
{
    const auto words = moLib::ReadShxColourWords(shxPath.str());
    if (!words)
        return {};
    // From here the header counts as readable even if no colour is accepted, which callers can
    // tell from the unreadable result above.
    ShxLayerColour stored{true, std::nullopt};
    if (words->flag == kColourSetFlag) {
        // With the flag, 0 is a real black; without it, 0 falls below the legacy range and means
        // no colour.
        if (words->colour <= kColourMask)
            stored.colour = words->colour;
    }
    else if (words->colour >= kLegacyLowest && words->colour <= kLegacyHighest) {
        stored.colour = words->colour;
    }
    return stored;
}

BOOL WriteShxLayerColour(const CString& shxPath, COLORREF colour)
{
    // Clearing the top byte keeps the stored word within the limit that the flagged read accepts.
    return moLib::WriteShxColourWords(shxPath.str(), {static_cast<std::uint32_t>(colour) & kColourMask, kColourSetFlag})
               ? TRUE
               : FALSE;
}
