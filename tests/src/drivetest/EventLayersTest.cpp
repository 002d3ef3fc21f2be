// Event, custom event and mark layers fed by a real stream: which records become points, what
// their tables hold, how events are drawn and what an unknown or picture-less event shows.
#include "../../molib/ShapefileTestSupport.h"
#include "basekit/naming/LayerName.h"
#include "bitsym/CBitSym.h"
#include "molib/render/CMoGroupRenderer.h"
#include "molib/render/CMoValueMapRenderer.h"
#include "support/DriveTestLayerSupport.h"
#include "support/LayerTestSupport.h"

namespace {

using Texts = std::vector<std::string>;

// Records 10 and 20 share a position; 30 has another event only; 40 names the event second.
const char* const kEventLog = "#StreamName=UE1\n#Network=TD-SCDMA\n"
                              "MessageID,Longitude,Latitude,CI,Event\n"
                              "10,121.47,31.23,168962068,掉话;自定义告警\n"
                              "20,121.47,31.23,168962069,掉话;自定义告警\n"
                              "30,121.48,31.24,,切换成功\n"
                              "40,121.49,31.25,,呼叫释放;掉话\n"
                              "50,121.50,31.26,,\n";

// Show creates the layer under the name that the window, stream, parameter and type give it,
// attaches its observer to the log's subject and notifies, which is what fills the layer. The
// tests then read the table of the map layer, the messages collected in boxes and, through
// RenderedBitmap, the symbol. The event definitions come from the project tables that SetUp
// installs, so they have to be in place before a layer is shown.
class EventLayersTest : public LayerWindowTest {
protected:
    void SetUp() override
    {
        LayerWindowTest::SetUp();
        CEvents events = MakeDefaultEvents();
        // The third value is the bitmap number. RenderedBitmap reads the 40 back from the layer,
        // and the 0 of the next event counts as having no icon.
        events.AddEvent({"自定义告警", 100, 40, false});
        events.AddEvent({"无图标事件", 101, 0, false});
        g_project->SetTables(MakeDefaultIETable(), events);
    }

    // The manager's layer of the event for stream UE1, fed by the log's stream.
    CMapLayerBase* Show(LogSubject& log, const char* param, MapLayerTypeEnum type)
    {
        const CString name = ConstructLayerName("地图窗口", "UE1", param, type);
        CMapMgr& manager = view->GetMapMgr();
        if (!manager.CreateLayer(name, type))
            return nullptr;
        // Not every layer is found by GetLayer, so a miss is followed by a search of the mark
        // registry under the same name.
        CMapLayerBase* layer = manager.GetLayer(name);
        if (!layer)
            layer = manager.GetRegistryLayer(LayerRegistryEnum::Mark, name);
        // The observer has to be attached before Notify, or the stream's records would not reach
        // the new layer.
        log.Subject()->Attach(layer->GetObserver());
        log.Subject()->Notify();
        return layer;
    }

