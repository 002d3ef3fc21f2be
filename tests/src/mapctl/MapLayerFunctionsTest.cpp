// Path splitting at either separator; lines from point to point; AddLayer: a shapefile added on
// top with its colour and renderer, every failure thrown as a text; field values set by name,
// texts too, unknown names ignored.
#include <gtest/gtest.h>

#include "../../molib/TestLayers.h"
#include "mapctl/CMap1Ex.h"
#include "mapctl/CreateLine.h"
#include "mapctl/MapFilePath.h"
#include "mapctl/MapLayerFunctions.h"
#include "molib/core/Factory.h"
#include "molib/data/wrappers/CMoMapLayer.h"
#include "molib/data/wrappers/CMoRecordset.h"
#include "molib/geometry/CMoParts.h"
#include "molib/geometry/CMoPoint.h"
#include "molib/geometry/CMoPoints.h"
#include "molib/render/CMoValueMapRenderer.h"
#include "molib/symbols/CMoSymbol.h"

#include <QTemporaryDir>

using namespace moLib;

namespace {

// A path with no separator has no directory, and its name and title come out empty too, while the
// base name and extension are still found: "b.shp" gives "b" and "shp" beside three empty texts.
// In a mixed path the later separator decides, whichever kind it is, so "C:\maps/road" splits
// before "road".
TEST(MapFilePathTest, SplitsAtTheLastSeparatorOfEitherKind)
{
    struct Case {
        const char* path;
        const char* directory;
        const char* name;
        const char* title;
        const char* baseName;
        const char* extension;
    };
    const Case cases[] = {
        {"C:\\a\\b.shp", "C:\\a", "b.shp", "b", "b", "shp"},
        {"b.shp", "", "", "", "b", "shp"},
        {"/home/eng/Map/Cells_GSM.shp", "/home/eng/Map", "Cells_GSM.shp", "Cells_GSM", "Cells_GSM", "shp"},
        {"/home/eng\\Map/site.v2.shp", "/home/eng\\Map", "site.v2.shp", "site.v2", "site.v2", "shp"},
        {"C:\\maps/road", "C:\\maps", "road", "road", "road", ""},
        // The extension is what follows the last dot, even one in a folder name.
        {"/data.d\\plan", "/data.d", "plan", "plan", "plan", "d\\plan"},
        {"/zone/", "/zone", "", "", "", ""},
        {"", "", "", "", "", ""},
    };
    // The path goes into each message, since the five checks are the same for every row and a
    // failure would not tell which row it came from.
    for (const Case& c : cases) {
        EXPECT_EQ(GetFileDirectory(c.path), CString(c.directory)) << c.path;
        EXPECT_EQ(GetFileName(c.path), CString(c.name)) << c.path;
        EXPECT_EQ(GetFileTitle(c.path), CString(c.title)) << c.path;
        EXPECT_EQ(GetFileBaseName(c.path), CString(c.baseName)) << c.path;
        EXPECT_EQ(GetFileExt(c.path), CString(c.extension)) << c.path;
    }
}

TEST(CreateLineTest, OnePartFromTheFirstPointToTheSecondAndNothingWhenAnObjectCannotBeMade)
{
    const CMoLine line = CreateLine(116.1, 39.9, 116.3, 39.7);
    // These checks stop the test at once, because reading a part or a point that is not there
    // would make the later lines meaningless.
    ASSERT_FALSE(line.IsEmpty());
    ASSERT_EQ(line.GetParts().GetCount(), 1);
    const CMoPoints points = line.GetParts().Item(0);
    ASSERT_EQ(points.GetCount(), 2);
    // The doubles are compared exactly, so the coordinates must pass through the line without
    // rounding.
    EXPECT_EQ(std::make_pair(points.Item(0).GetX(), points.Item(0).GetY()), std::make_pair(116.1, 39.9));
    EXPECT_EQ(std::make_pair(points.Item(1).GetX(), points.Item(1).GetY()), std::make_pair(116.3, 39.7));

    // One kind fails at a time and is cleared before the next, so each of the three objects is
    // shown to matter by itself. The result is an empty line, not an exception.
    for (const std::string_view kind : {ProgID::Point, ProgID::Points, ProgID::Line}) {
        Factory::FailCreation(kind);
        EXPECT_TRUE(CreateLine(0, 0, 1, 1).IsEmpty()) << kind;
        Factory::ClearFailures();
    }
}

class AddLayerTest : public ::testing::Test {
protected:
    void SetUp() override { MakeLayer(folder, "roads", 22); }
    // Failures are set through static calls and so outlast the fixture; left in place, they would
    // break the tests that follow.
    void TearDown() override { Factory::ClearFailures(); }

