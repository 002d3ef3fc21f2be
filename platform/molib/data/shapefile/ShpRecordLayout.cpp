/*
 * Lays out shapefile records, index entries and the file header as bytes, and tracks the ranges
 * the header needs. A record's size is computed first, the output string grows by exactly that
 * much, and a cursor then fills the room without checking bounds, so the size calculation and the
 * writing order must change together. Record numbers and lengths are big-endian, while types,
 * counts and coordinates are little-endian. Ranges are gathered record by record, either directly
 * or per run, and runs can then be joined in file order.
 */
#include "molib/data/shapefile/ShpRecordLayout.h"

#include "molib/data/shapefile/ShapefileTypes.h"

#include <bit>

namespace moLib {

namespace {

constexpr std::int32_t kFileCode = 9994;
constexpr std::int32_t kVersion = 1000;

void PutBig32(unsigned char* out, std::uint32_t value)
{
    out[0] = static_cast<unsigned char>(value >> 24);
    out[1] = static_cast<unsigned char>(value >> 16);
    out[2] = static_cast<unsigned char>(value >> 8);
    out[3] = static_cast<unsigned char>(value);
}

void PutLittle32(unsigned char* out, std::uint32_t value)
{
    out[0] = static_cast<unsigned char>(value);
    out[1] = static_cast<unsigned char>(value >> 8);
    out[2] = static_cast<unsigned char>(value >> 16);
    out[3] = static_cast<unsigned char>(value >> 24);
}

// The low half goes first, so the eight bytes are little-endian whatever the byte order of the
// machine.
void PutDouble(unsigned char* out, double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    PutLittle32(out, static_cast<std::uint32_t>(bits));
    PutLittle32(out + 4, static_cast<std::uint32_t>(bits >> 32));
}

// Writes forward through a record whose room is already made.
struct Cursor {
    unsigned char* at;