    // The bitmap number the layer's renderer draws its event with on the field; -1 without one.
    static int RenderedBitmap(CMapLayerBase* layer, const char* field)
    {
        // The expected chain is a group of exactly one renderer, a value map on the given field
        // with exactly one value, the layer's own event, and a custom symbol. A break at any link
        // gives -1, so a test can tell a missing bitmap from a wrong number.
        const moLib::CMoGroupRenderer group(layer->GetMapLayer().GetRenderer());
        if (group.IsEmpty() || group.GetCount() != 1)
            return -1;
        const moLib::CMoValueMapRenderer values(group.Item(0));
        if (values.IsEmpty() || values.GetField() != field || values.GetValueCount() != 1 ||
            values.GetValue(0) != layer->GetLayerParam())
            return -1;
        bitsym::CBitSym bitmap;
        bitmap.AttachDispatch(values.GetSymbol(0).GetCustom());
        return bitmap.IsEmpty() ? -1 : bitmap.GetBitmapNumber();
    }
};

// Record 20 repeats the position of 10 and is dropped, 30 has another event and 50 has none.
// Record 40 counts although the event is second in its list, which leaves 10 and 40.
TEST_F(EventLayersTest, StandardEventsArePlacedOncePerPositionWithTheirBitmapAndAThreeFieldTable)
{
    LogSubject log(kEventLog);
    CMapLayerBase* layer = Show(log, "掉话", MapLayerEvent);
    ASSERT_NE(layer, nullptr);
    const moLib::CMoMapLayer map = layer->GetMapLayer();
    EXPECT_EQ(FieldNames(map), (Texts{"MessageID", "EventName", "CUST_LABEL", "Shape"}));
    EXPECT_EQ(FieldTexts(map, "MessageID"), (Texts{"10", "40"}));
    EXPECT_EQ(FieldTexts(map, "EventName"), (Texts{"掉话", "掉话"}));
    EXPECT_EQ(FieldTexts(map, "CUST_LABEL"), (Texts{"", ""}));
    EXPECT_EQ(RenderedBitmap(layer, "EventName"), g_project->GetEventBmpID("掉话"));
    EXPECT_TRUE(boxes.empty());
    // What another reader finds in the files, once they are written behind the picture.
    view->GetMapMgr().WaitForLayerFiles(layer->GetLayerName());
    const QString info = RunOgrInfo((mapFolder + layer->GetLayerName() + ".shp").GetString(), false);
    EXPECT_TRUE(info.contains("Feature Count: 2")) << info.toStdString();
    EXPECT_TRUE(info.contains("EventName: String (254.0)")) << info.toStdString();
    EXPECT_TRUE(info.contains("CUST_LABEL: String (254.0)")) << info.toStdString();
}

// Unlike the standard event layer, this one keeps record 20 beside 10, since each has its own cell
// identity. Record 40 lacks the custom event and gives no point.
TEST_F(EventLayersTest, CustomEventsKeepRepeatedPositionsTheirCellIdentitiesAndAreReadOnceInAOneRecordStream)
{
    LogSubject log(kEventLog);
    CMapLayerBase* layer = Show(log, "自定义告警", MapLayerCustomEvent);
    ASSERT_NE(layer, nullptr);
    const moLib::CMoMapLayer map = layer->GetMapLayer();
    EXPECT_EQ(FieldTexts(map, "MessageID"), (Texts{"10", "20"}));
    EXPECT_EQ(FieldTexts(map, "CusEName"), (Texts{"自定义告警", "自定义告警"}));
    // LTE-sized identities survive the table.
    EXPECT_EQ(FieldTexts(map, "CI"), (Texts{"168962068", "168962069"}));
    const Texts names = FieldNames(map);
    // The sum is 5 + 64 + 3 + 1 = 73 fields, so CUST_LABEL, the last but one, is at index 71.
    EXPECT_EQ(names.size(), 5u + 2u * 32u + 3u + 1u);
    EXPECT_EQ(names[1], "CusEName");
    EXPECT_EQ(names[names.size() - 2], "CUST_LABEL");
    EXPECT_EQ(RenderedBitmap(layer, "CusEName"), 40);

    // This stream leads to the same layer name as the one above. The result holds record 7 alone
    // and once, so nothing of the earlier load remains.
    LogSubject single(
        "#StreamName=UE1\n#Network=TD-SCDMA\nMessageID,Longitude,Latitude,Event\n7,121.4,31.2,自定义告警\n");
    CMapLayerBase* once = Show(single, "自定义告警", MapLayerCustomEvent);
    ASSERT_NE(once, nullptr);
    EXPECT_EQ(FieldTexts(once->GetMapLayer(), "MessageID"), (Texts{"7"}));
}

// The same unknown event keeps its point on a standard layer but gets none on a custom layer. An
// event that is defined without an icon keeps its point on the custom layer.
TEST_F(EventLayersTest, AnEventTheProjectLacksOrWithoutBitmapKeepsItsPointsAndSaysWhy)
{
    const struct {
        const char* event;
        MapLayerTypeEnum type;
        const char* says;
        std::size_t points;
    } cases[] = {
        {"未知事件", MapLayerEvent, "项目中没有事件\"未知事件\"", 1},
        {"未知事件", MapLayerCustomEvent, "项目中没有事件\"未知事件\"", 0},
        {"无图标事件", MapLayerCustomEvent, "事件\"无图标事件\"没有图标", 1},
    };
    for (const auto& c : cases) {
        // Messages of the case before are dropped, so the count of one below belongs to this case
        // alone.
        boxes.clear();
        LogSubject log("#StreamName=UE1\n#Network=TD-SCDMA\nMessageID,Longitude,Latitude,Event\n"
                       "1,121.4,31.2,未知事件;无图标事件\n2,121.5,31.3,\n");
        CMapLayerBase* layer = Show(log, c.event, c.type);
        ASSERT_NE(layer, nullptr) << c.event;
        EXPECT_EQ(FieldTexts(layer->GetMapLayer(), "MessageID").size(), c.points) << c.event;
        // The field to look for depends on the layer type, and -1 means that no bitmap is drawn
        // for the event.
        EXPECT_EQ(RenderedBitmap(layer, c.type == MapLayerEvent ? "EventName" : "CusEName"), -1) << c.event;
        ASSERT_EQ(boxes.size(), 1u) << c.event;
        EXPECT_NE(boxes[0].Find(c.says), -1) << boxes[0].GetString();
        // The layer is removed so that the next case starts without it.
        view->GetMapMgr().RemoveLayer(layer->GetLayerName(), TRUE);
    }
}

// Record 2 repeats both position and text of record 1, and record 4 has no position, so only 1 and
// 3 become points.
TEST_F(EventLayersTest, MarksBecomePointsLabelledByTheirTextAndRepeatedPositionsGiveOne)
{
    LogSubject log("#StreamName=UE1\n#Network=TD-SCDMA\nMessageID,Longitude,Latitude,Mark\n"
                   "1,121.4,31.2,路口\n2,121.4,31.2,路口\n3,121.5,31.3,桥\n4,,,无位置\n");
    CMapLayerBase* layer = Show(log, "", MapLayerMark);
    ASSERT_NE(layer, nullptr);
    const moLib::CMoMapLayer map = layer->GetMapLayer();
    EXPECT_EQ(FieldNames(map), (Texts{"MessageID", "Longitude", "Latitude", "Mark", "Shape"}));
    EXPECT_EQ(FieldTexts(map, "MessageID"), (Texts{"1", "3"}));
    EXPECT_EQ(FieldTexts(map, "Mark"), (Texts{"路口", "桥"}));

    // A stream with a header but no records still gives a layer. It goes by the same name as the
    // filled one above, so the empty table also shows that the earlier marks are gone.
    LogSubject empty("#StreamName=UE1\n#Network=TD-SCDMA\nMessageID,Longitude,Latitude,Mark\n");
    CMapLayerBase* none = Show(empty, "", MapLayerMark);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(FieldTexts(none->GetMapLayer(), "MessageID").empty());
}

}  // namespace
