/*
 * Converts attribute text between UTF-8, GBK and the encodings that shapefile sidecars or DBF
 * headers name. A decoder settles its encoding once, at construction, and each later call follows
 * that choice. The lossy conversions work alike: convert as much as possible, put a substitute for
 * what failed, skip it and go on, so bad input never stops them. Pure ASCII is returned unchanged
 * before any converter is involved.
 */
#include "molib/data/shapefile/TextCodec.h"

#include "afx/core/Gbk.h"
#include "afx/core/IconvConverter.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace moLib {

namespace {

// Removing white space also drops the line end that a .cpg file may carry.
std::string Normalised(std::string_view label)
{
    std::string out;
    for (char c : label) {
        if (!std::isspace(static_cast<unsigned char>(c)))
            out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
    return out;
}

// .cpg contents as existing writers put them: "UTF-8", "GBK", "936", "CP1252", "ANSI 1252",
// "8859_1", "ISO-8859-1", ...
std::string EncodingOfCpg(std::string_view cpg)
{
    std::string label = Normalised(cpg);
    // "ANSI 1252" arrives here as "ANSI1252", becomes "1252", and leaves as "CP1252" through the
    // number test below.
    if (label.starts_with("ANSI"))
        label.erase(0, 4);
    if (label == "UTF-8" || label == "UTF8" || label == "65001")
        return "UTF-8";
    if (label == "GBK" || label == "CP936" || label == "936" || label == "GB2312" || label == "GB18030")
        return label == "GB18030" ? "GB18030" : "GBK";
    // Must come before the number test, which would turn "88591" into a code page. "8859_1" leaves
    // "_1", then "1", and gives "ISO-8859-1".
    if (label.starts_with("8859")) {
        std::string part = label.substr(4);
        std::erase_if(part, [](char c) { return c == '_' || c == '-'; });
        return "ISO-8859-" + part;
    }
    int codePage = 0;
    const auto [end, ec] = std::from_chars(label.data(), label.data() + label.size(), codePage);
    // The number must fill the label; anything else is passed on as it stands, for iconv to accept
    // or refuse.
    if (ec == std::errc() && end == label.data() + label.size())
        return "CP" + std::to_string(codePage);
    return label;
}

// Language driver ids of the DBF header (byte 29) that existing files carry.
std::string EncodingOfLanguageDriver(unsigned char id)
{
    switch (id) {
    case 0x01: return "CP437";
    case 0x02: return "CP850";
    case 0x03:
    case 0x57:
    case 0x58:
    case 0x59: return "CP1252";
    case 0x13:
    case 0x7B: return "CP932";
    case 0x4D:
    case 0x7A: return "GBK";
    case 0x4E:
    case 0x79: return "CP949";
    case 0x4F:
    case 0x78: return "CP950";
    case 0x64: return "CP852";
    case 0x65:
    case 0x26: return "CP866";
    case 0xC8: return "CP1250";
    case 0xC9: return "CP1251";
    case 0xCA: return "CP1254";
    case 0xCB: return "CP1253";
    // An empty name makes the decoder fall back to GBK.
    default: return {};
    }
}

}  // namespace

bool IsAsciiText(std::string_view text) noexcept
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string Utf8ToGbkLossy(std::string_view utf8)
{
    if (IsAsciiText(utf8))
        return std::string(utf8);
    std::string out;
    while (!utf8.empty()) {
        std::size_t bad = 0;
        if (auto converted = afx::Utf8ToGbk(utf8, &bad)) {
            out += *converted;
            break;
        }
        // The part before the failure is converted again by itself, because the failed call
        // returned no text.
        if (auto head = afx::Utf8ToGbk(utf8.substr(0, bad)))
            out += *head;
        out.push_back('?');
        // At least one byte is skipped, so the loop ends. With a failure at 1 and a character
        // length of 4, five bytes go: the converted head and the whole character.
        const std::size_t length = std::max<std::size_t>(1, afx::Utf8CharLength(utf8, bad));
        utf8.remove_prefix(std::min(utf8.size(), bad + length));
    }
    return out;
}

std::string GbkToUtf8Lossy(std::string_view gbk)
{
    if (IsAsciiText(gbk))
        return std::string(gbk);
    std::string out;
    while (!gbk.empty()) {
        std::size_t bad = 0;
        if (auto converted = afx::GbkToUtf8(gbk, &bad)) {
            out += *converted;
            break;
        }
        if (auto head = afx::GbkToUtf8(gbk.substr(0, bad)))
            out += *head;
        out.append("\xEF\xBF\xBD");
        // Only one byte is skipped, so the byte after a broken lead byte gets its own chance to
        // convert.
        gbk.remove_prefix(std::min(gbk.size(), bad + 1));
    }
    return out;
}

std::string Utf8OrGbkText(std::string_view raw)
{
    return afx::IsValidUtf8(raw) ? std::string(raw) : GbkToUtf8Lossy(raw);
}

FileTextDecoder::FileTextDecoder(std::string_view cpg, unsigned char languageDriver)
{
    // A .cpg holding only white space counts as absent, and the language byte decides.
    m_encoding = !Normalised(cpg).empty() ? EncodingOfCpg(cpg) : EncodingOfLanguageDriver(languageDriver);
    if (m_encoding.empty() || m_encoding == "GBK" || m_encoding == "UTF-8") {
        if (m_encoding.empty())
            m_encoding = "GBK";
        return;
    }
    m_toUtf8 = std::make_unique<afx::IconvConverter>("UTF-8", m_encoding.c_str());
    // Falling back here keeps the rule ToUtf8 relies on: m_toUtf8 is set whenever the encoding is
    // neither GBK nor UTF-8.
    if (!m_toUtf8->Valid()) {
        m_toUtf8.reset();
        m_encoding = "GBK";
    }
}

// Defined here, where IconvConverter is a complete type, as unique_ptr needs to delete it.
FileTextDecoder::~FileTextDecoder() = default;

std::string FileTextDecoder::ToUtf8(std::string_view raw) const
{
    if (IsAsciiText(raw))
        return std::string(raw);
    if (m_encoding == "GBK")
        return GbkToUtf8Lossy(raw);
    // Text that is not valid UTF-8 is read as GBK even when the file declares UTF-8.
    if (m_encoding == "UTF-8")
        return Utf8OrGbkText(raw);
    // A byte that does not convert becomes U+FFFD, and the conversion goes on after it.
    std::string out;
    while (!raw.empty()) {
        const std::size_t converted = m_toUtf8->Append(raw, out);
        if (converted == raw.size())
            break;
        out.append("\xEF\xBF\xBD");
        raw.remove_prefix(converted + 1);
    }
    return out;
}

}  // namespace moLib
