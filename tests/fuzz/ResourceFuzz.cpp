// Fuzz body of the resource table reader: any text gives tables and errors, never an exception
// or a crash; every error names the file and a line of the text; the kept tables hold what the
// reader promises (unique control ids, images only with their file's bytes).

#include "afx/resources/ResourceParser.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

namespace {

// Files whose path has an odd length exist and hold "bytes".
std::optional<std::string_view> OddPathsExist(std::string_view path)
{
    if (path.size() % 2 == 1)
        return std::string_view("bytes");
    return std::nullopt;
}

bool NamesALine(const std::string& error, std::size_t lineCount)
{
    constexpr std::string_view kPrefix = "f.res:";
    if (!error.starts_with(kPrefix))
        return false;
    std::size_t line = 0;
    const char* begin = error.data() + kPrefix.size();
    auto [end, ec] = std::from_chars(begin, error.data() + error.size(), line);
    return ec == std::errc() && line >= 1 && line <= lineCount && std::string_view(end).starts_with(": ");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    afx::ResourceTables tables;
    std::vector<std::string> errors;
    afx::ParseResourceText(text, "f.res", tables, errors, OddPathsExist);

    const std::size_t lineCount = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    for (const std::string& error : errors)
        if (!NamesALine(error, lineCount))
            std::abort();
    for (const auto& [id, dialog] : tables.dialogs) {
        std::set<int> ids;
        for (const afx::DialogControl& control : dialog.controls)
            if (control.id != afx::IDC_STATIC && !ids.insert(control.id).second)
                std::abort();
    }
    for (const auto* images : {&tables.bitmaps, &tables.icons, &tables.cursors})
        for (const auto& [id, image] : *images)
            if (image.bytes != "bytes")
                std::abort();
    return 0;
}
