// Fuzz body of the world-file parser: any text gives a placement or a reason, never both; a
// placement has finite terms that span an area and reads back the same from its printed numbers.

#include "molib/data/raster/WorldFile.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

std::array<double, 6> TermsOf(const moLib::WorldFile& world)
{
    return {world.columnX, world.columnY, world.rowX, world.rowY, world.centreX, world.centreY};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    const std::optional<moLib::WorldFile> world = moLib::WorldFile::Parse(text, &why);
    if (world.has_value() == !why.empty())
        std::abort();  // exactly one of a placement and a reason
    if (!world)
        return 0;
    const std::array<double, 6> terms = TermsOf(*world);
    std::string printed;
    for (const double term : terms) {
        if (!std::isfinite(term))
            std::abort();
        char number[32];
        std::snprintf(number, sizeof number, "%.17g\n", term);
        printed += number;
    }
    if (!std::isnormal(world->columnX * world->rowY - world->rowX * world->columnY))
        std::abort();
    const std::optional<moLib::WorldFile> again = moLib::WorldFile::Parse(printed);
    if (!again || TermsOf(*again) != terms)
        std::abort();
    return 0;
}
