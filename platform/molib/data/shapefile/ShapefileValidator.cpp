/*
 * Maps the .shp, .shx and .dbf of a set and checks them from the outside in: the two main headers,
 * the shape type and index length, the records the index names, then the DBF. ValidateShapefileSet
 * drives the steps and stops at the first problem, which it returns as text led by the file's
 * name. The helpers return an empty text when they find nothing, and they rely on sizes that
 * earlier steps have proved, so the order matters. CheckShapes, CheckContent and CheckDbf fill one
 * shared layout as they go, so its totals count only when the error is empty.
 */
#include "molib/data/shapefile/ShapefileValidator.h"

#include "molib/data/shapefile/MappedFile.h"
#include "molib/data/shapefile/ShapefileTypes.h"

#include <cstdint>
#include <cstring>
#include <span>

namespace moLib {

namespace {

using Bytes = std::span<const std::uint8_t>;

// Neither this reader nor the two below test the range: the caller must have shown that the bytes
// lie in the span. Each byte is widened before its shift, so a high byte of 0x80 or more does not
// overflow a signed int. The bytes 00 00 27 0A give 9994.
std::uint32_t BigEndian32(Bytes b, std::size_t at)
{
    return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) | (std::uint32_t(b[at + 2]) << 8) |
           std::uint32_t(b[at + 3]);
}

std::uint32_t Little32(Bytes b, std::size_t at)
{
    return std::uint32_t(b[at]) | (std::uint32_t(b[at + 1]) << 8) | (std::uint32_t(b[at + 2]) << 16) |
           (std::uint32_t(b[at + 3]) << 24);
}

std::uint16_t Little16(Bytes b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::string FileName(const std::string& path)
{
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Checks the header common to .shp and .shx; returns the problem or an empty text.
std::string CheckMainHeader(Bytes file)
{
    if (file.size() < 100)
        return "shorter than its 100-byte header";
    if (BigEndian32(file, 0) != 9994)
        return "not a shapefile (wrong file code)";
    if (Little32(file, 28) != 1000)
        return "unknown version " + std::to_string(Little32(file, 28));
    // The header counts 16-bit words, so 50 means 100 bytes, a file with no records. Widening
    // before doubling keeps large counts from wrapping in 32 bits.
    const std::uint64_t declared = std::uint64_t(BigEndian32(file, 24)) * 2;
    if (declared > file.size())
        return "truncated: the header gives " + std::to_string(declared) + " bytes, the file has " +
               std::to_string(file.size());
    if (declared < file.size())
        return "the header gives " + std::to_string(declared) + " bytes, the file has " + std::to_string(file.size());
    return {};
}

// Checks one record's content (after its 8-byte header): the sizes it claims must fit.
std::string CheckContent(Bytes content, int fileType, ShapefileLayout& layout)
{
    if (content.size() < 4)
        return "content shorter than its shape type";
    const int type = static_cast<int>(Little32(content, 0));
    // A null shape may stand in a file of any type; it adds no points, and bytes after its type
    // are not looked at.
    if (type == 0)
        return {};
    if (type != fileType)
        return "shape type " + std::to_string(type) + " in a file of type " + std::to_string(fileType);
    const int base = ShpBaseType(type);
    if (base == 1) {
        // 4 bytes of type and 16 of x and y, plus 8 for z. A missing M value is accepted, so a
        // type 21 point needs only 20 bytes.
        const std::size_t need = 20 + (ShpHasZ(type) ? 8 : 0);
        layout.points += 1;
        return content.size() >= need ? std::string() : "point content too short";
    }
    // Type (4), bounding box (32) and point count (4) make 40; lines and polygons also carry a
    // part count, which makes 44 and moves the point count from byte 36 to byte 40.
    const std::size_t headerSize = base == 8 ? 40 : 44;
    if (content.size() < headerSize)
        return "content shorter than its bounding box and counts";
    const std::uint64_t parts = base == 8 ? 0 : Little32(content, 36);
    const std::uint64_t points = Little32(content, base == 8 ? 36 : 40);
    // A polygon of 1 part and 5 points needs 44 + 4 + 80 = 128 bytes, with Z another 16 + 40, so
    // 184. The sum is 64-bit, so no pair of 32-bit counts can wrap it into a small number that
    // passes.
    std::uint64_t need = headerSize + parts * 4 + points * 16;
    if (ShpHasZ(type))
        need += 16 + points * 8;  // the M range and values are optional
    if (parts > content.size() || points > content.size() || need > content.size())
        return "counts of " + std::to_string(parts) + " parts and " + std::to_string(points) +
               " points exceed the record";
    layout.points += points;
    layout.parts += parts;
    if (base != 8) {
        if ((points == 0) != (parts == 0))
            return "parts without points or points without parts";
        // The first part must start at point 0 and later starts must not go back or reach the
        // point count. With 10 points, starts 0, 4, 4 pass (an empty part is allowed), while 0, 4,
        // 10 fails.
        std::uint64_t previous = 0;
        for (std::uint64_t p = 0; p < parts; ++p) {
            const std::uint64_t start = Little32(content, 44 + p * 4);
            if ((p == 0 && start != 0) || start < previous || start >= points)
                return "part " + std::to_string(p) + " starts outside its points";
            previous = start;
        }
    }
    return {};
}

// Walks the index, not the .shp, so records are found in index order. The caller must have checked
// that shx holds 100 + 8 * layout.records bytes.
std::string CheckShapes(Bytes shp, Bytes shx, int fileType, ShapefileLayout& layout)
{
    for (std::size_t i = 0; i < layout.records; ++i) {
        const std::uint64_t offset = std::uint64_t(BigEndian32(shx, 100 + i * 8)) * 2;
        const std::uint64_t length = std::uint64_t(BigEndian32(shx, 104 + i * 8)) * 2;
        const std::string record = "record " + std::to_string(i + 1) + ": ";
        if (offset < 100 || offset + 8 + length > shp.size())
            return record + "the index points outside the .shp";
        // Must follow the range test above, which puts the record's 8-byte header and its content
        // inside the file.
        if (std::uint64_t(BigEndian32(shp, offset + 4)) * 2 != length)
            return record + "lengths in the .shp and the .shx disagree";
        const std::string problem = CheckContent(shp.subspan(offset + 8, length), fileType, layout);
        if (!problem.empty())
            return record + problem;
    }
    return {};
}

// Fills the field list and record layout once the counts fit the file. The record count must equal
// that of the index, since records are paired by position.
std::string CheckDbf(Bytes dbf, std::size_t records, ShapefileLayout& layout)
{
    if (dbf.size() < 33)
        return "shorter than its header";
    const std::size_t count = Little32(dbf, 4);
    const std::size_t headerLength = Little16(dbf, 8);
    const std::size_t recordLength = Little16(dbf, 10);
    if (headerLength < 33 || headerLength > dbf.size())
        return "header length " + std::to_string(headerLength) + " does not fit the file";
    if (recordLength < 1)
        return "record length 0";
    if (count != records)
        return "holds " + std::to_string(count) + " records, the .shp holds " + std::to_string(records);
    // With a header of 65 bytes and 3 records of 11, end is 98: a file of 98 bytes passes, and so
    // does one of 99 whose last byte is 0x1A.
    const std::uint64_t end = std::uint64_t(headerLength) + std::uint64_t(count) * recordLength;
    if (end > dbf.size())
        return "truncated: " + std::to_string(count) + " records of " + std::to_string(recordLength) +
               " bytes do not fit";
    // One end-of-file byte may follow the records; anything more means the counts are wrong.
    if (dbf.size() > end + 1 || (dbf.size() == end + 1 && dbf[end] != 0x1A))
        return std::to_string(dbf.size() - end) + " bytes follow the last record";
    layout.languageDriver = dbf[29];
    layout.recordLength = static_cast<int>(recordLength);
    // Byte 0 of a record is its deletion flag, so the first field starts at 1.
    int offset = 1;
    // Descriptors are 32 bytes each and end at 0x0D or at the header's end. headerLength was held
    // to the file's size above, which keeps these reads inside it.
    for (std::size_t at = 32; at + 32 <= headerLength && dbf[at] != 0x0D; at += 32) {
        DbfFieldLayout field;
        const char* name = reinterpret_cast<const char*>(&dbf[at]);
        // A name that fills all 11 bytes has no terminating zero, hence the bounded length.
        field.rawName.assign(name, strnlen(name, 11));
        field.type = static_cast<char>(dbf[at + 11]);
        field.width = dbf[at + 16];
        field.decimals = dbf[at + 17];
        // A width byte of 44 with a decimals byte of 1 gives 44 + 256 = 300 characters.
        if (field.type == 'C')  // character fields may use the decimals byte as a high width byte
            field.width += field.decimals * 256, field.decimals = 0;
        if (field.width < 1)
            return "field " + std::to_string(layout.fields.size() + 1) + " has width 0";
        field.offset = offset;
        offset += field.width;
        layout.fields.push_back(std::move(field));
    }
    // offset now includes the deletion flag: fields of 10 and 5 must come with records of 16
    // bytes.
    if (static_cast<std::size_t>(offset) != recordLength)
        return "field widths add up to " + std::to_string(offset) + " bytes, records have " +
               std::to_string(recordLength);
    return {};
}

}  // namespace

bool IsReadableShapeType(int shapeType) noexcept
{
    switch (shapeType) {
    case 0:
    case 1:
    case 3:
    case 5:
    case 8:
    case 11:
    case 13:
    case 15:
    case 18:
    case 21:
    case 23:
    case 25:
    case 28: return true;
    default: return false;
    }
}

ShapefileCheck ValidateShapefileSet(const ShapefilePaths& paths)
{
    ShapefileCheck check;
    // Sets the error in check and returns a copy of it, so each test below can leave in one
    // statement.
    auto fail = [&](const std::string& path, const std::string& problem) {
        check.error = FileName(path) + ": " + problem;
        return check;
    };
    if (!paths.shxExists)
        return fail(paths.shx, "missing");
    if (!paths.dbfExists)
        return fail(paths.dbf, "missing");
    MappedFile shp;
    MappedFile shx;
    MappedFile dbf;
    if (!shp.Open(paths.shp))
        return fail(paths.shp, "cannot be read");
    if (!shx.Open(paths.shx))
        return fail(paths.shx, "cannot be read");
    if (!dbf.Open(paths.dbf))
        return fail(paths.dbf, "cannot be read");
    if (std::string problem = CheckMainHeader(shp.Bytes()); !problem.empty())
        return fail(paths.shp, problem);
    if (std::string problem = CheckMainHeader(shx.Bytes()); !problem.empty())
        return fail(paths.shx, problem);
    const int type = static_cast<int>(Little32(shp.Bytes(), 32));
    // Must come before the contents are checked: ShpBaseType looks only at the last digit, so 31
    // would otherwise pass for a point.
    if (!IsReadableShapeType(type))
        return fail(paths.shp, "unsupported shape type " + std::to_string(type));
    if (static_cast<int>(Little32(shx.Bytes(), 32)) != type)
        return fail(paths.shx, "shape type differs from the .shp");
    // The header check has shown at least 100 bytes, so the unsigned subtraction cannot wrap.
    if ((shx.Bytes().size() - 100) % 8 != 0)
        return fail(paths.shx, "length is not a whole number of index entries");
    check.layout.shapeType = type;
    check.layout.records = (shx.Bytes().size() - 100) / 8;
    if (check.layout.records > INT32_MAX / 2)
        return fail(paths.shx, "too many records");
    if (std::string problem = CheckShapes(shp.Bytes(), shx.Bytes(), type, check.layout); !problem.empty())
        return fail(paths.shp, problem);
    if (std::string problem = CheckDbf(dbf.Bytes(), check.layout.records, check.layout); !problem.empty())
        return fail(paths.dbf, problem);
    return check;
}

}  // namespace moLib
