// Shapefile-backed layers: creating, filling and reading sets, round trips through shapelib and
// GDAL, editing through recordsets and search results, the .shx colour word.

#include "../support/FileSizeLimit.h"
#include "GdalPolygons.h"
#include "ShapefileTestSupport.h"

#include "molib/core/Factory.h"
#include "molib/data/shapefile/FileFailure.h"
#include "molib/data/shapefile/ShapefileReader.h"
#include "molib/data/shapefile/ShapefileSetReplacement.h"
#include "molib/data/shapefile/ShxColourWord.h"
#include "molib/data/wrappers/CMoDataConnection.h"
#include "molib/data/wrappers/CMoMapLayer.h"
#include "molib/data/wrappers/CMoRecordset.h"
#include "molib/data/wrappers/CMoTableDesc.h"
#include "molib/geometry/CMoLine.h"
#include "molib/geometry/CMoPoint.h"
#include "molib/geometry/CMoPolygon.h"
#include "molib/geometry/PathData.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <random>
#include <set>
#include <shapefil.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace moLib;

namespace {

// One column of a table description. Text columns give a length and leave precision and scale at
// -1; numeric columns give precision and scale and leave the length at -1, as in {"NAME",
// moString, -1, 10, -1}.
struct FieldSpec {
    const char* name;
    long type;
    short precision;
    short length;
    short scale;
};

// Turns the list into a table description, with a field's place in the list as its index. The
// count is set before the fields so that each index exists when it is filled. An empty list gives
// a description with no fields, which the test of refused creation needs.
CMoTableDesc MakeDesc(std::initializer_list<FieldSpec> fieldList)
{
    CMoTableDesc desc;
    EXPECT_TRUE(desc.CreateDispatch("MapObjects2.TableDesc"));
    desc.SetFieldCount(static_cast<short>(fieldList.size()));
    short i = 0;
    for (const FieldSpec& field : fieldList) {
        desc.SetFieldName(i, field.name);
        desc.SetFieldType(i, field.type);
        desc.SetFieldPrecision(i, field.precision);
        desc.SetFieldLength(i, field.length);
        desc.SetFieldScale(i, field.scale);
        ++i;
    }
    return desc;
}

// Binds a data set to a new map layer. The helpers that return a value check with EXPECT_ because
// the ASSERT_ macros compile just in functions returning void, so a failed check is recorded and
// the helper runs on.
CMoMapLayer LayerOf(const CMoGeoDataset& dataset)
{
    CMoMapLayer layer;
    EXPECT_TRUE(layer.CreateDispatch("MapObjects2.MapLayer"));
    layer.SetGeoDataset(dataset);
    return layer;
}

// Creates a new set in the folder through a connection of its own and returns it as a layer. An
// empty data set fails the test with the connection's message. Tests that expect creation to be
// refused therefore call AddGeoDataset themselves.
CMoMapLayer Create(const QString& folder, const char* name, long shapeType, const CMoTableDesc& desc)
{
    CMoDataConnection connection;
    EXPECT_TRUE(connection.CreateDispatch("MapObjects2.DataConnection"));
    connection.SetDatabase(folder.toUtf8().constData());
    EXPECT_TRUE(connection.Connect());
    CMoGeoDataset dataset = connection.AddGeoDataset(name, shapeType, desc);
    EXPECT_FALSE(dataset.IsEmpty()) << connection.GetConnectError();
    return LayerOf(dataset);
}

// Looks the set up through a new connection, so a test sees what the files hold and not the
// pending records of a layer it still has open. A set that can't be opened comes back as an empty
// layer, without failing the test.
CMoMapLayer Open(const QString& folder, const char* name, CString* error = nullptr)
{
    CMoDataConnection connection;
    EXPECT_TRUE(connection.CreateDispatch("MapObjects2.DataConnection"));
    connection.SetDatabase(folder.toUtf8().constData());
    EXPECT_TRUE(connection.Connect());
    CMoGeoDataset dataset = connection.FindGeoDataset(name);
    // Copied whether or not the set was found, so that a caller expecting a refusal can examine
    // its text.
    if (error)
        *error = connection.GetConnectError();
    return dataset.IsEmpty() ? CMoMapLayer() : LayerOf(dataset);
}

// Appends one record and completes it with Update, which also writes it when automatic flushing is
// on. RSRP is left unset and so stays null. The cursor ends on the new record, and callers rely on
// this to edit it right afterwards.
void AddPoint(CMoRecordset& records, double x, double y, long id, const char* name)
{
    records.AddNew();
    // Mode 2 is a record being added; Edit gives mode 1. A failure here leaves this helper alone,
    // and the calling test goes on.
    ASSERT_EQ(records.GetEditMode(), 2);
    CMoFields fields = records.GetFields();
    fields.Item("ID").SetValue(id);
    fields.Item("NAME").SetValue(name);
    fields.Item("Shape").SetValue(CMoShape(CMoPoint::Make(x, y)));
    records.Update();
}

// The columns shared by the point tests: a nine-digit whole number, a text of ten bytes, and a
// real number twelve wide with six decimals. The expected cuts and file sizes in the tests follow
// from these widths.
CMoTableDesc PointDesc()
{
    return MakeDesc({{"ID", moLong, 9, -1, 0}, {"NAME", moString, -1, 10, -1}, {"RSRP", moDouble, 12, -1, 6}});
}

}  // namespace

TEST(ShapefileLayerTest, BulkInsertIsWrittenAtStopEditingAndReadBackByShapelibAndGdal)
{
    QTemporaryDir dir;
    CMoMapLayer layer = Create(dir.path(), "Cover", moShapeTypePoint, PointDesc());
    EXPECT_EQ(layer.GetName(), "Cover");
    EXPECT_EQ(layer.GetShapeType(), moShapeTypePoint);
    CMoRecordset records = layer.GetRecords();
    ASSERT_TRUE(records.GetUpdatable());
    // With automatic flushing off, Update keeps the records in memory, so the thirty inserts cost
    // one write of the set.
    records.SetAutoFlush(FALSE);
    const char* names[] = {"海淀区", "abc", "朝阳门外大街"};  // the last is cut to 10 GBK bytes
    for (long i = 0; i < 30; ++i) {
        AddPoint(records, 116.0 + i * 0.01, 39.9, i, names[i % 3]);
        records.GetFields().Item("RSRP").SetValue(-80.5);  // outside editing: ignored
    }
    // The .dbf header for three fields takes 129 bytes and each record 32, one for the deletion
    // mark and 9 + 10 + 12 for the fields. Thirty records would bring the file to about 1089
    // bytes, so staying within 200 means that none has been written.
    EXPECT_FALSE(QFileInfo(dir.path() + "/Cover.dbf").size() > 200);  // nothing written yet
    records.SetAutoFlush(TRUE);
    // Returns whether the pending records reached the files; the tests of failing writes depend on
    // this result.
    EXPECT_TRUE(records.StopEditing());

    CMoMapLayer reopened = Open(dir.path(), "Cover");
    ASSERT_FALSE(reopened.IsEmpty());
    CMoRecordset read = reopened.GetRecords();
    EXPECT_EQ(read.GetCount(), 30);
    // The last record is number 29, and 29 % 3 is 2, so it carries the long name. Its six
    // characters take twelve bytes in GBK. Ten bytes hold five whole characters, and none is
    // split.
    read.MoveLast();
    EXPECT_EQ(read.GetFields().Item("ID").GetValueAsString(), "29");
    EXPECT_EQ(read.GetFields().Item("NAME").GetValueAsString(), "朝阳门外大");
    CMoTableDesc desc = read.GetTableDesc();
    ASSERT_EQ(desc.GetFieldCount(), 3);
    EXPECT_EQ(desc.GetFieldType(0), moLong);
    EXPECT_EQ(desc.GetFieldType(1), moString);
    EXPECT_EQ(desc.GetFieldLength(1), 10);
    EXPECT_EQ(desc.GetFieldType(2), moDouble);
    EXPECT_EQ(desc.GetFieldScale(2), 6);

    // Reading with shapelib directly checks the files apart from the layer's own reader.
    SHPHandle shp = SHPOpen((dir.path() + "/Cover.shp").toUtf8().constData(), "rb");
    ASSERT_NE(shp, nullptr);
    int count = 0;
    int type = 0;
    SHPGetInfo(shp, &count, &type, nullptr, nullptr);
    SHPClose(shp);
    EXPECT_EQ(count, 30);
    EXPECT_EQ(type, SHPT_POINT);
    EXPECT_TRUE(QFile::exists(dir.path() + "/Cover.prj"));
    EXPECT_TRUE(QFile::exists(dir.path() + "/Cover.cpg"));

    // A second independent reader: GDAL reports the width and decimals that the .dbf header
    // declares, so 12.6 is the precision and scale given in PointDesc.
    const QString summary = RunOgrInfo((dir.path() + "/Cover.shp").toStdString(), false);
    EXPECT_TRUE(summary.contains("Geometry: Point")) << summary.toStdString();
    EXPECT_TRUE(summary.contains("Feature Count: 30"));
    EXPECT_TRUE(summary.contains("ID: Integer (9.0)"));
    EXPECT_TRUE(summary.contains("NAME: String (10.0)"));
    EXPECT_TRUE(summary.contains("RSRP: Real (12.6)"));
    const QString features = RunOgrInfo((dir.path() + "/Cover.shp").toStdString(), true);
    // The text comes back as UTF-8 from GBK bytes, so the encoding stated with the set must agree
    // with the bytes in the .dbf.
    EXPECT_TRUE(features.contains(QString::fromUtf8("NAME (String) = 海淀区"))) << features.left(2000).toStdString();
    EXPECT_TRUE(features.contains(QString::fromUtf8("NAME (String) = 朝阳门外大")));
}

