// Fuzz body of the data mapper's condition filter: any text compiles or is refused with
// std::invalid_argument, and a compiled condition has one bound value per parameter and no
// byte of the text's values in its SQL (no quote, no UTF-8, no statement separator).

#include "forgeworks/db/CellSchema.h"
#include "forgeworks/query/ConditionFilter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace {

// Columns of each kind, named as the corpus's conditions name them.
const CellTable kTable{"tbl_Fuzz",
                       {{"CI", ColumnKind::Integer, 0},
                        {"LAC", ColumnKind::Integer, 0},
                        {"Longitude", ColumnKind::Double, 0},
                        {"Latitude", ColumnKind::Double, 0},
                        {"SiteName", ColumnKind::Text, 64},
                        {"CellName", ColumnKind::Text, 64}},
                       "CI",
                       "LAC"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CompiledCondition compiled;
    try {
        compiled = ConditionFilter::Compile(text, kTable);
    }
    catch (const std::invalid_argument&) {
        return 0;
    }
    const std::string& where = compiled.where;
    if (static_cast<std::size_t>(std::count(where.begin(), where.end(), '?')) != compiled.values.size())
        std::abort();
    if (std::any_of(where.begin(), where.end(),
                    [](char c) { return c == '\'' || c == ';' || static_cast<unsigned char>(c) >= 0x80; }))
        std::abort();
    return 0;
}