    // The text AddLayer throws for path, or "" when it throws nothing.
    CString ThrownBy(const QString& path)
    {
        // Only a CString is caught. An exception of another type leaves this method and fails the
        // test, and a successful call leaves its layer in the map.
        try {
            AddLayer(&map, path.toUtf8().constData(), -1, nullptr);
        }
        catch (const CString& text) {
            return text;
        }
        return CString();
    }

    // The order of these members matters: folder is initialised from dir, and the map, declared
    // last, is destroyed before dir removes the files.
    QTemporaryDir dir;
    QString folder = dir.path();
    CMap1Ex map;
};

TEST_F(AddLayerTest, AddsTheShapefileOnTopWithItsColourAndRenderer)
{
    CMoValueMapRenderer renderer;
    ASSERT_TRUE(renderer.CreateDispatch("MapObjects2.ValueMapRenderer"));
    AddLayer(&map, (folder + "/roads.shp").toUtf8().constData(), 0x0000FF, renderer.GetDispatch());
    // The second layer goes on top, which moves the coloured one from index 0 to index 1.
    AddLayer(&map, (folder + "/roads.shp").toUtf8().constData(), -1, nullptr);
    ASSERT_EQ(map.GetLayers().GetCount(), 2);
    const CMoMapLayer coloured(map.GetLayers().Item(short{1}));
    ASSERT_FALSE(coloured.IsEmpty());
    EXPECT_EQ(coloured.GetName(), CString("roads"));
    EXPECT_EQ(CMoSymbol(coloured.GetSymbol()).GetColor(), 0x0000FFU);
    EXPECT_EQ(coloured.GetRenderer(), renderer.GetDispatch());
    EXPECT_EQ(CMoMapLayer(map.GetLayers().Item(short{0})).GetRenderer(), nullptr);
    EXPECT_EQ(GetLayerType(map.GetLayers(), 0), 0);
    // With two layers the valid indexes are 0 and 1, so 2 is just past the end and answers -1.
    EXPECT_EQ(GetLayerType(map.GetLayers(), 2), -1);
}

TEST_F(AddLayerTest, EveryFailureThrowsATextAndAddsNothing)
{
    struct Case {
        const char* failingKind;  // made to fail, or null
        QString path;
        QString text;
    };
    const Case cases[] = {
        {"MapObjects2.DataConnection", folder + "/roads.shp", "unable to create MapObjects2.DataConnection"},
        {nullptr, folder + "/missing/roads.shp", "unable to connect to database"},
        {"MapObjects2.MapLayer", folder + "/roads.shp", "unable to create MapObjects2.MapLayer"},
        {nullptr, folder + "/rivers.shp", "unable to find " + folder + "/rivers.shp (rivers.shp: missing)"},
    };
    for (const Case& c : cases) {
        // The last row's failure must go first: the rows for a missing folder and a missing file
        // need every object to be creatable.
        Factory::ClearFailures();
        if (c.failingKind)
            Factory::FailCreation(c.failingKind);
        EXPECT_EQ(ThrownBy(c.path), CString(c.text.toUtf8().constData()));
        // The rows share one map, so a layer left by an earlier failure would show here as well.
        EXPECT_EQ(map.GetLayers().GetCount(), 0);
    }
}

TEST_F(AddLayerTest, FieldValuesAreSetOnTheCurrentRecordByName)
{
    CMoMapLayer layer = MakeLayer(folder, "marks", 21);
    CMoRecordset records = layer.GetRecords();
    records.AddNew();
    const CMoPoint point = CMoPoint::Make(116.3, 39.9);
    // A value goes into the record that AddNew opened, and Update stores it, so each record below
    // keeps this order.
    SetFieldValue(records.GetFields(), "ID", 7L);
    SetFieldValue(records.GetFields(), "Shape", point.GetDispatch());
    records.Update();
    records.AddNew();
    SetFieldValue(records.GetFields(), "ID", 8.0);
    SetFieldValue(records.GetFields(), "NoSuchField", 9L);  // ignored
    records.Update();
    // Texts, a literal too (not taken for a bool), convert as the field's type allows.
    records.AddNew();
    SetFieldValue(records.GetFields(), "ID", CString("12"));
    records.Update();
    records.AddNew();
    SetFieldValue(records.GetFields(), "ID", "13");
    records.Update();

    std::vector<AttributeValue> ids;
    // The values are expected as longs in the order the records were added: 8.0 must come back as
    // 8, and the texts "12" and "13" as numbers.
    for (records.MoveFirst(); !records.GetEOF(); records.MoveNext())
        ids.push_back(records.GetFields().Item("ID").GetValue());
    EXPECT_EQ(ids, std::vector<AttributeValue>({7L, 8L, 12L, 13L}));
    // The loop ended past the last record, so the first one, the only one given a point, has to be
    // made current again.
    records.MoveFirst();
    EXPECT_DOUBLE_EQ(records.GetFields().Item("Shape").GetShape().AsPoint().GetX(), 116.3);
}

}  // namespace