// A write behind the picture waits for the windows to be drawn; a batch that changed nothing (a
// load whose labels stayed as they were) neither waits for it nor starts it.
TEST(ShapefileLayerTest, ABatchThatChangesNothingLeavesTheWriteBehindThePictureWhereItIs)
{
    QTemporaryDir dir;
    CMoMapLayer layer = Create(dir.path(), "Behind", moShapeTypePoint, PointDesc());
    CMoRecordset records = layer.GetRecords();
    records.SetAutoFlush(FALSE);
    for (long i = 0; i < 30; ++i)
        AddPoint(records, 116.0 + i * 0.01, 39.9, i, "abc");
    // The thirty records stay pending after this call. The size is taken next as the mark to
    // compare with, and the last check, that the file grows, shows that they were still unwritten.
    records.FlushInBackground();
    const qint64 before = QFileInfo(dir.path() + "/Behind.dbf").size();
    // An empty batch: nothing changes between off and on. After real changes, switching flushing
    // back on would write them at once.
    records.SetAutoFlush(FALSE);
    records.SetAutoFlush(TRUE);
    EXPECT_EQ(QFileInfo(dir.path() + "/Behind.dbf").size(), before) << "the write was made at once";
    // StopEditing doesn't wait for the postponed write but carries it out and reports its result.
    EXPECT_TRUE(records.StopEditing());
    EXPECT_GT(QFileInfo(dir.path() + "/Behind.dbf").size(), before);
}

TEST(ShapefileLayerTest, FieldMappingOfLayerDescriptions)
{
    QTemporaryDir dir;
    // Each field tries one rule of the mapping. The 17-letter name is cut to the ten characters a
    // .dbf field name can hold, a real number with precision -1 gets the width 19, and the text
    // lengths 254 and 20 lie at and below the usual upper limit.
    CMoMapLayer layer = Create(dir.path(), "Fields", moShapeTypePolygon,
                               MakeDesc({{"VeryLongFieldName", moLong, 9, -1, 0},
                                         {"D", moDouble, -1, -1, 6},
                                         {"S", moString, -1, 254, -1},
                                         {"T", moString, -1, 20, -1}}));
    const QString summary = RunOgrInfo((dir.path() + "/Fields.shp").toStdString(), false);
    EXPECT_TRUE(summary.contains("Geometry: Polygon")) << summary.toStdString();
    EXPECT_TRUE(summary.contains("Feature Count: 0"));
    EXPECT_TRUE(summary.contains("VeryLongFi: Integer (9.0)"));
    EXPECT_TRUE(summary.contains("D: Real (19.6)"));
    EXPECT_TRUE(summary.contains("S: String (254.0)"));
    // Asked of the layer just created, without reopening: the name is already the shortened one,
    // so searches and field lookups must use that.
    EXPECT_EQ(layer.GetRecords().GetTableDesc().GetFieldName(0), "VeryLongFi");
}

TEST(ShapefileLayerTest, LayerWithoutFieldsIsRefusedAtCreation)
{
    // A dBASE table needs a field: shapelib would crash writing its first record.
    QTemporaryDir dir;
    CMoDataConnection connection;
    ASSERT_TRUE(connection.CreateDispatch("MapObjects2.DataConnection"));
    connection.SetDatabase(dir.path().toUtf8().constData());
    ASSERT_TRUE(connection.Connect());
    // Calls the connection directly, because Create would count the empty data set as a failure.
    EXPECT_TRUE(connection.AddGeoDataset("Bare", moShapeTypePoint, MakeDesc({})).IsEmpty());
    EXPECT_NE(connection.GetConnectError().Find("没有属性字段"), -1) << connection.GetConnectError().GetString();
    // The refusal comes before any .shp is made, so the name stays free for a later creation.
    EXPECT_FALSE(QFile::exists(dir.path() + "/Bare.shp"));
}

TEST(ShapefileLayerTest, AutoFlushWritesEveryRecordAndEditsThroughASearchResultReachTheLayer)
{
    QTemporaryDir dir;
    CMoMapLayer layer = Create(dir.path(), "Live", moShapeTypePoint, PointDesc());
    // Automatic flushing is on from the start: no test switches it on before relying on writes
    // made record by record.
    CMoRecordset records = layer.GetRecords();
    for (long i = 0; i < 5; ++i)
        AddPoint(records, i, i, i, "p");
    EXPECT_EQ(Open(dir.path(), "Live").GetRecords().GetCount(), 5);  // written record by record

    // The search result is a recordset of its own over the layer's records, so an Update made
    // through it must show in later searches of the layer and in the files.
    CMoRecordset found = layer.SearchExpression("ID = 3");
    ASSERT_EQ(found.GetCount(), 1);
    found.Edit();
    EXPECT_EQ(found.GetEditMode(), 1);
    found.GetFields().Item("NAME").SetValue("changed");
    // Moves the record from (3, 3) to (10, 20), which the search by shape below must find at its
    // new place.
    found.GetFields().Item("Shape").SetValue(CMoShape(CMoPoint::Make(10, 20)));
    found.Update();
    EXPECT_EQ(layer.SearchExpression("NAME = 'changed'").GetCount(), 1);
    // The hash index built by the first "ID = 3" follows a changed key.
    CMoRecordset renumber = layer.SearchExpression("ID = 3");
    renumber.Edit();
    renumber.GetFields().Item("ID").SetValue(30L);
    renumber.Update();
    // Both directions count: the old key must leave the index and the new one must enter it. An
    // index left as it was would still find the record under 3.
    EXPECT_EQ(layer.SearchExpression("ID = 3").GetCount(), 0);
    EXPECT_EQ(layer.SearchExpression("ID = 30").GetCount(), 1);
    // The result still holds its record although ID = 30 no longer meets the expression it was
    // searched with. Putting 3 back restores the key that the remaining checks look for.
    renumber.Edit();
    renumber.GetFields().Item("ID").SetValue(3L);
    renumber.Update();
    EXPECT_EQ(layer.SearchShape(CMoShape(CMoPoint::Make(10, 20)), 14, "").GetCount(), 1);

    // Read back from the files, this shows that the edits made through search results were flushed
    // as well, without a StopEditing.
    CMoRecordset reread = Open(dir.path(), "Live").SearchExpression("ID = 3");
    ASSERT_EQ(reread.GetCount(), 1);
    EXPECT_EQ(reread.GetFields().Item("NAME").GetValueAsString(), "changed");
    EXPECT_EQ(reread.GetFields().Item("Shape").GetShape().AsPoint().GetX(), 10.0);

    // Deleting through the search result, with the cursor moving on as the code walks it.
    CMoRecordset two = layer.SearchExpression("ID >= 3");
    // Records 3 and 4 match, so three of the five must remain.
    two.MoveFirst();
    while (!two.GetEOF()) {
        // Delete leaves the cursor where it is and MoveNext steps on. If Delete advanced by
        // itself, the loop would pass over every second record and one of the two would survive.
        two.Delete();
        two.MoveNext();
    }
    two.StopEditing();
    EXPECT_EQ(layer.GetRecords().GetCount(), 3);
    EXPECT_EQ(Open(dir.path(), "Live").GetRecords().GetCount(), 3);
}

