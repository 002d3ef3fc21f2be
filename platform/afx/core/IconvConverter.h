#pragma once
// One iconv conversion descriptor between two encodings (iconv's names: "GBK", "UTF-8",
// "CP1252", ...). A descriptor is not thread-safe: each thread keeps its own.

#include <cstddef>
#include <string>
#include <string_view>

namespace afx {

class IconvConverter {
public:
    IconvConverter(const char* to, const char* from);
    ~IconvConverter();
    IconvConverter(const IconvConverter&) = delete;
    IconvConverter& operator=(const IconvConverter&) = delete;

    // False when iconv does not know one of the encodings; nothing then converts.
    [[nodiscard]] bool Valid() const;

    // Appends the conversion of `input` to `out`, from a fresh conversion state; returns how many
    // input bytes were converted before the first that could not be (input.size() on success).
    std::size_t Append(std::string_view input, std::string& out);

private:
    void* m_cd;  // iconv_t, kept out of this header
};

}  // namespace afx
