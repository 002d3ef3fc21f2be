/*
 * Converts between UTF-8 byte offsets and UTF-16 indexes by walking the text from its start, one
 * character at a time, without encoding it.
 */
#include "afx/controls/TextPositions.h"

#include <QString>

namespace afx {
namespace {

// UTF-8 length of the character at index and the UTF-16 units it takes.
std::pair<int, int> CharacterAt(const QString& text, int index)
{
    const char16_t unit = text.at(index).unicode();
    // A surrogate pair is one character of 4 bytes and 2 units; an unpaired surrogate falls
    // through and counts as 3 bytes.
    if (QChar::isHighSurrogate(unit) && index + 1 < text.size() && text.at(index + 1).isLowSurrogate())
        return {4, 2};
    if (unit < 0x80)
        return {1, 1};
    if (unit < 0x800)
        return {2, 1};
    return {3, 1};
}

}  // namespace

int Utf16IndexFromByteOffset(const QString& text, int byteOffset)
{
    if (byteOffset < 0)
        return static_cast<int>(text.size());
    int bytes = 0;
    int index = 0;
    // In "aé", byte offset 2 lies inside the second character: the sum goes 1, 3 and the result is
    // index 2.
    while (index < text.size() && bytes < byteOffset) {
        const auto [utf8, utf16] = CharacterAt(text, index);
        bytes += utf8;
        index += utf16;
    }
    return index;
}

int ByteOffsetFromUtf16Index(const QString& text, int index)
{
    int bytes = 0;
    // An index between the halves of a surrogate pair counts the whole character.
    for (int i = 0; i < index && i < text.size();) {
        const auto [utf8, utf16] = CharacterAt(text, i);
        bytes += utf8;
        i += utf16;
    }
    return bytes;
}

}  // namespace afx