// A field of many records set at once is what editing each record would leave: converted to the
// field, found by searches (also through the hash index built before), the stamp moved, the files
// written; a set that changes nothing changes no stamp.
TEST(ShapefileLayerTest, AFieldSetForEveryRecordAtOnceIsWhatEditingEachWouldLeave)
{
    QTemporaryDir dir;
    CMoMapLayer layer = Create(dir.path(), "Set", moShapeTypePoint, PointDesc());
    CMoRecordset records = layer.GetRecords();
    // More records than the values held at once.
    constexpr long count = 40'000;
    records.SetAutoFlush(FALSE);
    for (long i = 0; i < count; ++i)
        AddPoint(records, i, i, i, "p");
    records.SetAutoFlush(TRUE);
    // Also builds the index on NAME before the values change, so the later counts test that the
    // index follows a change made for many records at once.
    EXPECT_EQ(layer.SearchExpression("NAME = 'p'").GetCount(), count);
    const int name = records.GetFields().Item("NAME").GetIndex();
    const int id = records.GetFields().Item("ID").GetIndex();
    const std::uint64_t before = layer.GetChangeStamp();
    // An empty optional means that the record keeps its value. As the callback gives none for any
    // record, nothing is written to the field and the stamp must stay.
    records.SetFieldValues(name, [&](std::uint32_t) { return std::optional<AttributeValue>(); });
    EXPECT_EQ(layer.GetChangeStamp(), before);
    // Every third record gets its ID as its name, cut to the field's ten characters.
    records.SetFieldValues(name, [&](std::uint32_t feature) -> std::optional<AttributeValue> {
        // Reads one field while another is being set, which the callback may do. std::get throws
        // if the value is no long, so this depends on ID having been filled in every record.
        const long value = std::get<long>(records.ValueAt(feature, id));
        if (value % 3 != 0)
            return std::nullopt;
        return CString(("n" + std::to_string(value) + "-long-text").c_str());
    });
    EXPECT_NE(layer.GetChangeStamp(), before);
    // IDs 0, 3, up to 39999 are renamed: (40000 + 2) / 3 = 13334 records, which leaves 26666 still
    // called 'p'. The + 2 rounds the division up so that ID 0 is counted.
    EXPECT_EQ(layer.SearchExpression("NAME = 'p'").GetCount(), count - (count + 2) / 3);
    // The search must use the value as stored: "n42-long-text" cut to ten characters is
    // "n42-long-t". The uncut text would not be found in the field.
    EXPECT_EQ(layer.SearchExpression("NAME = 'n42-long-t'").GetCount(), 1);
    // 39999 is divisible by 3 and belongs to the last record, so this also covers the end of the
    // range, past the values held at once.
    CMoRecordset reread = Open(dir.path(), "Set").SearchExpression("ID = 39999");
    ASSERT_EQ(reread.GetCount(), 1);
    EXPECT_EQ(reread.GetFields().Item("NAME").GetValueAsString(), "n39999-lon");
}

// What the program derives from a layer's records it keeps while the stamp stays: the stamp
// moves with every record added, changed or deleted, never with a read, and no two data sets share
// one.
TEST(ShapefileLayerTest, TheChangeStampMovesWithEveryChangeOfTheRecordsAndTellsDataSetsApart)
{
    QTemporaryDir dir;
    CMoMapLayer layer = Create(dir.path(), "Stamped", moShapeTypePoint, PointDesc());
    std::set<std::uint64_t> seen{layer.GetChangeStamp()};
    // Adds the current stamp to those seen and tells whether it was new. Comparing with the whole
    // set, and not just with the previous stamp, also catches a stamp that returns to an earlier
    // value.
    const auto changed = [&] { return seen.insert(layer.GetChangeStamp()).second; };
    CMoRecordset records = layer.GetRecords();
    AddPoint(records, 1, 1, 1, "p");
    EXPECT_TRUE(changed());
    AddPoint(records, 2, 2, 2, "q");
    EXPECT_TRUE(changed());
    // A search and a count, both reads; the next check shows that neither moved the stamp,
    // although a search may build an index.
    EXPECT_EQ(layer.SearchExpression("ID = 2").GetCount(), 1);
    EXPECT_EQ(layer.GetRecords().GetCount(), 2);
    EXPECT_FALSE(changed()) << "a read changes nothing";
    CMoRecordset found = layer.SearchExpression("ID = 2");
    found.Edit();
    found.GetFields().Item("NAME").SetValue("r");
    found.Update();
    EXPECT_TRUE(changed());
    found.Delete();
    EXPECT_TRUE(changed());
    found.StopEditing();
    // The result is dropped on purpose: the test leaves open whether StopEditing moves the stamp.
    // The call merely puts the present value into the set for the comparisons below.
    changed();
    CMoMapLayer other = Create(dir.path(), "Other", moShapeTypePoint, PointDesc());
    EXPECT_FALSE(seen.contains(other.GetChangeStamp()));
    seen.insert(other.GetChangeStamp());
    // The same files opened again form another data set, so a value derived from the first layer
    // can't be taken for one derived from this one.
    EXPECT_FALSE(seen.contains(Open(dir.path(), "Stamped").GetChangeStamp())) << "a data set read again";
    CMoMapLayer bare;
    ASSERT_TRUE(bare.CreateDispatch("MapObjects2.MapLayer"));
    // A layer without a data set gives 0, and so has no stamp of its own.
    EXPECT_EQ(bare.GetChangeStamp(), 0u);
}

TEST(ShapefileLayerTest, ColumnReadsGiveWhatRecordReadsGive)
{
    QTemporaryDir dir;
    CMoMapLayer layer = Create(dir.path(), "Column", moShapeTypePoint, PointDesc());
    CMoRecordset records = layer.GetRecords();
    for (long i = 0; i < 6; ++i) {
        AddPoint(records, i, i, i * 10, "p");
        // The third record keeps a null RSRP.
        if (i != 2) {
            // Works on the record just added, since AddPoint leaves the cursor there. The values
            // are -80.25 - i, for example -81.25 for i = 1 with ID 10.
            records.Edit();
            records.GetFields().Item("RSRP").SetValue(-80.25 - static_cast<double>(i));
            records.Update();
        }
    }
    // ID 40 is the fifth record, so the gap lies inside the range read below and not at its end.
    CMoRecordset deleted = layer.SearchExpression("ID = 40");
    deleted.Delete();
    // A search result reads its own records, in its order, and the deleted one is skipped.
    CMoRecordset found = layer.SearchExpression("ID >= 10");
    // The vector called names is filled by neither read: it is passed for the text and shape
    // fields, which have to refuse.
    std::vector<double> ids, rsrp, names;
    ASSERT_TRUE(found.GetFields().Item("ID").ReadNumbers(ids));
    ASSERT_TRUE(found.GetFields().Item("RSRP").ReadNumbers(rsrp));
    EXPECT_EQ(ids, (std::vector<double>{10, 20, 30, 50}));
    ASSERT_EQ(rsrp.size(), 4u);
    EXPECT_EQ(rsrp[0], -81.25);
    // The null becomes NaN and keeps its place, so the values stay in step with the IDs: index 1
    // is ID 20, the record without RSRP. Leaving it out would shift the values after it.
    EXPECT_TRUE(std::isnan(rsrp[1]));
    EXPECT_EQ(rsrp[3], -85.25);
    // Text and shapes are no numbers; the return value says so, and a caller must check it before
    // using the vector.
    EXPECT_FALSE(found.GetFields().Item("NAME").ReadNumbers(names));
    EXPECT_FALSE(found.GetFields().Item("Shape").ReadNumbers(names));
}

TEST(ShapefileLayerTest, DeletingAllRecordsInABatchThenReloading)
{
    QTemporaryDir dir;
    CMoMapLayer layer = Create(dir.path(), "Batch", moShapeTypePoint, PointDesc());
    CMoRecordset records = layer.GetRecords();
    records.SetAutoFlush(FALSE);
    for (long i = 0; i < 100; ++i)
        AddPoint(records, i, -i, i, "x");
    records.SetAutoFlush(TRUE);
    records.StopEditing();

    // The second batch deletes what the first one wrote, so the set is rewritten once instead of
    // once for each of the hundred deletions.
    records.SetAutoFlush(FALSE);
    records.MoveFirst();
    while (!records.GetEOF()) {
        records.Delete();
        records.MoveNext();
    }
    records.SetAutoFlush(TRUE);
    EXPECT_TRUE(records.StopEditing());
    EXPECT_EQ(records.GetCount(), 0);
    EXPECT_EQ(Open(dir.path(), "Batch").GetRecords().GetCount(), 0);
    // The extent must follow the deletions. An empty layer has an empty extent, not the box of the
    // points that were there.
    EXPECT_TRUE(layer.GetExtent().IsEmpty());

    records.SetAutoFlush(FALSE);
    // A set emptied of its records keeps its fields and takes new ones. The earlier points began
    // at x = 0, so an extent carried over from them would give 0 on the left and not 1.
    AddPoint(records, 1, 2, 7, "again");
    records.SetAutoFlush(TRUE);
    EXPECT_EQ(Open(dir.path(), "Batch").GetRecords().GetCount(), 1);
    EXPECT_DOUBLE_EQ(layer.GetExtent().GetLeft(), 1.0);
}

