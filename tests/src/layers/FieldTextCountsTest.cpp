// The record counts of a field's texts, which the unique-value classes and their legend use.
#include "layers/FieldTextCounts.h"

#include "molib/data/wrappers/CMoDataConnection.h"
#include "molib/data/wrappers/CMoFields.h"
#include "molib/data/wrappers/CMoGeoDataset.h"
#include "molib/data/wrappers/CMoRecordset.h"
#include "molib/data/wrappers/CMoTableDesc.h"
#include "molib/geometry/CMoPoint.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <optional>

using namespace moLib;

namespace {

// A point layer with a long, a text and a double field, and these records.
struct Row {
    long id;
    const char* name;
    std::optional<double> level;  // none: null
};

// The dataset's files live in the folder, which QTemporaryDir deletes when it is destroyed, so the
// caller must keep the folder alive as long as it uses the layer.
CMoMapLayer MakeLayer(const QTemporaryDir& folder, std::initializer_list<Row> rows)
{
    CMoTableDesc desc;
    EXPECT_TRUE(desc.CreateDispatch("MapObjects2.TableDesc"));
    desc.SetFieldCount(3);
    // The seven decimals of LEVEL are needed for the value 1e-7, which would be rounded to 0 with
    // fewer and merge with another text.
    const struct {
        const char* name;
        long type;
        short precision, length, scale;
    } fields[] = {{"ID", moLong, 9, -1, 0}, {"NAME", moString, -1, 10, -1}, {"LEVEL", moDouble, 15, -1, 7}};
    for (short i = 0; i < 3; ++i) {
        desc.SetFieldName(i, fields[i].name);
        desc.SetFieldType(i, fields[i].type);
        desc.SetFieldPrecision(i, fields[i].precision);
        desc.SetFieldLength(i, fields[i].length);
        desc.SetFieldScale(i, fields[i].scale);
    }
    CMoDataConnection connection;
    EXPECT_TRUE(connection.CreateDispatch("MapObjects2.DataConnection"));
    // The database is the folder itself, and the dataset "Points" is created inside it.
    connection.SetDatabase(folder.path().toUtf8().constData());
    EXPECT_TRUE(connection.Connect());
    CMoMapLayer layer;
    EXPECT_TRUE(layer.CreateDispatch("MapObjects2.MapLayer"));
    layer.SetGeoDataset(connection.AddGeoDataset("Points", moShapeTypePoint, desc));
    CMoRecordset records = layer.GetRecords();
    for (const Row& row : rows) {
        // AddNew opens a blank record and Update stores it, so all values have to be set between
        // the two.
        records.AddNew();
        CMoFields values = records.GetFields();
        values.Item("ID").SetValue(row.id);
        values.Item("NAME").SetValue(row.name);
        // A level that is not set stays null in the record, which is how the null case gets into
        // the layer.
        if (row.level)
            values.Item("LEVEL").SetValue(*row.level);
        // Every record gets the same point, since only the attribute texts are counted.
        values.Item("Shape").SetValue(CMoShape(CMoPoint::Make(116.0, 39.9)));
        records.Update();
    }
    return layer;
}

// What a walk over the records reading each text gives.
std::map<CString, long> CountedRecordByRecord(const CMoMapLayer& layer, const char* field)
{
    std::map<CString, long> counts;
    CMoRecordset records = layer.GetRecords();
    // The field is fetched once and follows the recordset, reading whichever record is current
    // after each MoveNext.
    const CMoField value = records.GetFields().Item(field);
    for (records.MoveFirst(); !records.GetEOF(); records.MoveNext())
        ++counts[value.GetValueAsString()];
    return counts;
}

}  // namespace

TEST(FieldTextCountsTest, EachTextCountsItsRecordsAsTheRecordsReadIt)
{
    QTemporaryDir folder;
    // ID and NAME repeat together, while LEVEL pairs its -80.5 across different records, so the
    // fields need different groupings. Six records remain after the deletion, and the counts of
    // each field below add up to 6.
    CMoMapLayer layer = MakeLayer(folder, {{3, "a", -80.5},
                                           {-255, "b", std::nullopt},
                                           {3, "a", 0.0},
                                           {12, "", -0.0},
                                           {-255, "b", -80.5},
                                           {7, "c", 1e-7},
                                           {40, "gone", 5.0}});
    // A deleted record is no longer counted.
    layer.SearchExpression("ID = 40").Delete();

    const struct {
        const char* field;
        std::map<CString, long> counts;
    } cases[] = {
        {"ID", {{"-255", 2}, {"12", 1}, {"3", 2}, {"7", 1}}},
        {"NAME", {{"", 1}, {"a", 2}, {"b", 2}, {"c", 1}}},
        // 0 and -0 read differently, and a null reads as no text.
        {"LEVEL", {{"", 1}, {"-0", 1}, {"-80.5", 2}, {"0", 1}, {"1e-07", 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        // The literal counts fix the expected texts themselves; the next check ties them to what a
        // plain walk reads, so both ways must format numbers and nulls alike.
        EXPECT_EQ(CountFieldTexts(layer, c.field), c.counts);
        EXPECT_EQ(CountFieldTexts(layer, c.field), CountedRecordByRecord(layer, c.field));
    }
    // A field the layer does not have yields an empty map, not one entry for empty text.
    EXPECT_TRUE(CountFieldTexts(layer, "MISSING").empty());
}
