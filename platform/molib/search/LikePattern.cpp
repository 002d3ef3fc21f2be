#include "molib/search/LikePattern.h"

namespace moLib {

namespace {

// Length of the UTF-8 sequence starting at text[at]; 1 for a stray byte, never past the end.
std::size_t CharacterLength(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    if (lead >= 0xF0)
        length = 4;
    else if (lead >= 0xE0)
        length = 3;
    else if (lead >= 0xC0)
        length = 2;
    for (std::size_t i = 1; i < length; ++i) {
        if (at + i >= text.size() || (static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80)
            return i;
    }
    return length;
}

}  // namespace

bool MatchesLikePattern(std::string_view p, std::string_view text, char escape)
{
    std::size_t t = 0;
    std::size_t i = 0;
    // Where to resume after the last % : the pattern position after it and the text position
    // it has swallowed up to. Backtracking to the last % alone is enough for % and _ patterns.
    std::size_t starPattern = std::string_view::npos;
    std::size_t starText = 0;
    while (t < text.size()) {
        // An escaped byte is compared as it is; the parser saw that one follows every escape.
        const std::size_t escaped = escape != '\0' && i + 1 < p.size() && p[i] == escape ? 1 : 0;
        if (!escaped && i < p.size() && p[i] == '%') {
            starPattern = ++i;
            starText = t;
        }
        else if (!escaped && i < p.size() && p[i] == '_') {
            ++i;
            t += CharacterLength(text, t);
        }
        else if (i + escaped < p.size() && p[i + escaped] == text[t]) {
            i += 1 + escaped;
            ++t;
        }
        else if (starPattern != std::string_view::npos) {
            starText += CharacterLength(text, starText);
            t = starText;
            i = starPattern;
        }
        else {
            return false;
        }
    }
    while (i < p.size() && p[i] == '%')
        ++i;
    return i == p.size();
}

}  // namespace moLib