TEST(ShapefileLayerTest, LinesAndPolygonsKeepTheirPartsAndPolygonRingsAreWrittenClockwise)
{
    QTemporaryDir dir;
    CMoMapLayer layer = Create(dir.path(), "Zones", moShapeTypePolygon, MakeDesc({{"ZoneName", moString, -1, 50, -1}}));
    CMoRecordset records = layer.GetRecords();
    records.AddNew();
    // Counter-clockwise outer ring with a clockwise hole, as a drawing tool may give it.
    records.GetFields().Item("ZoneName").SetValue("z1");
    // Coordinates are a flat list of x and y, and the second list holds the point at which each
    // part begins. Part 0 is points 0 to 4, the outer ring, and part 1 begins at point 5 with the
    // hole.
    records.GetFields().Item("Shape").SetValue(
        CMoShape(CMoPolygon::Make(PathData({0, 0, 10, 0, 10, 10, 0, 10, 0, 0, 2, 2, 2, 8, 8, 8, 8, 2, 2, 2}, {0, 5}))));
    records.Update();
    const QString features = RunOgrInfo((dir.path() + "/Zones.shp").toStdString(), true);
    // Both rings appear reversed: the outer one now runs up the left side first, clockwise, and
    // the hole runs the other way. A ring's direction tells a reader of the format whether it
    // encloses area or cuts it out.
    EXPECT_TRUE(features.contains("POLYGON ((0 0,0 10,10 10,10 0,0 0),(2 2,8 2,8 8,2 8,2 2))"))
        << features.toStdString();
    // (5, 5) lies in the hole, which spans 2 to 8, so it matches nothing. (1, 5) lies between the
    // hole and the outer edge and does match.
    CMoRecordset hole = layer.SearchShape(CMoShape(CMoPoint::Make(5, 5)), 12, "");
    EXPECT_EQ(hole.GetCount(), 0);
    EXPECT_EQ(layer.SearchShape(CMoShape(CMoPoint::Make(1, 5)), 12, "").GetCount(), 1);
    // The shape and the expression must both hold: the same point finds the zone under its own
    // name and nothing under another.
    EXPECT_EQ(layer.SearchShape(CMoShape(CMoPoint::Make(1, 5)), 8, "ZoneName = 'z1'").GetCount(), 1);
    EXPECT_EQ(layer.SearchShape(CMoShape(CMoPoint::Make(1, 5)), 8, "ZoneName = 'z2'").GetCount(), 0);
}

// Rings as drawing tools and generators give them: open (the first point not repeated) and
// turning either way. Written whole at the end of a batch or record by record, and rewritten in
// place, every ring reaches the file closed and oriented as the format asks, so GDAL reads every
// polygon without a warning.
TEST(ShapefileLayerTest, PolygonRingsAreWrittenClosedAndOrientedHoweverTheLayerKeepsThem)
{
    // A polygon as handed to the layer, with the number of rings expected back from GDAL.
    struct Zone {
        const char* name;
        PathData path;
        int rings;
    };
    // Closed and open, both directions, holes and separate parts. The hole's part begins at point
    // 4 because the outer ring gives four points without repeating the first. The two islands turn
    // in opposite directions, yet neither lies inside the other, so both must come out as outer
    // rings. The concave one is already closed and clockwise and must stay one ring.
    const Zone zones[] = {
        {"open square", PathData({0, 0, 10, 0, 10, 10, 0, 10}, {0}), 1},
        {"open with hole", PathData({20, 0, 30, 0, 30, 10, 20, 10, 22, 2, 22, 8, 28, 8, 28, 2}, {0, 4}), 2},
        {"islands", PathData({40, 0, 41, 0, 41, 1, 50, 0, 50, 1, 51, 1}, {0, 3}), 2},
        {"closed concave", PathData({60, 0, 60, 5, 63, 5, 63, 3, 61, 3, 61, 0, 60, 0}, {0}), 1},
    };
    // The two ways of flushing write differently, the whole set at once or a record at a time, and
    // each has to close and orient the rings.
    for (const bool batch : {true, false}) {
        SCOPED_TRACE(batch ? "batch" : "record by record");
        QTemporaryDir dir;
        CMoMapLayer layer =
            Create(dir.path(), "Zones", moShapeTypePolygon, MakeDesc({{"ZoneName", moString, -1, 50, -1}}));
        CMoRecordset records = layer.GetRecords();
        records.SetAutoFlush(batch ? FALSE : TRUE);
        std::vector<int> rings;
        for (const Zone& zone : zones) {
            records.AddNew();
            records.GetFields().Item("ZoneName").SetValue(zone.name);
            records.GetFields().Item("Shape").SetValue(CMoShape(CMoPolygon::Make(zone.path)));
            records.Update();
            rings.push_back(zone.rings);
        }
        // Record by record there is nothing to stop: each Update has already written.
        if (batch) {
            ASSERT_TRUE(records.StopEditing());
        }
        // A larger open ring in place of the first one.
        records.MoveFirst();
        records.Edit();
        // In the file the old square takes five points with the closing one and this ring takes
        // six, so the record grows. It is still a single ring, so the expected counts stay valid.
        records.GetFields().Item("Shape").SetValue(
            CMoShape(CMoPolygon::Make(PathData({0, 0, 5, -2, 10, 0, 10, 10, 0, 10}, {0}))));
        records.Update();
        if (batch) {
            ASSERT_TRUE(records.StopEditing());
        }
        const GdalPolygons read = ReadPolygonsThroughGdal(dir.path() + "/Zones.shp");
        // GDAL's messages are collected too, because a ring that is open or turned the wrong way
        // may still be read, but with a warning.
        EXPECT_TRUE(read.problems.isEmpty()) << read.problems.join('\n').toStdString();
        EXPECT_EQ(read.rings, rings);
        // The reopened layer knows the hole as a hole.
        CMoMapLayer reopened = Open(dir.path(), "Zones");
        // (25, 5) is inside the hole from 22 to 28, and (21, 5) is in the rim left of it. Were the
        // direction lost on the way to the file, the hole could count as filled.
        EXPECT_EQ(reopened.SearchShape(CMoShape(CMoPoint::Make(25, 5)), 12, "").GetCount(), 0);
        EXPECT_EQ(reopened.SearchShape(CMoShape(CMoPoint::Make(21, 5)), 12, "").GetCount(), 1);
    }
}

// Other programs may leave their rings open: such a file still opens, and its polygons are whole.
TEST(ShapefileLayerTest, OpenRingsOfAnotherProgramAreRead)
{
    QTemporaryDir dir;
    const QByteArray stem = (dir.path() + "/Other").toUtf8();
    // The files are made with shapelib alone, since the layer would close the ring when writing
    // it.
    SHPHandle shp = SHPCreate(stem.constData(), SHPT_POLYGON);
    DBFHandle dbf = DBFCreate(stem.constData());
    ASSERT_TRUE(shp && dbf);
    // A .dbf needs its fields before its first record. The call returns the index of the new
    // field, 0 here.
    ASSERT_EQ(DBFAddField(dbf, "ID", FTInteger, 9, 0), 0);
    // Four corners, clockwise, with no return to (0, 0): the edge along the bottom is the one left
    // out.
    const double x[] = {0, 0, 10, 10};
    const double y[] = {0, 10, 10, 0};
    SHPObject* object = SHPCreateSimpleObject(SHPT_POLYGON, 4, x, y, nullptr);
    // -1 appends the shape, and the result is its number. The attribute written next goes to row 0
    // to match, as shape and row belong together by position.
    ASSERT_EQ(SHPWriteObject(shp, -1, object), 0);
    ASSERT_TRUE(DBFWriteIntegerAttribute(dbf, 0, 0, 7));
    SHPDestroyObject(object);
    // shapelib completes the headers on closing, so both files have to be closed before the layer
    // opens them.
    SHPClose(shp);
    DBFClose(dbf);

    CMoMapLayer layer = Open(dir.path(), "Other");
    ASSERT_FALSE(layer.IsEmpty());
    EXPECT_EQ(layer.GetRecords().GetCount(), 1);
    // The inner point is found and the point just beyond x = 10 is not, so the missing edge was
    // taken as a straight line back to the start.
    EXPECT_EQ(layer.SearchShape(CMoShape(CMoPoint::Make(5, 5)), 12, "").GetCount(), 1);
    EXPECT_EQ(layer.SearchShape(CMoShape(CMoPoint::Make(11, 5)), 12, "").GetCount(), 0);
}

