/*
 * Finds where UTF-8 characters begin and end. Validation steps through the text by whole
 * characters, while truncation looks only at continuation bits and so does not validate what it
 * cuts.
 */
#include "afx/core/Utf8.h"

namespace afx {

namespace {

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

}  // namespace

std::size_t Utf8CharLength(std::string_view text, std::size_t pos)
{
    if (pos >= text.size())
        return 0;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    // Bounds of the second byte exclude overlong forms, surrogates and code points above U+10FFFF.
    unsigned char secondMin = 0x80;
    unsigned char secondMax = 0xBF;
    // C0 and C1 could only start overlong forms, so two-byte leads begin at C2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    }
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            secondMin = 0xA0;
        else if (lead == 0xED)
            secondMax = 0x9F;
    }
    else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            secondMin = 0x90;
        else if (lead == 0xF4)
            secondMax = 0x8F;
    }
    else {
        return 0;
    }
    // Must precede the reads below, which have no bounds check; pos < size keeps the subtraction
    // from wrapping.
    if (text.size() - pos < length)
        return 0;
    if (byte(1) < secondMin || byte(1) > secondMax)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (!IsContinuation(byte(i)))
            return 0;
    }
    return length;
}

bool IsValidUtf8(std::string_view text)
{
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = Utf8CharLength(text, pos);
        if (length == 0)
            return false;
        pos += length;
    }
    return true;
}

std::string TruncateUtf8(std::string_view utf8, std::size_t maxBytes)
{
    if (utf8.size() <= maxBytes)
        return std::string(utf8);
    // utf8[cut] is the first byte left out, in range because the text is longer than maxBytes. For
    // 61 E2 82 AC and maxBytes 3, cut steps from AC over 82 to E2 and stops at 1, keeping only 61.
    std::size_t cut = maxBytes;
    // Step back over continuation bytes to the start of the character that does not fit.
    while (cut > 0 && IsContinuation(static_cast<unsigned char>(utf8[cut])))
        --cut;
    return std::string(utf8.substr(0, cut));
}

}  // namespace afx
