// Fuzz body of the where-clause parser and evaluator: any text compiles or is refused with an
// error, and a compiled clause evaluates over rows of every value type without failing.

#include "../molib/MemoryTable.h"

#include "molib/search/WhereClause.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace {

const MemoryTable& Table()
{
    static const MemoryTable table = [] {
        MemoryTable t(
            {"MessageID", "CI", "LAC", "RNCID", "CellID", "RSCP", "CellName", "SiteName", "ZoneName", "Flag"});
        using F = moLib::FieldValue;
        const F nan = F::Double(std::numeric_limits<double>::quiet_NaN());
        t.AddRow({F::Long(1), F::Long(std::numeric_limits<std::int64_t>::min()), F::Long(7), F::Long(12),
                  F::Double(350), F::Double(-85.5), F::Text("BJ_海淀_1"), F::Text("海淀站"), F::Text("zone_1"),
                  F::Bool(true)});
        t.AddRow({F::Null(), F::Long(100), nan, F::Text(" 12e3 "), F::Null(), nan, F::Text(" 12e3 "), F::Null(),
                  F::Text(""), F::Null()});
        t.AddRow({F::Long(3), F::Text("\xE5\x8C"), F::Bool(false), F::Text("-"), F::Long(-1), F::Text("abc"), F::Null(),
                  F::Text("\xFF\xFE"), F::Text("%_"), F::Bool(false)});
        return t;
    }();
    return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const moLib::WhereClause clause = moLib::WhereClause::Compile(text, Table());
    if (clause.IsValid() == !clause.GetError().empty())
        std::abort();  // exactly one of a clause and an error
    for (std::size_t row = 0; row < Table().GetRowCount(); ++row)
        (void)clause.Matches(Table(), row);
    (void)clause.GetRequiredEquality();
    return 0;
}
