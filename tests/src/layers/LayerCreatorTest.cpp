// Result shapefiles from layer descriptions: the field list, the mapping of ADO types to the
// shapefile's fields, the route sets, and creations that make nothing.
#include <gtest/gtest.h>

#include "basekit/db/AdoTypes.h"
#include "layers/CLayerCreator.h"
#include "layers/CLayerTableDesc.h"
#include "molib/data/wrappers/CMoRecordset.h"
#include "molib/data/wrappers/CMoTableDesc.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

// Each creation test fills a description with a path, a symbol type and column items, hands it to
// the creator and reads the field table back from the returned map layer. Success shows as a
// non-empty layer, failure as an empty one with the reason in GetLastError. The route tests pass
// just a path, because those sets get their shape and field from the creator. The first test needs
// no creator or disk and checks the description's list by itself.
CTableDescItem Item(int index, const char* name, int type, int size = -1, int precision = -1, int scale = -1)
{
    CTableDescItem item;
    item.m_nIndex = index;
    item.m_strName = name;
    item.m_nType = type;
    // Measures the caller leaves out stay -1. The mapping cases rely on this: a date column with
    // no size still gets length 20, and an integer with no precision still gets 9.
    item.m_nDefinedSize = size;
    item.m_nPrecision = precision;
    item.m_nScale = scale;
    return item;
}

TEST(LayerTableDescTest, ItemsKeepTheirOrderAndOutOfRangePlacesGiveNothing)
{
    CLayerTableDesc desc;
    // 21 is the shape used when SetSymbolType is not called, which is why the failure message for
    // the path without a folder names 21.
    EXPECT_EQ(desc.GetSymbolType(), 21);
    desc.SetLayerPath("/p/Map/Cover.shp");
    desc.SetSymbolType(23);
    desc.AddItem(Item(0, "Zone", adChar, 256));
    desc.AddItem(Item(1, "Count", adInteger));
    // Taken before the items are removed, so the last check can show that the copy has its own
    // list: it still holds 2 items when the source holds 0.
    const CLayerTableDesc copy = desc;
    EXPECT_EQ(copy.GetFieldNames(), std::vector<CString>({"Zone", "Count"}));
    // The item is filled beforehand so that a refused GetItem can be seen to leave its output
    // alone. With two items the valid places are 0 and 1, so -1 and 2 lie just outside either end.
    CTableDescItem item = Item(7, "untouched", adDouble);
    for (int place : {-1, 2}) {
        EXPECT_EQ(copy.GetItem(place, item), 0);
        EXPECT_EQ(item.m_strName, "untouched");
    }
    ASSERT_EQ(copy.GetItem(1, item), 1);
    EXPECT_EQ(item.m_strName, "Count");
    // Removal empties the item list only; the path and symbol type set earlier must survive it.
    desc.RemoveAllItems();
    EXPECT_EQ(desc.GetItemCount(), 0);
    EXPECT_TRUE(desc.GetFieldNames().empty());
    EXPECT_EQ(desc.GetLayerPath(), "/p/Map/Cover.shp");
    EXPECT_EQ(desc.GetSymbolType(), 23);
    EXPECT_EQ(copy.GetItemCount(), 2);
}

class LayerCreatorTest : public ::testing::Test {
protected:
    CString PathOf(const char* file) const { return (dir.path() + "/" + file).toUtf8().constData(); }
    // Hidden files are asked for explicitly because Qt leaves them out otherwise, and a stray name
    // starting with a dot would go unseen. Sorting by name lets the result be compared with a
    // fixed list.
    QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    // The folder is deleted with the fixture, and gtest builds a new fixture for each test, so no
    // test sees another's files. Members are destroyed in reverse order, so the creator goes
    // before the folder.
    QTemporaryDir dir;
    CLayerCreator creator;
};

