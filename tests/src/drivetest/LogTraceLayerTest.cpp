// The log trace: pictures by heading, thinning by angle and distance, and a log without positions.
#include "../../molib/ShapefileTestSupport.h"
#include "basekit/config/CSystemConfig.h"
#include "basekit/geo/GeoMath.h"
#include "drivetest/CLogTraceLayer.h"
#include "support/DriveTestLayerSupport.h"
#include "support/LayerTestSupport.h"

#include <QDir>

#include <cmath>
#include <limits>
#include <optional>

namespace {

using Texts = std::vector<std::string>;

// The expected pictures fit one rule: the map angle is 90 minus the heading, taken into the
// circle, and each picture covers 15 degrees. Heading 0 is map angle 90 and gives 90 / 15 = 6;
// heading 180 is 270 and gives 18. Due east is the seam: 89.9 leaves angle 0.1 and picture 0,
// while exactly 90 counts as a full circle and gives 24.
TEST(LogTracePictureTest, HeadingsPickTheirPictureAndHeadingsOutsideTheCircleNone)
{
    // The result is optional because 0 is a real picture, so "no picture" needs a value of its
    // own.
    const struct {
        double heading;
        std::optional<int> picture;
    } cases[] = {
        {0.0, 6},
        {90.0, 24},
        {270.0, 12},
        {89.9, 0},
        {180.0, 18},
        {359.9, 6},
        {360.0, 6},
        {-1.0, std::nullopt},
        {360.5, std::nullopt},
        {1e9, std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CLogTraceLayer::PictureOfHeading(c.heading), c.picture) << c.heading;
}

class LogTraceLayerTest : public LayerWindowTest {
protected:
    void SetUp() override
    {
        LayerWindowTest::SetUp();
        // 30 is the turn in degrees and 100 the distance in metres that earn a new point; the
        // records below are chosen around these two limits.
        g_systemConfig.SetLogTraceInfo({30, 100});
    }
    void TearDown() override
    {
        // The configuration is global, so the steps must be reset or they would leak into later
        // tests.
        g_systemConfig.SetLogTraceInfo({});
        LayerWindowTest::TearDown();
    }
    // Gives null when no layer on the map is a log trace, which lets the second test use it to
    // prove that none was left behind.
    CMapLayerBase* TraceLayer()
    {
        for (const CString& name : view->GetMapMgr().GetMapLayerNames())
            if (view->GetMapMgr().IsLogTraceLayer(name))
                return view->GetMapMgr().GetRegistryLayer(LayerRegistryEnum::LogTrace, name);
        return nullptr;
    }
};

// Records 1, 4, 5 and 10 get a point. Record 4 qualifies by distance, 50 + 60 = 110 m since record
// 1, although its heading is unchanged. Record 6 checks the wrap at north of the map angle: 350 to
// 10 must count as 20 degrees, as a plain difference of 340 would add a fifth point.
TEST_F(LogTraceLayerTest, PointsArePlacedOnTurnsAndAfterTheDistanceStepSkippingUnusableRecords)
{
    LogSubject log("#StreamName=UE1\n#Network=TD-SCDMA\nMessageID,Longitude,Latitude,Heading,Distance\n"
                   "1,121.40,31.20,0,10\n"  // the first point
                   "2,121.41,31.20,10,50\n"  // turned 10 degrees, 50 m: nothing
                   "3,121.42,31.20,20,0\n"  // did not move: not counted
                   "4,121.43,31.20,0,60\n"  // 110 m since the last point
                   "5,121.44,31.20,100,10\n"  // turned 100 degrees
                   "6,121.45,31.20,80,10\n"  // from map angle 350 to 10: 20 degrees
                   "7,121.46,31.20,-1,500\n"  // no direction
                   "8,121.47,31.20,1e9,500\n"
                   "9,121.48,31.20,,500\n"
                   "10,121.49,31.20,270,200\n"  // turned and far
                   "11,,,0,500\n");  // no position
    ASSERT_TRUE(view->GetMapMgr().ShowLogTraceLayer(log.Log()));
    CMapLayerBase* trace = TraceLayer();
    ASSERT_NE(trace, nullptr);
    EXPECT_NE(trace->GetLayerName().Find("drive"), -1);
    EXPECT_EQ(FieldNames(trace->GetMapLayer()), (Texts{"PICTURE", "Shape"}));
    // Headings 0, 0, 100 and 270 of the four placed records; heading 100 is map angle 350, which
    // falls in picture 23.
    EXPECT_EQ(FieldTexts(trace->GetMapLayer(), "PICTURE"), (Texts{"6", "6", "23", "12"}));
    const QString info = RunOgrInfo((mapFolder + trace->GetLayerName() + ".shp").GetString(), false);
    EXPECT_TRUE(info.contains("Feature Count: 4")) << info.toStdString();
    EXPECT_TRUE(info.contains("PICTURE: Integer")) << info.toStdString();
    // Every point stands 50 m north-east of its record.
    const moLib::CMoRectangle extent = trace->GetMapLayer().GetExtent();
    // Record 1 is the westernmost and all placed records share latitude 31.20, so the extent's
    // corner is that record's shifted point. The 50 m apply to each axis separately, and 1e-5
    // degrees allows about one metre of error.
    EXPECT_NEAR(extent.GetLeft(), 121.40 + MeterToLon(50.0), 1e-5);
    EXPECT_NEAR(extent.GetBottom(), 31.20 + MeterToLat(50.0), 1e-5);

    // A rebuild of the same log gives the same trace.
    view->GetMapMgr().RefreshLogTraceLayer();
    // Uses the pointer fetched before the refresh, so the rebuild has to refill the same layer
    // object, and it must replace the points instead of appending four more.
    EXPECT_EQ(FieldTexts(trace->GetMapLayer(), "PICTURE"), (Texts{"6", "6", "23", "12"}));
    EXPECT_TRUE(boxes.empty());
}

// Both spellings of a missing position are covered: -255 in the coordinates and empty columns.
TEST_F(LogTraceLayerTest, ALogWithoutPositionsSaysSoAndLeavesNoLayerNorFiles)
{
    LogSubject log("#StreamName=UE1\n#Network=TD-SCDMA\nMessageID,Longitude,Latitude,Heading,Distance\n"
                   "1,-255,-255,0,10\n2,,,90,10\n");
    EXPECT_FALSE(view->GetMapMgr().ShowLogTraceLayer(log.Log()));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "日志中无有效的经纬度信息,无法生成路测轨迹!");
    EXPECT_EQ(TraceLayer(), nullptr);
    EXPECT_TRUE(QDir(mapFolder.ToQString()).entryList(QDir::Files).isEmpty());
}

}  // namespace
