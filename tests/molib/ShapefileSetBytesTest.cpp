// The bytes of written shapefile sets: every shape type a layer writes, against sets written before
// (tests/data/shapefiles/written), and many records across the writer's blocks, against shapelib's
// own writes of the same shapes.

#include "ShapefileTestSupport.h"

#include "molib/data/shapefile/ShapefileReader.h"
#include "molib/data/shapefile/ShapefileWriter.h"
#include "molib/data/table/FeatureTable.h"

#include <gtest/gtest.h>
#include <shapefil.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace moLib;

namespace {

// Builds feature tables in memory, writes them with WriteShapefileSet into a temporary folder and
// compares the files byte for byte, either with stored sets or with what shapelib writes for the
// same shapes. NewTable fixes the kind, the Z and M flags and the two columns, Add appends rows to
// them, and FinishLoad is called before a table is written. Bytes gives an empty array for a file
// it can't open, so the tests check one side for content first; two unreadable files would
// otherwise compare equal.
QByteArray Bytes(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::unique_ptr<FeatureTable> NewTable(short kind, bool hasZ = false, bool hasM = false)
{
    // The order matters: Add fills column 0 with the number and column 1 with the name by
    // position.
    std::vector<AttributeColumn> columns;
    columns.emplace_back(FieldDef{"ID", moLong}, 9, 0);
    columns.emplace_back(FieldDef{"NAME", moString}, 20, 0);
    return std::make_unique<FeatureTable>(kind, hasZ, hasM, std::move(columns));
}

// A feature of one part per ring or line: parts[p] holds x0, y0, x1, y1, ...; no parts is a null shape.
void Add(FeatureTable& table, const std::vector<std::vector<double>>& parts, std::vector<double> z = {},
         std::vector<double> m = {})
{
    ShapeBuffer shape;
    // Without parts the record takes the null kind instead of the table's, which is how null
    // shapes get into a table of points, lines or polygons.
    shape.kind = parts.empty() ? static_cast<short>(moShapeTypeNull) : table.Kind();
    for (const std::vector<double>& part : parts) {
        // A part start counts points, not doubles, and is taken before the part's own points go
        // in. Parts of three and two points give starts 0 and 3.
        shape.partStarts.push_back(static_cast<std::uint32_t>(shape.x.size()));
        for (std::size_t i = 0; i + 1 < part.size(); i += 2) {
            shape.x.push_back(part[i]);
            shape.y.push_back(part[i + 1]);
        }
    }
    // Read before the shape is appended, so the first record gets 0. Odd numbers get the Chinese
    // name, which puts non-ASCII text into the .dbf; even ones get an empty value.
    const long id = static_cast<long>(table.Shapes().Size());
    // z and m run flat over all parts, one value per point, and stay empty for null shapes and for
    // tables without them.
    table.LoadShapes().AppendRead(shape.View(), z, m);
    table.LoadColumn(0).Append(AttributeValue(id));
    table.LoadColumn(1).Append(id % 2 ? AttributeValue(CString("海淀区")) : AttributeValue());
}

// The name is both the stem of the written files and the stem of the stored set they are compared
// with, so renaming a case means renaming its stored files.
struct WrittenCase {
    const char* name;
    std::function<std::unique_ptr<FeatureTable>()> make;
};

const WrittenCase kWrittenCases[] = {
    {"points",
     [] {
         // A null shape first and a point at the origin: the file's bounds start from the first
         // point away from the origin.
         auto table = NewTable(moShapeTypePoint);
         Add(*table, {});
         Add(*table, {{0.0, 0.0}});
         Add(*table, {{116.3125, 39.90625}});
         Add(*table, {});
         Add(*table, {{121.4375, 31.21875}});
         return table;
     }},
    {"lines",
     [] {
         auto table = NewTable(moShapeTypeLine);
         Add(*table, {{116.0, 39.0, 116.5, 39.25, 117.0, 39.0}, {118.0, 40.0, 118.25, 40.5}});
         Add(*table, {});
         Add(*table, {{-70.5, -33.25, -70.0, -33.5}});
         return table;
     }},
    {"polygons",
     [] {
         // Rings left open and turned the wrong way round: the file closes and turns them.
         auto table = NewTable(moShapeTypePolygon);
         // The first ring is open and runs anticlockwise (signed area +100), while a shapefile
         // wants outer rings closed and clockwise. The second and third are closed but clockwise
         // inside it, where holes must run anticlockwise. The fourth is a separate outer ring,
         // again open and anticlockwise.
         Add(*table, {{0.0, 0.0, 10.0, 0.0, 10.0, 10.0, 0.0, 10.0},
                      {2.0, 2.0, 2.0, 4.0, 4.0, 4.0, 4.0, 2.0, 2.0, 2.0},
                      {6.0, 6.0, 6.0, 8.0, 8.0, 8.0, 6.0, 6.0},
                      {20.0, 20.0, 24.0, 20.0, 22.0, 23.0}});
         Add(*table, {});
         // Already closed and clockwise, so this ring needs neither change.
         Add(*table, {{30.0, 30.0, 30.0, 31.0, 31.0, 31.0, 31.0, 30.0, 30.0, 30.0}});
         return table;
     }},
    {"empty", [] { return NewTable(moShapeTypePoint); }},
    {"pointsz",
     [] {
         auto table = NewTable(moShapeTypePoint, true, true);
         Add(*table, {{116.0, 39.0}}, {12.5}, {3.0});
         Add(*table, {});
         Add(*table, {{117.0, 38.0}}, {-4.25}, {1.0});
         return table;
     }},
    {"linesm",
     [] {
         auto table = NewTable(moShapeTypeLine, false, true);
         // Four measures for two parts of two points: 0 and 1.5 belong to the first line, 2.5 and
         // 4 to the second.
         Add(*table, {{1.0, 2.0, 3.0, 4.0}, {5.0, 6.0, 7.0, 8.0}}, {}, {0.0, 1.5, 2.5, 4.0});
         Add(*table, {});
         return table;
     }},
    {"polygonsz",
     [] {
         auto table = NewTable(moShapeTypePolygon, true, false);
         // The ring is given closed, so its fifth height repeats the first.
         Add(*table, {{0.0, 0.0, 0.0, 5.0, 5.0, 5.0, 5.0, 0.0, 0.0, 0.0}}, {1.0, 2.0, 3.0, 4.0, 1.0});
         return table;
     }},
    {"multipointsm",
     [] {
         auto table = NewTable(kShapeTypeMultipoint, false, true);
         Add(*table, {{1.0, 1.0, 2.0, 3.0, -1.0, 0.5}}, {}, {7.0, 8.0, 9.0});
         Add(*table, {});
         Add(*table, {{4.0, 4.0}}, {}, {0.25});
         return table;
     }},
};

TEST(ShapefileSetBytes, EachShapeTypeIsWrittenAsBefore)
{
    const std::string fixtures = TestDataDir() + "/written/";
    for (const WrittenCase& written : kWrittenCases) {
        SCOPED_TRACE(written.name);
        QTemporaryDir dir;
        const std::unique_ptr<FeatureTable> table = written.make();
        table->FinishLoad();
        const std::string stem = dir.path().toStdString() + "/" + written.name;
        // An empty string means success; otherwise the text says what went wrong and is shown in
        // the failure.
        ASSERT_EQ(WriteShapefileSet(*table, ShapefilePaths::Beside(stem + ".shp")), "");
        for (const char* ext : {".shp", ".shx", ".dbf", ".cpg", ".prj"}) {
            SCOPED_TRACE(ext);
            const QByteArray expected = Bytes(fixtures + written.name + ext);
            // A missing stored file, or an unset test data folder, stops the test here instead of
            // passing as a match.
            ASSERT_FALSE(expected.isEmpty());
            EXPECT_TRUE(Bytes(stem + ext) == expected);
        }
    }
}

// shapelib's own .shp and .shx of the shapes in a .shp: each read and written again in turn.
void RewriteWithShapelib(const std::string& from, const std::string& to)
{
    SHPHandle source = SHPOpen(from.c_str(), "rb");
    ASSERT_NE(source, nullptr);
    int records = 0;
    int type = 0;
    SHPGetInfo(source, &records, &type, nullptr, nullptr);
    SHPHandle target = SHPCreate(to.c_str(), type);
    // A failed ASSERT leaves only this function; the calling test carries on with its comparisons.
    ASSERT_NE(target, nullptr);
    for (int r = 0; r < records; ++r) {
        SHPObject* shape = SHPReadObject(source, r);
        ASSERT_NE(shape, nullptr);
        // Record number -1 makes shapelib append and return the new number, so getting r back
        // shows that no record was skipped or moved.
        EXPECT_EQ(SHPWriteObject(target, -1, shape), r);
        SHPDestroyObject(shape);
    }
    // shapelib brings the headers up to date on closing, so the target must be closed before its
    // bytes are compared.
    SHPClose(target);
    SHPClose(source);
}

TEST(ShapefileSetBytes, ManyRecordsAcrossBlocksAreWrittenAsShapelibWritesThem)
{
    // Enough points and polygons for more blocks than there are encoders, null shapes among them,
    // polygons of different sizes; every record in its place.
    const auto points = [] {
        auto table = NewTable(moShapeTypePoint);
        for (int i = 0; i < 200000; ++i)
            Add(*table, i % 97 == 5 ? std::vector<std::vector<double>>{}
                                    : std::vector<std::vector<double>>{{100.0 + i * 1e-3, 30.0 - i * 1e-4}});
        return table;
    };
    const auto polygons = [] {
        auto table = NewTable(moShapeTypePolygon);
        for (int i = 0; i < 40000; ++i) {
            const double x = i * 0.01;
            // Between 3 and 11 corners, so record lengths vary from one record to the next: i = 10
            // gives 4. The loop stops before returning to the first corner, which leaves the ring
            // open.
            const int corners = 3 + i % 9;
            std::vector<double> ring;
            for (int c = 0; c < corners; ++c)
                ring.insert(ring.end(), {x + std::cos(c * 6.283 / corners), 20.0 + std::sin(c * 6.283 / corners)});
            // Records 7, 57, 107 and so on are null; their ring is computed but not used.
            Add(*table, i % 50 == 7 ? std::vector<std::vector<double>>{} : std::vector<std::vector<double>>{ring});
        }
        return table;
    };
    // Each lambda has its own type; wrapping both in std::function gives the list one element
    // type.
    for (const auto& make : {std::function(points), std::function(polygons)}) {
        QTemporaryDir dir;
        const std::unique_ptr<FeatureTable> table = make();
        table->FinishLoad();
        const std::string stem = dir.path().toStdString() + "/many";
        ASSERT_EQ(WriteShapefileSet(*table, ShapefilePaths::Beside(stem + ".shp")), "");
        // shapelib takes its shapes from the file just written, so this comparison proves the
        // layout but not the values. The reads further down compare those with the table.
        RewriteWithShapelib(stem + ".shp", stem + "-shapelib");
        for (const char* ext : {".shp", ".shx"}) {
            SCOPED_TRACE(ext);
            const QByteArray written = Bytes(stem + ext);
            ASSERT_FALSE(written.isEmpty());
            EXPECT_TRUE(written == Bytes(stem + "-shapelib" + ext));
        }
        // The shapes are the table's, in order.
        SHPHandle shp = SHPOpen((stem + ".shp").c_str(), "rb");
        ASSERT_NE(shp, nullptr);
        const auto last = static_cast<std::uint32_t>(table->SlotCount() - 1);
        // The first, middle and last records, plus 5, which is null among the points, and 7, which
        // is null among the polygons.
        for (const std::uint32_t feature : {0u, 5u, 7u, last / 2, last}) {
            SHPObject* shape = SHPReadObject(shp, static_cast<int>(feature));
            ASSERT_NE(shape, nullptr);
            const ShapeView view = table->Shapes().View(feature);
            EXPECT_EQ(shape->nVertices == 0, view.IsNull()) << feature;
            if (!view.IsNull()) {
                // The first vertex can be compared even for polygons: a closed ring starts and
                // ends at the same point, so turning it round keeps its start. The values must
                // match exactly, without rounding.
                EXPECT_EQ(shape->padfX[0], view.x[0]) << feature;
                EXPECT_EQ(shape->padfY[0], view.y[0]) << feature;
            }
            SHPDestroyObject(shape);
        }
        SHPClose(shp);
    }
}

}  // namespace
