// Fuzz body of the shapefile-set reader: any .shp/.shx/.dbf bytes are read or refused with an
// error, never crash, and a set that is read can be walked completely.
// Input layout: shp length and shx length (4 bytes each, little-endian), the .shp, the .shx,
// and the rest is the .dbf.

#include "molib/data/shapefile/ShapefileReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::uint32_t Length(const std::uint8_t* data)
{
    return std::uint32_t(data[0]) | (std::uint32_t(data[1]) << 8) | (std::uint32_t(data[2]) << 16) |
           (std::uint32_t(data[3]) << 24);
}

void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// In memory where the system offers it: every input writes three files.
const std::string& Base()
{
    static const std::string base = [] {
        const fs::path root = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        const fs::path folder = root / ("geopane_shapefile_fuzz_" + std::to_string(::getpid()));
        fs::create_directories(folder);
        return (folder / "set").string();
    }();
    return base;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 8)
        return 0;
    std::size_t shp = Length(data);
    std::size_t shx = Length(data + 4);
    const std::size_t rest = size - 8;
    shp = std::min(shp, rest);
    shx = std::min(shx, rest - shp);
    const std::uint8_t* bytes = data + 8;
    WriteFile(Base() + ".shp", bytes, shp);
    WriteFile(Base() + ".shx", bytes + shp, shx);
    WriteFile(Base() + ".dbf", bytes + shp + shx, rest - shp - shx);

    const moLib::ShapefileReadResult result = moLib::ReadShapefileSet(moLib::ShapefilePaths::Beside(Base() + ".shp"));
    if (!result.table == result.error.empty())
        std::abort();  // exactly one of a table and an error
    if (result.table) {
        const moLib::FeatureTable& table = *result.table;
        double sum = 0.0;
        for (std::size_t i = 0; i < table.SlotCount(); ++i) {
            const moLib::ShapeView shape = table.Shapes().View(i);
            for (std::size_t p = 0; p < shape.PartCount(); ++p) {
                if (shape.partStarts[p] > shape.PartEnd(p) || shape.PartEnd(p) > shape.x.size())
                    std::abort();
            }
            for (std::size_t k = 0; k < shape.x.size(); ++k)
                sum += shape.x[k] + shape.y[k];
            for (int f = 0; f < table.GetFieldCount(); ++f)
                sum += static_cast<double>(table.GetValue(i, f).text.size());
        }
        volatile double keep = sum;
        (void)keep;
    }
    return 0;
}