TEST_F(LayerCreatorTest, AdoTypesBecomeLongDoubleOrStringFields)
{
    struct Case {
        CTableDescItem item;
        long type;
        short lengthOrPrecision;  // length of a string, precision of a number
        short scale;  // numbers only
    };
    // String sizes are capped at 254: 300 becomes 254, while 254 and 40 pass unchanged. Date and
    // time columns become strings of 20 even when a size of 300 is given. Floating and decimal
    // types keep their precision but get scale 6 whatever was asked, so Numeric 16,9 becomes 16,6.
    // Other types shown, including the unset -1, become a long of precision 9, even where 4 was
    // given.
    const Case cases[] = {
        {Item(0, "C300", adChar, 300), moLib::moString, 254, 0},
        {Item(0, "C254", adChar, 254), moLib::moString, 254, 0},
        {Item(0, "C40", adChar, 40), moLib::moString, 40, 0},
        {Item(0, "BSTR", adBSTR, 30), moLib::moString, 30, 0},
        {Item(0, "WChar", adWChar, 30), moLib::moString, 30, 0},
        {Item(0, "VarChar", adVarChar, 30), moLib::moString, 30, 0},
        {Item(0, "LongVar", adLongVarChar, 30), moLib::moString, 30, 0},
        {Item(0, "VarWChar", adVarWChar, 30), moLib::moString, 30, 0},
        {Item(0, "LongVarW", adLongVarWChar, 30), moLib::moString, 30, 0},
        {Item(0, "Stamp", adDBTimeStamp, 300), moLib::moString, 20, 0},
        {Item(0, "Date", adDate), moLib::moString, 20, 0},
        {Item(0, "DBDate", adDBDate), moLib::moString, 20, 0},
        {Item(0, "DBTime", adDBTime), moLib::moString, 20, 0},
        {Item(0, "Decimal", adDecimal, -1, 12, 2), moLib::moDouble, 12, 6},
        {Item(0, "Double", adDouble, -1, 15), moLib::moDouble, 15, 6},
        {Item(0, "Single", adSingle, -1, 10), moLib::moDouble, 10, 6},
        {Item(0, "Numeric", adNumeric, -1, 16, 9), moLib::moDouble, 16, 6},
        {Item(0, "Boolean", adBoolean), moLib::moLong, 9, 0},
        {Item(0, "Unset", -1), moLib::moLong, 9, 0},
        {Item(0, "Small", adSmallInt, -1, 4), moLib::moLong, 9, 0},
        {Item(0, "Integer", adInteger), moLib::moLong, 9, 0},
        {Item(0, "Big", adBigInt), moLib::moLong, 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item.m_strName.GetString());
        CLayerTableDesc desc;
        desc.SetLayerPath(PathOf("mapped.shp"));
        desc.AddItem(c.item);
        // Every case creates the same path again, so this also exercises creation over an existing
        // set. The layer is scoped to the loop body and is gone before the next case begins.
        const moLib::CMoMapLayer layer = creator.CreateLayer(&desc);
        ASSERT_FALSE(layer.IsEmpty()) << creator.GetLastError();
        const moLib::CMoTableDesc fields = layer.GetRecords().GetTableDesc();
        ASSERT_EQ(fields.GetFieldCount(), 1);
        EXPECT_EQ(fields.GetFieldName(0), c.item.m_strName);
        EXPECT_EQ(fields.GetFieldType(0), c.type);
        // Length is compared for strings only, precision and scale for numbers only; the scale
        // column of a string row is never read.
        if (c.type == moLib::moString) {
            EXPECT_EQ(fields.GetFieldLength(0), c.lengthOrPrecision);
        }
        else {
            EXPECT_EQ(fields.GetFieldPrecision(0), c.lengthOrPrecision);
            EXPECT_EQ(fields.GetFieldScale(0), c.scale);
        }
    }
}

TEST_F(LayerCreatorTest, TheItemsIndexNotItsPlaceIsTheFieldsPosition)
{
    CLayerTableDesc desc;
    // Only the last extension is dropped to form the layer name, so a.b.shp gives a.b.
    desc.SetLayerPath(PathOf("a.b.shp"));
    desc.SetSymbolType(22);
    // Added in reverse on purpose: the item with index 1 comes first, yet it must end up as field
    // 1, after the item with index 0.
    desc.AddItem(Item(1, "Second", adInteger));
    desc.AddItem(Item(0, "First", adChar, 10));
    const moLib::CMoMapLayer layer = creator.CreateLayer(&desc);
    ASSERT_FALSE(layer.IsEmpty()) << creator.GetLastError();
    EXPECT_EQ(layer.GetName(), "a.b");
    EXPECT_EQ(layer.GetShapeType(), 22);
    const moLib::CMoTableDesc fields = layer.GetRecords().GetTableDesc();
    EXPECT_EQ(fields.GetFieldName(0), "First");
    EXPECT_EQ(fields.GetFieldName(1), "Second");
    EXPECT_TRUE(creator.GetLastError().IsEmpty());
    // The mark of a new set stays until its first save has ended.
    EXPECT_EQ(Files(), QStringList({"a.b.cpg", "a.b.dbf", "a.b.prj", "a.b.shp", "a.b.shx", "a.b.~new"}));
}

TEST_F(LayerCreatorTest, RouteSetsHaveOneIdField)
{
    // The shape type selects the creator call below and is also the value expected back from the
    // layer.
    for (const auto& [file, shapeType] : {std::pair{"route_line.shp", 22L}, std::pair{"route_point.shp", 21L}}) {
        CString path = PathOf(file);
        const moLib::CMoMapLayer layer =
            shapeType == 22 ? creator.CreateRouteLineLayer(path) : creator.CreateRoutePointLayer(path);
        ASSERT_FALSE(layer.IsEmpty()) << file << ": " << creator.GetLastError();
        EXPECT_EQ(layer.GetShapeType(), shapeType);
        const moLib::CMoTableDesc fields = layer.GetRecords().GetTableDesc();
        ASSERT_EQ(fields.GetFieldCount(), 1);
        EXPECT_EQ(fields.GetFieldName(0), "ID");
        EXPECT_EQ(fields.GetFieldType(0), moLib::moLong);
        EXPECT_EQ(fields.GetFieldPrecision(0), 9);
    }
}

TEST_F(LayerCreatorTest, DescriptionsThatCannotMakeASetMakeNothing)
{
    struct Case {
        CString path;
        bool withItem;
        const char* error;
    };
    // The middle row has a usable path but no item, and the last has an item but a path with no
    // folder, so each message can be tied to its own cause.
    const Case cases[] = {
        {"", true, "图层路径为空"},
        {PathOf("bare.shp"), false, "图层没有属性字段"},
        {"nofolder.shp", true, "无法加入数据集\"\"（形状类型 21）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.GetString());
        CLayerTableDesc desc;
        desc.SetLayerPath(c.path);
        if (c.withItem)
            desc.AddItem(Item(0, "ID", adInteger));
        EXPECT_TRUE(creator.CreateLayer(&desc).IsEmpty());
        // One creator serves all rows, so each failure must replace the message of the one before
        // it.
        EXPECT_EQ(creator.GetLastError(), c.error);
    }
    EXPECT_TRUE(Files().isEmpty());
    // A path without a folder could resolve against the working directory, which the listing of
    // the temporary folder does not cover.
    EXPECT_FALSE(QDir::current().exists(".shp"));
    CString empty;
    EXPECT_TRUE(creator.CreateRoutePointLayer(empty).IsEmpty());
}

}  // namespace
