// A layer's DBF, written in blocks after shapelib's header, holds the same bytes as shapelib's own
// writes of the same records one at a time.

#include "ShapefileTestSupport.h"

#include "molib/data/shapefile/TextCodec.h"
#include "molib/data/wrappers/CMoDataConnection.h"
#include "molib/data/wrappers/CMoFields.h"
#include "molib/data/wrappers/CMoGeoDataset.h"
#include "molib/data/wrappers/CMoMapLayer.h"
#include "molib/data/wrappers/CMoRecordset.h"
#include "molib/data/wrappers/CMoTableDesc.h"
#include "molib/geometry/CMoPoint.h"

#include <gtest/gtest.h>
#include <shapefil.h>

#include <string>

using namespace moLib;

namespace {

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The layer's fields (number, decimals, GBK text as wide as a label, boolean) and count points,
// some with fields left null.
void WriteLayer(const QString& folder, int count)
{
    CMoTableDesc desc;
    ASSERT_TRUE(desc.CreateDispatch("MapObjects2.TableDesc"));
    desc.SetFieldCount(4);
    const char* names[] = {"ID", "RSRP", "CUST_LABEL", "SERVING"};
    const long types[] = {moLong, moDouble, moString, moBoolean};
    for (short i = 0; i < 4; ++i) {
        desc.SetFieldName(i, names[i]);
        desc.SetFieldType(i, types[i]);
        desc.SetFieldPrecision(i, types[i] == moDouble ? 15 : 9);
        desc.SetFieldLength(i, types[i] == moString ? 254 : -1);
        desc.SetFieldScale(i, types[i] == moDouble ? 9 : 0);
    }
    CMoDataConnection connection;
    ASSERT_TRUE(connection.CreateDispatch("MapObjects2.DataConnection"));
    connection.SetDatabase(folder.toUtf8().constData());
    ASSERT_TRUE(connection.Connect());
    CMoGeoDataset dataset = connection.AddGeoDataset("Blocks", moShapeTypePoint, desc);
    ASSERT_FALSE(dataset.IsEmpty());
    CMoMapLayer layer;
    ASSERT_TRUE(layer.CreateDispatch("MapObjects2.MapLayer"));
    layer.SetGeoDataset(dataset);
    CMoRecordset records = layer.GetRecords();
    CMoFields fields = records.GetFields();
    records.SetAutoFlush(FALSE);
    for (int i = 0; i < count; ++i) {
        records.AddNew();
        fields.Item("Shape").SetValue(CMoShape(CMoPoint::Make(116.0 + i * 1e-4, 39.9)));
        fields.Item("ID").SetValue(static_cast<long>(i));
        if (i % 3 != 0)
            fields.Item("RSRP").SetValue(-80.125 - i);
        if (i % 5 == 1)
            fields.Item("CUST_LABEL").SetValue(i % 2 ? "海淀区 -81.125" : "cell 12");
        if (i % 4 != 2)
            fields.Item("SERVING").SetValue(i % 2 == 0);
        records.Update();
    }
    records.SetAutoFlush(TRUE);
    ASSERT_TRUE(records.StopEditing());
    layer.ReleaseFiles();
}

// What shapelib itself writes for the records and fields of a DBF, one record at a time.
void WriteWithShapelib(const std::string& from, const std::string& to)
{
    DBFHandle source = DBFOpen(from.c_str(), "rb");
    ASSERT_NE(source, nullptr);
    const std::string codePage = "LDID/" + std::to_string(kGbkLanguageDriver);
    DBFHandle target = DBFCreateEx(to.c_str(), codePage.c_str());
    ASSERT_NE(target, nullptr);
    std::size_t recordLength = 1;
    for (int f = 0; f < DBFGetFieldCount(source); ++f) {
        char name[12] = {};
        int width = 0;
        int decimals = 0;
        DBFGetFieldInfo(source, f, name, &width, &decimals);
        ASSERT_GE(DBFAddNativeFieldType(target, name, DBFGetNativeFieldType(source, f), width, decimals), 0);
        recordLength += static_cast<std::size_t>(width);
    }
    for (int r = 0; r < DBFGetRecordCount(source); ++r) {
        std::string tuple(DBFReadTuple(source, r), recordLength);
        ASSERT_TRUE(DBFWriteTuple(target, r, tuple.data()));
    }
    DBFClose(target);
    DBFClose(source);
}

TEST(DbfRecordBlocks, LayerFilesMatchShapelibsOwnRecordWrites)
{
    // No record, one, and enough for the records to fill several blocks, encoded side by side,
    // and more blocks than there are encoders.
    for (const int count : {0, 1, 4000, 10000, 20000}) {
        SCOPED_TRACE(count);
        QTemporaryDir dir;
        WriteLayer(dir.path(), count);
        const QString written = dir.path() + "/Blocks.dbf";
        const QString reference = dir.path() + "/Reference.dbf";
        WriteWithShapelib(written.toStdString(), reference.toStdString());
        const QByteArray bytes = Bytes(written);
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_TRUE(bytes == Bytes(reference));
        DBFHandle dbf = DBFOpen(written.toUtf8().constData(), "rb");
        ASSERT_NE(dbf, nullptr);
        EXPECT_EQ(DBFGetRecordCount(dbf), count);
        for (int r = 0; r < DBFGetRecordCount(dbf); ++r)
            ASSERT_EQ(DBFReadIntegerAttribute(dbf, r, 0), r);
        DBFClose(dbf);
    }
}

}  // namespace