TEST(ShapefileLayerTest, ShxColourWordSurvivesRewritesAndDoesNotUpsetReaders)
{
    QTemporaryDir dir;
    const std::string shp = CopySet(TestDataDir() + "/mexico", "cities", dir.path());
    // CopySet returns the path of the .shp; exchanging its last three letters gives the index file
    // beside it.
    const std::string shx = shp.substr(0, shp.size() - 3) + "shx";
    ASSERT_TRUE(WriteShxColourWord(shx, 0x0000FF00));
    CMoMapLayer layer = Open(dir.path(), "cities");
    ASSERT_FALSE(layer.IsEmpty());
    CMoRecordset records = layer.GetRecords();
    const long count = records.GetCount();
    records.MoveFirst();
    records.Edit();
    // Another point takes exactly the room of the old one, so the record can be rewritten where it
    // is.
    records.GetFields().Item("Shape").SetValue(CMoShape(CMoPoint::Make(-100, 20)));
    records.Update();  // a record rewritten in place
    EXPECT_EQ(ReadShxColourWord(shx), 0x0000FF00u);
    // The cursor is still on the edited record. Removing it gives a new .shx, so the word has to
    // be carried over from the old file; in the previous step it was enough not to touch it.
    records.Delete();  // the whole set rewritten
    EXPECT_EQ(ReadShxColourWord(shx), 0x0000FF00u);

    // The word lies in the .shx, so shapelib and GDAL must still accept that file and find one
    // record fewer.
    SHPHandle handle = SHPOpen(shp.c_str(), "rb");
    ASSERT_NE(handle, nullptr);
    int records2 = 0;
    SHPGetInfo(handle, &records2, nullptr, nullptr, nullptr);
    SHPClose(handle);
    EXPECT_EQ(records2, count - 1);
    EXPECT_TRUE(RunOgrInfo(shp, false).contains(QString("Feature Count: %1").arg(count - 1)));
}

TEST(ShapefileLayerTest, ReleasedLayersNoLongerWriteAndFailedWritesKeepTheOldFiles)
{
    QTemporaryDir dir;
    CMoMapLayer layer = Create(dir.path(), "Gone", moShapeTypePoint, PointDesc());
    CMoRecordset records = layer.GetRecords();
    records.SetAutoFlush(FALSE);
    AddPoint(records, 1, 1, 1, "a");
    layer.ReleaseFiles();  // writes what was pending
    EXPECT_EQ(Open(dir.path(), "Gone").GetRecords().GetCount(), 1);
    // The recordset outlives the release, but it can no longer be used for editing.
    EXPECT_FALSE(records.GetUpdatable());
    // With the files gone, a late write by the released layer would make them appear again, which
    // the check below would notice.
    for (const char* ext : {".shp", ".shx", ".dbf"})
        QFile::remove(dir.path() + "/Gone" + ext);
    records.SetAutoFlush(TRUE);
    records.StopEditing();
    EXPECT_FALSE(QFile::exists(dir.path() + "/Gone.shp"));

    CMoMapLayer kept = Create(dir.path(), "Kept", moShapeTypePoint, PointDesc());
    CMoRecordset keptRecords = kept.GetRecords();
    // Flushed at once, so the files hold one record when the failing write begins. The second
    // record is added in a batch and stays pending.
    AddPoint(keptRecords, 1, 1, 1, "a");
    keptRecords.SetAutoFlush(FALSE);
    AddPoint(keptRecords, 2, 2, 2, "b");
    // A file size limit makes the write fail part way.
    EXPECT_FALSE([&] {
        // Two points need 100 + 2 * 28 = 156 bytes in the .shp. A limit of 120 lets the header
        // through and stops within the first record. The lambda ends the limit with the write,
        // before the files are examined.
        const FileSizeLimit limit(120);
        return keptRecords.StopEditing();
    }());
    EXPECT_FALSE(keptRecords.GetLastError().IsEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList({"*~wr*"}).size(), 0);  // no temporary files left
    // The files still hold the earlier state, while the recordset keeps the second record in
    // memory for the next attempt.
    EXPECT_EQ(Open(dir.path(), "Kept").GetRecords().GetCount(), 1);
    EXPECT_TRUE(keptRecords.StopEditing());  // still pending, written now
    EXPECT_EQ(Open(dir.path(), "Kept").GetRecords().GetCount(), 2);
}

TEST(ShapefileLayerTest, AFailedCreationTellsTheSystemsReasonAndLeavesTheFolderAsItWas)
{
    QTemporaryDir dir;
    // An existing set, so that a failed creation under its name can be seen to leave it alone.
    Create(dir.path(), "Old", moShapeTypePoint, PointDesc()).ReleaseFiles();
    // Hidden files are listed too, so a leftover can't escape the comparison by its name.
    const QStringList before = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    // The first two errors are simulated, for creating files and for writing them, with 0 for
    // none. The size limit is a real one. The last number is what the connection has to report.
    struct Case {
        const char* what;
        int createError;
        int writeError;
        rlim_t sizeLimit;
        int expected;
    };
    // The limit of 50 bytes is below the 100 of a .shp header, so even an empty set can't be
    // written.
    const Case cases[] = {
        {"a folder that refuses new files", EACCES, 0, RLIM_INFINITY, EACCES},
        {"a full disk", 0, ENOSPC, RLIM_INFINITY, ENOSPC},
        {"a file size limit (for real)", 0, 0, 50, EFBIG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMoDataConnection connection;
        ASSERT_TRUE(connection.CreateDispatch("MapObjects2.DataConnection"));
        connection.SetDatabase(dir.path().toUtf8().constData());
        ASSERT_TRUE(connection.Connect());
        EXPECT_EQ(connection.GetConnectErrorNumber(), 0);
        // Set after the successful Connect, so that the simulated errors meet the creation alone.
        FailFileOperationsForTesting(c.createError, c.writeError);
        {
            const FileSizeLimit limit(c.sizeLimit);
            // "Old" exists already and must not be replaced, and "New" must leave no trace.
            for (const char* name : {"Old", "New"})
                EXPECT_TRUE(connection.AddGeoDataset(name, moShapeTypePoint, PointDesc()).IsEmpty()) << name;
        }
        // The setting outlasts the connection, so it has to be cleared before the set is opened
        // again and before other tests run.
        FailFileOperationsForTesting(0, 0);
        EXPECT_EQ(connection.GetConnectErrorNumber(), c.expected);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), before);
        EXPECT_EQ(Open(dir.path(), "Old").GetRecords().GetCount(), 0);
    }
    // Why a folder is none.
    QFile(dir.path() + "/plain").open(QIODevice::WriteOnly);
    // A missing folder and a plain file in a folder's place are told apart by the system's error
    // number, already when connecting.
    for (const auto& [folder, expected] :
         {std::pair{dir.path() + "/missing", ENOENT}, std::pair{dir.path() + "/plain", ENOTDIR}}) {
        CMoDataConnection connection;
        ASSERT_TRUE(connection.CreateDispatch("MapObjects2.DataConnection"));
        connection.SetDatabase(folder.toUtf8().constData());
        EXPECT_FALSE(connection.Connect());
        EXPECT_EQ(connection.GetConnectErrorNumber(), expected);
    }
}

// Leftovers of a writer: temporary files, moved-aside old files, the journals.
QStringList ReplacementLeftovers(const QString& folder)
{
    // The filter takes folders as well as files, so a leftover of either kind is found.
    return QDir(folder).entryList({"*~wr*", "*~old*", "*~set*", "*~rec*"}, QDir::AllEntries | QDir::NoDotAndDotDot);
}