    void Int(std::int32_t value)
    {
        PutLittle32(at, static_cast<std::uint32_t>(value));
        at += 4;
    }
    void Double(double value)
    {
        PutDouble(at, value);
        at += 8;
    }
    void Doubles(const double* values, int count)
    {
        for (int i = 0; i < count; ++i)
            Double(values[i]);
    }
    void Range(double low, double high, const double* values, int count)
    {
        Double(low);
        Double(high);
        Doubles(values, count);
    }
};

bool IsPathType(int type)
{
    return ShpBaseType(type) == 3 || ShpBaseType(type) == 5;
}

// Whether the record carries Z values, and M values, as SHPWriteObject decides it.
bool WritesZ(const SHPObject& object)
{
    return object.nSHPType != SHPT_NULL && ShpHasZ(object.nSHPType);
}
// Measures need the object's own flag as well as a type that can hold them, so two records of one
// type can differ in length.
bool WritesM(const SHPObject& object)
{
    return object.nSHPType != SHPT_NULL && object.bMeasureIsUsed && ShpHasM(object.nSHPType);
}

// Must equal what AppendShpRecord writes after the 8-byte record header. A polygon with 1 part and
// 5 vertices, without Z or M, takes 44 + 4 + 80 = 128 bytes; Z would add a 16-byte range and 40
// bytes of values.
std::size_t ContentBytes(const SHPObject& object)
{
    const auto vertices = static_cast<std::size_t>(object.nVertices);
    const std::size_t ranges = (WritesZ(object) ? 16 + 8 * vertices : 0) + (WritesM(object) ? 16 + 8 * vertices : 0);
    if (object.nSHPType == SHPT_NULL)
        return 4;
    // A point has neither box nor counts: 4 bytes of type and 16 of x and y.
    if (ShpBaseType(object.nSHPType) == 1)
        return 20 + (WritesZ(object) ? 8 : 0) + (WritesM(object) ? 8 : 0);
    // One count follows the 4-byte type and the 32-byte box here; the path types below have two,
    // hence 44 instead of 40.
    if (ShpBaseType(object.nSHPType) == 8)
        return 40 + 16 * vertices + ranges;
    return 44 + 4 * static_cast<std::size_t>(object.nParts) + 16 * vertices + ranges;
}

double Min(double current, double value)
{
    return current < value ? current : value;
}
double Max(double current, double value)
{
    return current > value ? current : value;
}

// The ranges of a record with vertices, as SHPComputeExtents leaves them in the object: z and m
// are zero where it has none.
ShpBounds RangeOf(const SHPObject& object)
{
    return {{object.dfXMin, object.dfYMin, object.dfZMin, object.dfMMin},
            {object.dfXMax, object.dfYMax, object.dfZMax, object.dfMMax}};
}

bool HasVertices(const SHPObject& object)
{
    return object.nSHPType != SHPT_NULL && object.nVertices > 0;
}

// Widening by a record's ranges is widening by each of its vertices in turn: the ranges are
// made by the same comparisons.
void Widen(ShpBounds& bounds, const ShpBounds& range)
{
    for (std::size_t k = 0; k < 4; ++k) {
        bounds.min[k] = Min(bounds.min[k], range.min[k]);
        bounds.max[k] = Max(bounds.max[k], range.max[k]);
    }
}

}  // namespace

std::size_t AppendShpRecord(std::string& out, std::int32_t number, const SHPObject& object)
{
    const std::size_t content = ContentBytes(object);
    const std::size_t start = out.size();
    // The string must reach its full size before the pointer is taken, since a later resize could
    // move the bytes.
    out.resize(start + 8 + content);
    auto* record = reinterpret_cast<unsigned char*>(out.data() + start);
    PutBig32(record, static_cast<std::uint32_t>(number));
    // The length counts 16-bit words and leaves out the 8 header bytes: 128 bytes of content are
    // stored as 64.
    PutBig32(record + 4, static_cast<std::uint32_t>(content / 2));
    Cursor cursor{record + 8};
    cursor.Int(object.nSHPType);
    if (object.nSHPType == SHPT_NULL)
        return 8 + content;
    const int type = object.nSHPType;
    const int vertices = object.nVertices;
    // Element 0 is read without looking at nVertices, so a point object must hold a vertex.
    if (ShpBaseType(type) == 1) {
        cursor.Double(object.padfX[0]);
        cursor.Double(object.padfY[0]);
        if (WritesZ(object))
            cursor.Double(object.padfZ[0]);
        if (WritesM(object))
            cursor.Double(object.padfM[0]);
        return 8 + content;
    }
    cursor.Double(object.dfXMin);
    cursor.Double(object.dfYMin);
    cursor.Double(object.dfXMax);
    cursor.Double(object.dfYMax);
    if (IsPathType(type)) {
        cursor.Int(object.nParts);
        cursor.Int(vertices);
        for (int part = 0; part < object.nParts; ++part)
            cursor.Int(object.panPartStart[part]);
    }
    else {
        cursor.Int(vertices);
    }
    for (int i = 0; i < vertices; ++i) {
        cursor.Double(object.padfX[i]);
        cursor.Double(object.padfY[i]);
    }
    // Z comes before M, each as its range followed by one value per vertex.
    if (WritesZ(object))
        cursor.Range(object.dfZMin, object.dfZMax, object.padfZ, vertices);
    if (WritesM(object))
        cursor.Range(object.dfMMin, object.dfMMax, object.padfM, vertices);
    return 8 + content;
}

void ShpBounds::AddRecord(const SHPObject& object)
{
    // Blankness looks at x and y only. After a first point at (0, 0) with z 5 the bounds still
    // count as blank, and a record without vertices then clears the z range too.
    if (!HasVertices(object)) {
        if (IsBlank())
            *this = {};
        return;
    }
    if (IsBlank())
        *this = RangeOf(object);
    else
        Widen(*this, RangeOf(object));
}

void ShpRunBounds::AddRecord(const SHPObject& object)
{
    // Two answers are kept because the run's start is unknown: fromBlank repeats the resets, while
    // widened takes in each record with vertices and never resets.
    fromBlank.AddRecord(object);
    if (!HasVertices(object))
        return;
    if (hasVertices)
        Widen(widened, RangeOf(object));
    else
        widened = RangeOf(object);
    hasVertices = true;
}

// Take a run of points (0, 0) and (5, 5). From blank bounds the second replaces the first and x
// ends as 5 to 5; from bounds with x and y both 2 to 3, the run widens x to 0 to 5.
ShpBounds ShpRunBounds::After(const ShpBounds& before) const
{
    // Bounds that are no longer blank only widen: with numbers a range that left zero never
    // returns to it, so the run's own resets cannot happen.
    if (before.IsBlank())
        return fromBlank;
    ShpBounds after = before;
    // A run without vertices leaves bounds that are not blank as they were; its widened range
    // holds only zeros and must not be merged.
    for (std::size_t k = 0; hasVertices && k < 4; ++k) {
        after.min[k] = Min(after.min[k], widened.min[k]);
        after.max[k] = Max(after.max[k], widened.max[k]);
    }
    return after;
}

std::array<unsigned char, kShpHeaderBytes> ShpHeader(int shpType, std::uint64_t fileBytes, const ShpBounds& bounds)
{
    // Bytes 4 to 23 stay zero from this initialisation, which includes the colour and flag words
    // of a .shx.
    std::array<unsigned char, kShpHeaderBytes> header{};
    PutBig32(header.data(), kFileCode);
    PutBig32(header.data() + 24, static_cast<std::uint32_t>(fileBytes / 2));
    PutLittle32(header.data() + 28, kVersion);
    PutLittle32(header.data() + 32, static_cast<std::uint32_t>(shpType));
    // The order is not that of ShpBounds: x and y minima, x and y maxima, then z and m each as a
    // low and high pair.
    const double values[8] = {bounds.min[0], bounds.min[1], bounds.max[0], bounds.max[1],
                              bounds.min[2], bounds.max[2], bounds.min[3], bounds.max[3]};
    for (int i = 0; i < 8; ++i)
        PutDouble(header.data() + 36 + 8 * i, values[i]);
    return header;
}

// Takes the whole length that AppendShpRecord returns and subtracts the record header itself. A
// 136-byte record at offset 100 gives the words 50 and 64.
void PutShxEntry(unsigned char* out, std::uint64_t offset, std::size_t recordBytes)
{
    PutBig32(out, static_cast<std::uint32_t>(offset / 2));
    PutBig32(out + 4, static_cast<std::uint32_t>((recordBytes - 8) / 2));
}

}  // namespace moLib
