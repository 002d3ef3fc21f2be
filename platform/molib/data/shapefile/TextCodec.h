#pragma once
// Text encodings of shapefile attributes: GBK in memory and in the files we write; whatever the
// .cpg or the DBF language byte names in files we read.

#include <memory>
#include <string>
#include <string_view>

namespace afx {
class IconvConverter;
}

namespace moLib {

// The encoding texts are written in, as the .cpg we write names it.
inline constexpr std::string_view kWrittenCodePage = "GBK";
// DBF language driver id of code page 936.
inline constexpr unsigned char kGbkLanguageDriver = 0x4D;

[[nodiscard]] bool IsAsciiText(std::string_view text) noexcept;

// UTF-8 -> GBK; a character GBK cannot encode becomes '?'.
[[nodiscard]] std::string Utf8ToGbkLossy(std::string_view utf8);
// GBK -> UTF-8; a byte that is not GBK becomes U+FFFD.
[[nodiscard]] std::string GbkToUtf8Lossy(std::string_view gbk);
// Text that should be UTF-8 but may come from older software: as it is when it is UTF-8, else read
// as GBK. File names copied from Windows keep their GBK bytes on disk; their layers are named so.
[[nodiscard]] std::string Utf8OrGbkText(std::string_view raw);

// Recodes the texts of one file we read into UTF-8.
class FileTextDecoder {
public:
    // cpg: the .cpg file's content (empty when there is none); languageDriver: DBF header byte 29.
    // The .cpg wins, then the language byte, then GBK; a name iconv does not know means GBK.
    FileTextDecoder(std::string_view cpg, unsigned char languageDriver);
    ~FileTextDecoder();
    FileTextDecoder(const FileTextDecoder&) = delete;
    FileTextDecoder& operator=(const FileTextDecoder&) = delete;

    // The iconv name of the encoding found ("GBK", "UTF-8", "CP1252", ...).
    [[nodiscard]] const std::string& Encoding() const noexcept { return m_encoding; }
    [[nodiscard]] std::string ToUtf8(std::string_view raw) const;

private:
    std::string m_encoding;
    std::unique_ptr<afx::IconvConverter> m_toUtf8;  // null for GBK and UTF-8, which afx converts
};

}  // namespace moLib
