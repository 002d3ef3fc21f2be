#include "afx/core/Gbk.h"

#include "afx/core/IconvConverter.h"

#include <algorithm>

// glibc's "GBK" table is code page 936 as written by existing files, including 0x80
// for the euro sign. It leaves out the user-defined areas (AAA1-AFFE, F8A1-FEFE,
// A140-A7A0) that code page 936 maps to the Private Use Area; GB18030 maps them the
// same way, so those characters alone go through GB18030 and every code page 936
// byte pair survives a round trip. GB18030's four-byte forms are never written: a
// character outside code page 936 is reported, since older readers cannot decode it.

namespace afx {

namespace {

bool IsPrivateUse(std::string_view utf8Char)
{
    // U+E000..U+F8FF is EE 80 80 .. EF A3 BF in UTF-8.
    if (utf8Char.size() != 3)
        return false;
    const auto lead = static_cast<unsigned char>(utf8Char[0]);
    const auto second = static_cast<unsigned char>(utf8Char[1]);
    return lead == 0xEE || (lead == 0xEF && second <= 0xA3);
}

bool IsGbkLead(unsigned char byte)
{
    return byte >= 0x81 && byte <= 0xFE;
}

std::size_t GbkCharLength(std::string_view gbk, std::size_t pos)
{
    return (IsGbkLead(static_cast<unsigned char>(gbk[pos])) && pos + 1 < gbk.size()) ? 2 : 1;
}

// Converts with `primary`; where it stops, `fallback` may take over one character of
// `step` bytes if that character is accepted by `accept`. Reports the stop position otherwise.
// Each thread has its own descriptors of either direction.
template <typename Step, typename Accept>
std::optional<std::string> Convert(std::string_view input, std::size_t* badOffset, IconvConverter& primary,
                                   IconvConverter& fallback, Step step, Accept accept)
{
    // ASCII reads the same in both encodings; most attribute texts are nothing else.
    std::size_t pos = static_cast<std::size_t>(
        std::find_if(input.begin(), input.end(), [](char ch) { return static_cast<unsigned char>(ch) >= 0x80; }) -
        input.begin());
    std::string out(input.substr(0, pos));
    if (pos == input.size())
        return out;
    out.reserve(input.size() * 3 / 2);
    while (pos < input.size()) {
        pos += primary.Append(input.substr(pos), out);
        if (pos == input.size())
            break;
        const std::string_view one = input.substr(pos, step(input, pos));
        std::string converted;
        if (fallback.Append(one, converted) != one.size() || !accept(one, converted)) {
            if (badOffset)
                *badOffset = pos;
            return std::nullopt;
        }
        out += converted;
        pos += one.size();
    }
    return out;
}

}  // namespace

std::optional<std::string> GbkToUtf8(std::string_view gbk, std::size_t* badOffset)
{
    thread_local IconvConverter gbkDecoder("UTF-8", "GBK");
    thread_local IconvConverter gb18030Decoder("UTF-8", "GB18030");
    return Convert(gbk, badOffset, gbkDecoder, gb18030Decoder, GbkCharLength,
                   [](std::string_view, const std::string& utf8) { return IsPrivateUse(utf8); });
}

std::optional<std::string> Utf8ToGbk(std::string_view utf8, std::size_t* badOffset)
{
    thread_local IconvConverter gbkEncoder("GBK", "UTF-8");
    thread_local IconvConverter gb18030Encoder("GB18030", "UTF-8");
    const auto charLength = [](std::string_view text, std::size_t pos) {
        return std::max<std::size_t>(Utf8CharLength(text, pos), 1);
    };
    return Convert(
        utf8, badOffset, gbkEncoder, gb18030Encoder, charLength,
        [](std::string_view utf8Char, const std::string& gbk) { return IsPrivateUse(utf8Char) && gbk.size() == 2; });
}

std::string TruncateGbk(std::string_view gbk, std::size_t maxBytes)
{
    // Trail bytes of GBK overlap ASCII, so boundaries are only known walking from the start.
    std::size_t cut = 0;
    while (cut < gbk.size()) {
        const std::size_t length = GbkCharLength(gbk, cut);
        if (cut + length > maxBytes)
            break;
        cut += length;
    }
    return std::string(gbk.substr(0, cut));
}

}  // namespace afx
