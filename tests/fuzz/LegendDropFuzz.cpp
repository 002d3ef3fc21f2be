// Fuzz body of the legend's drop records: any block is refused or gives records that write and
// read back the same; a refusal never reads outside the block (the sanitizers see to that).

#include "basekit/transfer/LegendDropRecord.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

bool Same(const LegendDropRecord& a, const LegendDropRecord& b)
{
    return a.kind == b.kind && a.key == b.key && a.stream == b.stream && a.param == b.param &&
           a.floorPlan == b.floorPlan && a.routePoints == b.routePoints && a.routeLines == b.routeLines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // An exact-size copy, so that a read past the end is a read past the allocation.
    const std::vector<unsigned char> block(data, data + size);
    const auto records = ReadLegendDropBlock(block.data(), block.size());
    if (!records)
        return 0;
    if (records->size() > kMaxLegendDropRecords)
        std::abort();
    const std::vector<unsigned char> written = WriteLegendDropBlock(*records);
    const auto again = ReadLegendDropBlock(written.data(), written.size());
    if (!again || again->size() != records->size())
        std::abort();
    for (std::size_t i = 0; i < records->size(); ++i)
        if (!Same((*records)[i], (*again)[i]) || (*records)[i].kind == 0)
            std::abort();
    return 0;
}
