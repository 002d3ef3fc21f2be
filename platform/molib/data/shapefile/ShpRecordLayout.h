#pragma once
// The bytes of .shp records and of the .shp/.shx header, laid out as shapelib writes them.

#include <shapefil.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace moLib {

inline constexpr std::size_t kShpHeaderBytes = 100;

// Appends the record of object as record number (from 1): its number and content length (in
// 16-bit words, big-endian), then the content SHPWriteObject writes for it. Returns its length in
// bytes, header included.
std::size_t AppendShpRecord(std::string& out, std::int32_t number, const SHPObject& object);

// The file-wide x, y, z and m ranges of a header, grown as shapelib grows them record by record:
// while the x and y ranges are all zero, a record's own range takes their place (zero for one
// without vertices, so a first point at the origin is forgotten); after that records widen them.
// Z and M are zero for vertices that have none. Coordinates are numbers (no NaN).
struct ShpBounds {
    std::array<double, 4> min{};
    std::array<double, 4> max{};

    [[nodiscard]] bool IsBlank() const noexcept { return min[0] == 0 && max[0] == 0 && min[1] == 0 && max[1] == 0; }
    // object's extents are computed (SHPComputeExtents).
    void AddRecord(const SHPObject& object);
};

// What a run of records does to the bounds, so that runs encoded apart can be joined in order.
struct ShpRunBounds {
    ShpBounds fromBlank;  // the bounds after the run when they were blank before it
    ShpBounds widened;  // the range of the run's vertices
    bool hasVertices = false;

    void Clear() { *this = {}; }
    void AddRecord(const SHPObject& object);
    // Bounds that were `before` the run, after it. The run holds at least one record.
    [[nodiscard]] ShpBounds After(const ShpBounds& before) const;
};

// The 100 bytes at the start of a .shp or .shx whose whole length is fileBytes.
[[nodiscard]] std::array<unsigned char, kShpHeaderBytes> ShpHeader(int shpType, std::uint64_t fileBytes,
                                                                   const ShpBounds& bounds);

// One .shx entry: the record's offset and content length in 16-bit words, big-endian.
void PutShxEntry(unsigned char* out, std::uint64_t offset, std::size_t recordBytes);

}  // namespace moLib