TEST(ShapefileLayerTest, AReplacementKilledAtAnyStepLeavesTheOldOrTheNewSetWhole)
{
    // Steps: before the journal, the journal, four files moved aside, four moved in, done.
    for (int stop = 0; stop <= 10; ++stop) {
        SCOPED_TRACE(stop);
        QTemporaryDir dir;
        {
            CMoMapLayer layer = Create(dir.path(), "Set", moShapeTypePoint, PointDesc());
            CMoRecordset records = layer.GetRecords();
            AddPoint(records, 1, 1, 1, "a");
            AddPoint(records, 2, 2, 2, "b");
            // Two records are in the files by now. The third waits in memory, so the replacement
            // under test leads from a set of two to a set of three.
            records.SetAutoFlush(FALSE);
            AddPoint(records, 3, 3, 3, "c");
            StopSetReplacementAfterStepForTesting(stop);
            records.StopEditing();
            // -1 switches the stop off again, so that the reopening below and the later tests
            // aren't cut short.
            StopSetReplacementAfterStepForTesting(-1);
        }  // dropped without another write, as by a killed process
        CString error;
        // Opening is what settles an interrupted replacement: it completes the new set or keeps
        // the old one and clears away the leftovers, which the checks below examine.
        CMoMapLayer reopened = Open(dir.path(), "Set", &error);
        ASSERT_FALSE(reopened.IsEmpty()) << error.GetString();
        // Without a journal the old two records stand. From step 1 on the journal is there and the
        // opening carries the replacement through to three.
        EXPECT_EQ(reopened.GetRecords().GetCount(), stop == 0 ? 2 : 3);  // decided once the journal is on disk
        EXPECT_EQ(ReplacementLeftovers(dir.path()), QStringList());
    }
}

namespace {

// A record of the per-record loop below: its id, name and the points of its outline.
struct LoopRecord {
    long id;
    std::string name;
    int points;
    // Lets two whole states be compared with ==, in which id, name and number of points must all
    // agree.
    friend bool operator==(const LoopRecord&, const LoopRecord&) = default;
};

// The loop's step s: every fourth step rewrites an earlier record with a longer outline (too
// long for its old place in the .shp), the others append a record.
void ApplyLoopStep(std::vector<LoopRecord>& records, long s)
{
    // Steps 0, 1 and 2 append records with 5, 6 and 7 points. Step 3 takes record 3 / 2 = 1, names
    // it e3 and lengthens it from 6 points to 9.
    if (s % 4 == 3) {
        LoopRecord& edited = records[static_cast<std::size_t>(s / 2) % records.size()];
        edited.name = "e" + std::to_string(s);
        edited.points += 3;
    }
    else {
        // The id is the record's position, since nothing is deleted. The edit can therefore find
        // its record by ID, and the order in the files matches the order here.
        records.push_back({static_cast<long>(records.size()), "a" + std::to_string(s), 5 + static_cast<int>(s % 5)});
    }
}

// The steps depend on their number alone, so the parent can work out the expected state from a
// count and needs no data from the killed child.
std::vector<LoopRecord> LoopStateAfter(long steps)
{
    std::vector<LoopRecord> records;
    for (long s = 0; s < steps; ++s)
        ApplyLoopStep(records, s);
    return records;
}

// A closed ring of that many points (the last repeats the first).
CMoShape LoopOutline(const LoopRecord& record)
{
    std::vector<double> xy;
    for (int i = 0; i < record.points; ++i) {
        // The index wraps at points - 1, so the last point is computed from the same angle as the
        // first and equals it exactly. Five points give 0, 90, 180 and 270 degrees and then 0
        // again.
        const double angle = 2 * M_PI * (i % (record.points - 1)) / (record.points - 1);
        xy.insert(xy.end(), {record.id + std::cos(angle), std::sin(angle)});
    }
    return CMoShape(CMoPolygon::Make(PathData(std::move(xy), {0})));
}

// Runs the loop through automatic flushing until killed, telling the parent each step done.
[[noreturn]] void RunPerRecordLoop(const QString& folder, int report)
{
    CMoMapLayer layer = Open(folder, "Live");
    CMoRecordset records = layer.GetRecords();
    std::vector<LoopRecord> state;
    for (long s = 0;; ++s) {
        // The expected state advances first, and the record is then taken from it and written to
        // the layer.
        ApplyLoopStep(state, s);
        const bool edit = s % 4 == 3;
        // An edit adds no record, so the size is the same as inside ApplyLoopStep and the formula
        // picks the same record. After an append it is the last one.
        const LoopRecord& record = edit ? state[static_cast<std::size_t>(s / 2) % state.size()] : state.back();
        // Edits go through a search result and appends through the layer's own recordset, so both
        // ways of writing are interrupted.
        CMoRecordset target = edit ? layer.SearchExpression(("ID = " + std::to_string(record.id)).c_str()) : records;
        edit ? target.Edit() : target.AddNew();
        target.GetFields().Item("ID").SetValue(record.id);
        target.GetFields().Item("NAME").SetValue(record.name.c_str());
        target.GetFields().Item("Shape").SetValue(LoopOutline(record));
        target.Update();
        // The step is reported after its Update has succeeded, so every number the parent reads
        // stands for a record already written. On an error the child leaves through _exit, which
        // skips the clean-up of the test program it was forked from, and the parent sees an exit
        // instead of a kill.
        if (!target.GetLastError().IsEmpty() || ::write(report, &s, sizeof s) != sizeof s)
            ::_exit(2);
    }
}

// The records of the set as shapelib reads them.
std::vector<LoopRecord> ReadLoopRecords(const std::string& stem)
{
    std::vector<LoopRecord> records;
    SHPHandle shp = SHPOpen(stem.c_str(), "rb");
    DBFHandle dbf = DBFOpen(stem.c_str(), "rb");
    // If either file fails to open there are no records, and the comparison with the expected
    // state then fails.
    const int count = shp && dbf ? DBFGetRecordCount(dbf) : 0;
    for (int i = 0; i < count; ++i) {
        SHPObject* shape = SHPReadObject(shp, i);
        // Columns 0 and 1 are ID and NAME in the order of creation. A shape that can't be read
        // counts as -1 points, which no expected record has.
        records.push_back(
            {DBFReadIntegerAttribute(dbf, i, 0), DBFReadStringAttribute(dbf, i, 1), shape ? shape->nVertices : -1});
        SHPDestroyObject(shape);
    }
    if (shp)
        SHPClose(shp);
    if (dbf)
        DBFClose(dbf);
    return records;
}

}  // namespace

TEST(ShapefileLayerTest, PerRecordWritesKilledAtRandomMomentsKeepEveryRecordWritten)
{
    // Every run draws new moments. The seed is put into the trace so that the draws of a failing
    // run can be made again.
    const unsigned seed = std::random_device()();
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    for (int run = 0; run < 25; ++run) {
        SCOPED_TRACE(run);
        QTemporaryDir dir;
        // Made and released before the fork, so that the child is the one process with the set
        // open while it writes.
        Create(dir.path(), "Live", moShapeTypePolygon,
               MakeDesc({{"ID", moLong, 9, -1, 0}, {"NAME", moString, -1, 10, -1}}))
            .ReleaseFiles();
        const std::string stem = (dir.path() + "/Live").toStdString();
        // The word is set beforehand, so the check at the end covers its survival of a killed
        // write as well.
        ASSERT_TRUE(WriteShxColourWord(stem + ".shx", 0x0000FF00));
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(report[0]);
            // Does not return, so the child can't run on into the parent's checks.
            RunPerRecordLoop(dir.path(), report[1]);
        }
        ::close(report[1]);
        // A random number of steps, then a random moment, most likely in the middle of a write.
        const long wait = std::uniform_int_distribution<long>(1, 120)(random);
        long done = 0;
        // Each number read is a finished step, and step 0 makes one step done. The loop also ends
        // if the child exits early, because the pipe then gives no more data.
        for (long step = 0; done < wait && ::read(report[0], &step, sizeof step) == sizeof step;)
            done = step + 1;
        // Up to two milliseconds more, so that the kill falls at different points within a step.
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 2000)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Collects the steps reported between the last read and the kill. The loop can end because
        // the parent has closed its own writing end: with the child dead, the emptied pipe gives
        // end of file. With that end still open, the read would wait for ever.
        for (long step = 0; ::read(report[0], &step, sizeof step) == sizeof step;)
            done = step + 1;
        ::close(report[0]);
        // A child that left by _exit(2) was not ended by a signal, which tells a failed write from
        // the intended kill.
        ASSERT_TRUE(WIFSIGNALED(status)) << "a write of the loop failed";

        CString error;
        // Comes before the reading through shapelib, because opening the layer first settles a
        // write that was cut short.
        CMoMapLayer reopened = Open(dir.path(), "Live", &error);
        ASSERT_FALSE(reopened.IsEmpty()) << "after " << done << " steps: " << error.GetString();
        // The step under way when the process died may have gone through as well.
        const std::vector<LoopRecord> records = ReadLoopRecords(stem);
        // Up to the last report everything must be there. One step more is allowed, since the
        // child can die after writing a step and before reporting it; anything in between or
        // beyond is a failure.
        EXPECT_TRUE(records == LoopStateAfter(done) || records == LoopStateAfter(done + 1)) << done << " steps";
        EXPECT_EQ(reopened.GetRecords().GetCount(), static_cast<long>(records.size()));
        EXPECT_EQ(ReadShxColourWord(stem + ".shx"), 0x0000FF00u);
        EXPECT_EQ(ReplacementLeftovers(dir.path()), QStringList());
        EXPECT_TRUE(RunOgrInfo(stem + ".shp", false).contains(QString("Feature Count: %1").arg(records.size())));
    }
}

