/*
 * Turns a shapefile set into a FeatureTable: the validator supplies the layout, the columns are
 * built from its fields, and then one pass reads the shapes and another the attributes. Both
 * passes append one entry per record, null ones included, so that a row number means the same
 * record in the shape column and in the attribute columns. Field number f likewise addresses both
 * the layout and the table.
 */
#include "molib/data/shapefile/ShapefileReader.h"

#include "molib/data/shapefile/ShapefileHooks.h"
#include "molib/data/shapefile/ShapefileTypes.h"
#include "molib/data/shapefile/ShapefileValidator.h"
#include "molib/data/shapefile/TextCodec.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>

namespace moLib {

namespace {

// unique_ptr calls a deleter for non-null handles only, so a failed open needs no test here.
struct ShpCloser {
    void operator()(SHPInfo* handle) const { SHPClose(handle); }
};
struct DbfCloser {
    void operator()(DBFInfo* handle) const { DBFClose(handle); }
};

std::string ReadSmallFile(const std::string& path)
{
    // Reads at most 4096 bytes. A file that cannot be opened leaves gcount at 0 and so gives an
    // empty text.
    std::ifstream in(path, std::ios::binary);
    std::string text(4096, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\0'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0'))
        text.remove_suffix(1);
    return text;
}

// Cuts at the first NUL, then drops trailing spaces; leading spaces belong to the text and stay. A
// raw "ab", NUL, "cd" gives "ab".
std::string_view TrimmedRight(std::string_view text)
{
    const auto nul = text.find('\0');
    if (nul != std::string_view::npos)
        text = text.substr(0, nul);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// Blank, unreadable or out-of-range text gives NaN. Characters after a valid number are ignored,
// so "12abc" gives 12.
double ParseDouble(std::string_view text)
{
    text = Trimmed(text);
    // from_chars accepts a minus sign but no plus sign, so "+5" would fail without this.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc())
        return std::numeric_limits<double>::quiet_NaN();
    return value;
}

// Goes through double, so that "12.0" or "1e3" in an integer field is still understood and a
// fraction is rounded: "2.5" gives 3. The range test comes before the cast and also turns
// INT32_MIN itself into the null value.
std::int32_t ParseLong(std::string_view text)
{
    const double value = ParseDouble(text);
    if (!std::isfinite(value) || value <= INT32_MIN || value > INT32_MAX)
        return AttributeColumn::kLongNull;
    return static_cast<std::int32_t>(std::llround(value));
}

// The first character after the padding decides. Blank text, "?" and anything else unknown give
// -1, which is neither true nor false.
std::int8_t ParseLogical(std::string_view text)
{
    text = Trimmed(text);
    if (text.empty())
        return -1;
    switch (text.front()) {
    case 'T':
    case 't':
    case 'Y':
    case 'y': return 1;
    case 'F':
    case 'f':
    case 'N':
    case 'n': return 0;
    default: return -1;
    }
}

// DBF types as layer field types: integers of up to 9 digits are longs, other numbers doubles.
FieldDef DefOf(const DbfFieldLayout& field, const FileTextDecoder& decoder)
{
    FieldDef def;
    def.name = CString(decoder.ToUtf8(TrimmedRight(field.rawName)));
    // The definition holds its width as a short, so wider fields are capped instead of wrapping to
    // a negative number.
    const auto width = static_cast<short>(std::min(field.width, 32767));
    switch (field.type) {
    case 'N':
    case 'F':
        // Nine digits reach at most 999999999, which fits 32 bits; ten digits could be 9999999999,
        // which does not.
        def.type = field.decimals == 0 && field.width < 10 ? moLong : moDouble;
        def.precision = width;
        def.length = width;
        def.scale = static_cast<short>(field.decimals);
        break;
    case 'D':
        def.type = moDate;
        def.length = width;
        break;
    case 'L':
        def.type = moBoolean;
        def.length = width;
        break;
    default:
        def.type = moString;
        def.length = width;
        break;
    }
    return def;
}

// No coordinate on Earth reaches this in any unit a map uses (degrees, metres, feet); a shape
// with a vertex beyond it, or one that is no number, would only stretch the layer's extent.
constexpr double kLargestCoordinate = 1e9;

bool IsUsableCoordinate(double value)
{
    return std::isfinite(value) && std::abs(value) <= kLargestCoordinate;
}

// One bad vertex rules out the whole shape. Only x and y are tested, not z or m.
bool HasUsableVertices(const SHPObject& object)
{
    for (int i = 0; i < object.nVertices; ++i) {
        if (!IsUsableCoordinate(object.padfX[i]) || !IsUsableCoordinate(object.padfY[i]))
            return false;
    }
    return true;
}

// Returns the number (from 1) of a record shapelib could not read, 0 when all were read. A shape
// with an unusable vertex is read as a null shape (its record keeps its attributes) and counted
// in skipped.
std::size_t ReadShapes(SHPInfo* shp, std::size_t records, FeatureTable& table, std::size_t& skipped)
{
    // In fast mode shapelib reuses one object and its buffers, so the pointers taken from a record
    // hold only until the next SHPReadObject.
    SHPSetFastModeReadObject(shp, TRUE);
    ShapeColumn& shapes = table.LoadShapes();
    const short kind = shapes.Kind();
    std::vector<std::uint32_t> starts;
    for (std::size_t i = 0; i < records; ++i) {
        std::unique_ptr<SHPObject, void (*)(SHPObject*)> object(SHPReadObject(shp, static_cast<int>(i)),
                                                                SHPDestroyObject);  // no-op in fast mode
        if (!object)
            return i + 1;
        // The empty append keeps the row: left out, all later shapes would shift against their
        // attributes.
        if (object->nSHPType == SHPT_NULL || object->nVertices == 0) {
            shapes.AppendRead({}, {}, {});
            continue;
        }
        if (!HasUsableVertices(*object)) {
            shapes.AppendRead({}, {}, {});
            ++skipped;
            continue;
        }
        const auto points = static_cast<std::size_t>(object->nVertices);
        starts.clear();
        // Shapes without a part table, such as points, are passed on as a single part that starts
        // at vertex 0.
        if (object->nParts == 0)
            starts.push_back(0);
        for (int p = 0; p < object->nParts; ++p)
            starts.push_back(static_cast<std::uint32_t>(object->panPartStart[p]));
        const ShapeView view{kind, starts, {object->padfX, points}, {object->padfY, points}};
        std::span<const double> z =
            object->padfZ ? std::span<const double>(object->padfZ, points) : std::span<const double>();
        std::span<const double> m =
            object->padfM ? std::span<const double>(object->padfM, points) : std::span<const double>();
        shapes.AppendRead(view, z, m);
    }
    return 0;
}

// A record that cannot be read as a tuple does not stop the load: its raw texts are empty, which
// the parsers turn into the null long, NaN, -1 or an empty text.
void ReadAttributes(DBFInfo* dbf, const ShapefileLayout& layout, const FileTextDecoder& decoder, FeatureTable& table)
{
    for (std::size_t i = 0; i < layout.records; ++i) {
        const char* tuple = DBFReadTuple(dbf, static_cast<int>(i));
        for (std::size_t f = 0; f < layout.fields.size(); ++f) {
            const DbfFieldLayout& field = layout.fields[f];
            AttributeColumn& column = table.LoadColumn(static_cast<int>(f));
            const std::string_view raw =
                tuple ? std::string_view(tuple + field.offset, static_cast<std::size_t>(field.width))
                      : std::string_view();
            // Dates have no case of their own and are stored as text, like strings.
            switch (column.Def().type) {
            case moLong: column.AppendLong(ParseLong(raw)); break;
            case moDouble: column.AppendDouble(ParseDouble(raw)); break;
            case moBoolean: column.AppendBool(ParseLogical(raw)); break;
            default: column.AppendText(decoder.ToUtf8(TrimmedRight(raw))); break;
            }
        }
    }
}

}  // namespace

ShapefileReadResult ReadShapefileSet(const ShapefilePaths& paths)
{
    ShapefileReadResult result;
    const ShapefileCheck check = ValidateShapefileSet(paths);
    if (!check.error.empty()) {
        result.error = check.error;
        return result;
    }
    const ShapefileLayout& layout = check.layout;
    const FileTextDecoder decoder(paths.cpgExists ? ReadSmallFile(paths.cpg) : std::string(), layout.languageDriver);

    std::vector<AttributeColumn> columns;
    for (const DbfFieldLayout& field : layout.fields)
        columns.emplace_back(DefOf(field, decoder), field.width, field.decimals);

    // Declared before the two handles, so it is destroyed after them and is still current while
    // they close their files.
    ShapefileHooks hooks({paths.shp, paths.shx, paths.dbf, paths.cpg});
    std::unique_ptr<SHPInfo, ShpCloser> shp(SHPOpenLL(paths.shp.c_str(), "rb", hooks.Hooks()));
    std::unique_ptr<DBFInfo, DbfCloser> dbf(DBFOpenLL(paths.dbf.c_str(), "rb", hooks.Hooks()));
    if (!shp || !dbf) {
        result.error = (shp ? paths.dbf : paths.shp) + "：无法打开";
        return result;
    }
    const int type = layout.shapeType;
    auto table = std::make_unique<FeatureTable>(LayerKindOfShp(type), ShpHasZ(type), ShpHasM(type), std::move(columns));
    // A file of type 0 (null shapes only) gives a table of kind null: features without shapes.
    table->LoadShapes().Reserve(layout.records, layout.points, layout.parts);
    for (int f = 0; f < table->GetFieldCount(); ++f)
        table->LoadColumn(f).Reserve(layout.records, layout.records * 8);
    if (const std::size_t bad = ReadShapes(shp.get(), layout.records, *table, result.skippedShapes); bad != 0) {
        result.error = paths.shp + "：第 " + std::to_string(bad) + " 条记录无法读取";
        return result;
    }
    ReadAttributes(dbf.get(), layout, decoder, *table);
    // The table is handed over only after both passes, so the early returns above leave
    // result.table null, though skippedShapes may already have counted some records.
    table->FinishLoad();
    result.table = std::move(table);
    return result;
}

}  // namespace moLib