TEST(ShapefileLayerTest, ARecordWriteThatFailsHalfWayLeavesTheFilesAsTheyWereAndIsToldOnce)
{
    QTemporaryDir dir;
    CMoMapLayer layer = Create(dir.path(), "Live", moShapeTypePoint, PointDesc());
    CMoRecordset records = layer.GetRecords();
    for (long i = 0; i < 50; ++i)
        AddPoint(records, i, i, i, "a");
    EXPECT_FALSE(records.TakeUntoldFailure());
    {
        // The .shp takes part of the new record, the .dbf none of it.
        const FileSizeLimit limit(static_cast<rlim_t>(QFileInfo(dir.path() + "/Live.shp").size() + 10));
        AddPoint(records, 99, 99, 99, "b");
    }
    EXPECT_FALSE(records.GetLastError().IsEmpty());
    EXPECT_EQ(records.GetLastErrorNumber(), EFBIG);
    // Asking takes the failure away, so the second call returns false and a user is told once. The
    // last error itself stays readable until a write succeeds.
    EXPECT_TRUE(records.TakeUntoldFailure());
    EXPECT_FALSE(records.TakeUntoldFailure());
    CString error;
    // The ten bytes that did go through must be gone again, or the .shp would not agree with the
    // .dbf and its own index.
    EXPECT_EQ(Open(dir.path(), "Live", &error).GetRecords().GetCount(), 50) << error.GetString();
    EXPECT_EQ(ReplacementLeftovers(dir.path()), QStringList());
    // The record stays pending and goes with the next write.
    AddPoint(records, 100, 100, 100, "c");
    // A successful write clears both the message and the number.
    EXPECT_TRUE(records.GetLastError().IsEmpty());
    EXPECT_EQ(records.GetLastErrorNumber(), 0);
    // The fifty records, the one that failed and the new one: the record held back was neither
    // lost nor written twice.
    EXPECT_EQ(Open(dir.path(), "Live").GetRecords().GetCount(), 52);
}

TEST(ShapefileLayerTest, AReplacementThatFailsWhileMovingPutsTheOldFilesBack)
{
    QTemporaryDir dir;
    CMoMapLayer layer = Create(dir.path(), "Set", moShapeTypePoint, PointDesc());
    CMoRecordset records = layer.GetRecords();
    AddPoint(records, 1, 1, 1, "a");
    // A folder where the new .cpg must go makes the last move fail after the others succeeded.
    ASSERT_TRUE(QFile::remove(dir.path() + "/Set.cpg"));
    // A file can't be moved over a folder. The .cpg is removed first because its name has to be
    // free for the folder.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Set.cpg"));
    records.SetAutoFlush(FALSE);
    AddPoint(records, 2, 2, 2, "b");
    // The files already moved in have to be taken out again and the old ones put back, so that no
    // mixture of both sets remains.
    EXPECT_FALSE(records.StopEditing());
    EXPECT_TRUE(records.GetLastError().Find("无法替换文件") >= 0) << records.GetLastError().GetString();
    // The folder is still in the way, so the pending record doesn't reach the files here either,
    // and the set opens with its one old record.
    layer.ReleaseFiles();
    EXPECT_EQ(Open(dir.path(), "Set").GetRecords().GetCount(), 1);
    EXPECT_EQ(ReplacementLeftovers(dir.path()), QStringList());
}

TEST(ShapefileLayerTest, RealFilesOpenOrAreRefusedByName)
{
    for (const char* folder : {"misc", "mexico"}) {
        QDir dir(QString::fromStdString(TestDataDir() + "/" + folder));
        for (const QFileInfo& file : dir.entryInfoList({"*.shp"}, QDir::Files)) {
            CString error;
            CMoMapLayer layer = Open(dir.path(), file.completeBaseName().toUtf8().constData(), &error);
            // A refusal is a valid outcome for these files, provided that the message names the
            // file. Whatever opens must be walkable from start to end.
            if (layer.IsEmpty()) {
                EXPECT_TRUE(error.Find(file.completeBaseName().toUtf8().constData()) >= 0) << error;
                continue;
            }
            CMoRecordset records = layer.GetRecords();
            long walked = 0;
            for (records.MoveFirst(); !records.GetEOF(); records.MoveNext())
                ++walked;
            // Walking by the cursor and counting must agree, and a file without records gives 0
            // for both.
            EXPECT_EQ(walked, records.GetCount()) << file.fileName().toStdString();
        }
    }
    const std::string bad = TestDataDir() + "/bad";
    CString error;
    EXPECT_TRUE(Open(QString::fromStdString(bad), "corrupt_too_long", &error).IsEmpty());
    // The text stops at ".sh" so that it fits the .shp and the .shx alike, whichever the reader
    // finds damaged first.
    EXPECT_TRUE(error.Find("corrupt_too_long.sh") >= 0) << error;
    EXPECT_TRUE(Open(QString::fromStdString(bad), "latin1", &error).IsEmpty());
    EXPECT_EQ(error, "latin1.shx: missing");
}

TEST(ShapefileLayerTest, DamagedSetsAreRefusedWithTheFileAndTheProblem)
{
    QTemporaryDir dir;
    CMoMapLayer layer = Create(dir.path(), "Good", moShapeTypePoint, PointDesc());
    CMoRecordset records = layer.GetRecords();
    records.SetAutoFlush(FALSE);
    for (long i = 0; i < 4; ++i)
        AddPoint(records, i, i, i, "a");
    records.SetAutoFlush(TRUE);
    // Writes are finished and the layer lets go of the files, so every copy below starts from the
    // same complete set.
    layer.ReleaseFiles();

    // One change to one file of the set, and the beginning of the message it must lead to. A
    // negative offset selects resizing; otherwise the bytes overwrite what is there and the size
    // is unused.
    struct Damage {
        const char* ext;
        qint64 offset;  // -1: truncate to size
        QByteArray bytes;  // written at offset
        qint64 size;
        const char* expected;
    };
    // Four points make a .shp of 100 + 4 * 28 = 212 bytes, so 150 cuts into the second record. The
    // .shx of 100 + 4 * 8 = 132 bytes loses two entries at 116. Offset 4 of a .dbf holds the
    // number of records. In a .shp, 32 holds the shape type of the file and 108 that of the first
    // record, after the 100-byte header and the 8 bytes before the record.
    const Damage damages[] = {
        {".shp", -1, {}, 150, "Good.shp: truncated"},
        {".shx", -1, {}, 116, "Good.shx: truncated"},
        {".dbf", -1, {}, 1000, "Good.dbf: "},
        {".dbf", 4, QByteArray("\x05\x00\x00\x00", 4), 0, "Good.dbf: holds 5 records, the .shp holds 4"},
        {".dbf", 4, QByteArray("\xFF\xFF\xFF\x7F", 4), 0, "Good.dbf: holds"},
        {".shp", 32, QByteArray("\x1F\x00\x00\x00", 4), 0, "Good.shp: unsupported shape type 31"},
        {".shp", 108, QByteArray("\x03\x00\x00\x00", 4), 0, "Good.shp: record 1: shape type 3 in a file of type 1"},
        {".shx", 0, QByteArray("\x00\x00\x00\x00", 4), 0, "Good.shx: not a shapefile"},
    };
    for (const Damage& damage : damages) {
        // A fresh copy for each case, so that the damages don't add up.
        QTemporaryDir copyDir;
        CopySet(dir.path().toStdString(), "Good", copyDir.path());
        QFile file(copyDir.path() + "/Good" + damage.ext);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        if (damage.offset < 0) {
            file.resize(damage.size);
        }
        else {
            file.seek(damage.offset);
            file.write(damage.bytes);
        }
        file.close();
        CString error;
        EXPECT_TRUE(Open(copyDir.path(), "Good", &error).IsEmpty()) << damage.expected;
        // Position 0 means that the message begins with the expected text, so an entry may give
        // just the start of it.
        EXPECT_EQ(error.Find(damage.expected), 0) << error << " / " << damage.expected;
    }
}

// Other programs leave NaN, infinities and 1e308 in coordinates: such a shape is read as a null
// shape, its record and attributes kept, so that the layer's extent is that of the real shapes.
TEST(ShapefileLayerTest, ShapesWhoseCoordinatesAreNoUsableNumbersAreSkippedAndCounted)
{
    QTemporaryDir dir;
    const std::string shp = CopySet(TestDataDir() + "/mexico", "cities", dir.path());
    const ShapefileReadResult original = ReadShapefileSet(ShapefilePaths::Beside(shp));
    ASSERT_TRUE(original.table);
    // The untouched file must skip nothing; otherwise the count below could not be put down to the
    // changed records.
    EXPECT_EQ(original.skippedShapes, 0u);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // One bad coordinate is enough to make the shape unusable, whether x or y. The last pair is an
    // ordinary finite number that is far too large for a position.
    const struct {
        double x, y;
    } unusable[] = {{nan, 25.0}, {-100.0, inf}, {1e308, 20.0}, {-100.0, -1e10}};
    FeatureBox kept;
    // The expected extent is built from the original set without its first four records, the ones
    // about to be overwritten.
    for (std::size_t i = std::size(unusable); i < original.table->SlotCount(); ++i)
        kept.Add(original.table->BoxOf(i));
    for (int i = 0; i < static_cast<int>(std::size(unusable)); ++i)
        SetPointCoordinates(shp, i, unusable[i].x, unusable[i].y);

    const ShapefileReadResult read = ReadShapefileSet(ShapefilePaths::Beside(shp));
    ASSERT_TRUE(read.table) << read.error;
    EXPECT_EQ(read.skippedShapes, std::size(unusable));
    // The null shapes keep their slots. Dropping them would shift the later shapes against their
    // rows in the .dbf.
    EXPECT_EQ(read.table->SlotCount(), original.table->SlotCount());
    for (std::size_t i = 0; i < std::size(unusable); ++i) {
        EXPECT_TRUE(read.table->Shapes().View(i).IsNull()) << i;
        // Compares the first column with the original, so the attributes are shown to belong to
        // the same records as before.
        EXPECT_EQ(read.table->GetValue(i, 0).text, original.table->GetValue(i, 0).text) << i;
    }
    const FeatureBox extent = read.table->Extent();
    // Exact comparison is possible because both boxes come from the same stored coordinates.
    EXPECT_EQ(std::vector({extent.minX, extent.minY, extent.maxX, extent.maxY}),
              std::vector({kept.minX, kept.minY, kept.maxX, kept.maxY}));
}

TEST(ShapefileLayerTest, SiblingsFollowTheCaseOfTheShpAndTextsFollowTheCpg)
{
    QTemporaryDir dir;
    CMoMapLayer layer = Create(dir.path(), "Upper", moShapeTypePoint, PointDesc());
    CMoRecordset records = layer.GetRecords();
    // The four bytes are one character in UTF-8, and the whole character becomes a single question
    // mark, not one for each byte.
    AddPoint(records, 1, 1, 1, "\xF0\x9F\x98\x80");  // not in GBK: written as '?'
    AddPoint(records, 2, 2, 2, "中");
    layer.ReleaseFiles();
    // Three files get extensions in capitals while the .cpg keeps small letters, so the reader has
    // to find siblings in either case.
    for (const char* ext : {"shp", "shx", "dbf"})
        QFile::rename(dir.path() + "/Upper." + ext, dir.path() + "/Upper." + QString(ext).toUpper());
    QFile cpg(dir.path() + "/Upper.cpg");
    ASSERT_TRUE(cpg.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Changes the stated encoding but not the .dbf. The two bytes D6 and D0 are one character in
    // GBK and the letters Ö and Ð here, so the result shows which encoding the reader went by.
    cpg.write("CP1252");  // now the GBK bytes of 中 read as two Latin characters
    cpg.close();
    CMoRecordset read = Open(dir.path(), "Upper").GetRecords();
    ASSERT_EQ(read.GetCount(), 2);
    // A newly read recordset stands on its first record, so no MoveFirst is needed. The question
    // mark is the same byte in both encodings.
    EXPECT_EQ(read.GetFields().Item("NAME").GetValueAsString(), "?");
    read.MoveNext();
    EXPECT_EQ(read.GetFields().Item("NAME").GetValueAsString(), "ÖÐ");
}

TEST(ShapefileLayerTest, NewRecordsConvertEachValueToItsFieldAndTakePointsAsTheirShapes)
{
    QTemporaryDir dir;
    CMoMapLayer layer = Create(dir.path(), "Kinds", moShapeTypePoint, PointDesc());
    CMoRecordset records = layer.GetRecords();
    records.SetAutoFlush(FALSE);
    records.Reserve(4);  // room made in advance changes nothing of what is stored
    // A value given to a field and the text expected back from it. An empty text stands for a null
    // or an empty value.
    struct Case {
        const char* field;
        std::function<void(CMoField&)> set;  // none: the field is left as AddNew made it
        const char* stored;
    };
    // Whole numbers are rounded, with halves away from zero: 2.6 gives 3 and -2.5 gives -3. NaN, a
    // number too large such as 3e9 and text that is no number leave the field empty and don't
    // fail. Text holding a number is converted, and a number given to a text field becomes its
    // text.
    const Case cases[] = {
        {"ID", [](CMoField& f) { f.SetValue(2.6); }, "3"},
        {"ID", [](CMoField& f) { f.SetValue(-2.5); }, "-3"},
        {"ID", [](CMoField& f) { f.SetValue(std::nan("")); }, ""},
        {"ID", [](CMoField& f) { f.SetValue(3e9); }, ""},
        {"ID", [](CMoField& f) { f.SetValue(7L); }, "7"},
        {"ID", [](CMoField& f) { f.SetValue("12"); }, "12"},
        {"ID", nullptr, ""},
        {"RSRP", [](CMoField& f) { f.SetValue(-80.5); }, "-80.5"},
        {"RSRP", [](CMoField& f) { f.SetValue(4L); }, "4"},
        {"RSRP", [](CMoField& f) { f.SetValue("x"); }, ""},
        {"NAME", nullptr, ""},
        {"NAME", [](CMoField& f) { f.SetValue(-80.5); }, "-80.5"},
        {"NAME", [](CMoField& f) { f.SetValue("海淀区"); }, "海淀区"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.field << " " << c.stored);
        records.AddNew();
        CMoField field = records.GetFields().Item(c.field);
        if (c.set)
            c.set(field);
        records.Update();
        // Read after Update and before anything is written, so the conversion must happen when the
        // value is stored and not on the way to the file.
        EXPECT_EQ(records.GetFields().Item(c.field).GetValueAsString(), c.stored);
    }

    // A point is stored as the same shape whether given as a point or as a shape; a point layer
    // takes it, a line layer and an empty point store a null shape.
    CMoMapLayer lines = Create(dir.path(), "Lines", moShapeTypeLine, PointDesc());
    for (CMoMapLayer* target : {&layer, &lines}) {
        for (const CMoPoint& point : {CMoPoint::Make(116.25, 39.5), CMoPoint()}) {
            CMoRecordset added = target->GetRecords();
            // Each entry says whether the stored shape is empty and gives its x, with 0 in place
            // of an x that an empty shape can't give.
            std::vector<std::pair<bool, double>> stored;
            // The same point is given once as it is and once wrapped in a shape, since the field
            // takes both and they must end alike.
            for (bool asShape : {false, true}) {
                added.AddNew();
                CMoField shape = added.GetFields().Item("Shape");
                if (asShape)
                    shape.SetValue(CMoShape(point));
                else
                    shape.SetValue(point);
                added.Update();
                const CMoShape back = added.GetFields().Item("Shape").GetShape();
                stored.emplace_back(back.IsEmpty(), back.IsEmpty() ? 0.0 : back.AsPoint().GetX());
            }
            // Of the four combinations one keeps its shape: a real point in the point layer. The
            // others still add their record, with a null shape.
            const bool kept = target == &layer && !point.IsEmpty();
            EXPECT_EQ(stored[0], stored[1]);
            // The first value of the pair means empty, so it is the opposite of kept: (false,
            // 116.25) for the stored point and (true, 0.0) for the rest.
            EXPECT_EQ(stored[0], std::make_pair(!kept, kept ? 116.25 : 0.0));
        }
    }
}
