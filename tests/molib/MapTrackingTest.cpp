// Modal tracking of rectangles, lines, polygons and circles, by the user and by the test hook.
#include <gtest/gtest.h>

#include "TestMapWindow.h"
#include "molib/control/CMap1.h"
#include "molib/geometry/PathData.h"

#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>

using namespace moLib;

namespace {

// Runs the given tracking from inside the mouse-down handler, as the tools do.
class TrackingOwner : public IMapEvents {
public:
    // Tracking must start in here, while the button is down; the shape is kept in result for the
    // test to check once the press has returned.
    void OnMouseDown(short, short, long, long) override
    {
        if (track)
            result = track();
    }
    // Left empty, a press does nothing and result keeps its earlier value.
    std::function<CMoShape()> track;
    CMoShape result;
};

class MapTrackingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenTestMapWindow(map);
        map.SetEventSink(&owner);
    }
    // The hook is set outside the fixture, so one left in place would answer the tracking of later
    // tests.
    void TearDown() override { SetTrackHook(nullptr); }

    QWindow* Window() const { return map.GetWidget()->windowHandle(); }

    // Presses at start; the scripted input runs inside the tracking loop.
    void Drive(QPoint start, std::function<void()> input)
    {
        // Queued before the press, because mousePress does not return until the tracking started
        // by its handler has ended; the tracking loop then runs the input.
        QTimer::singleShot(0, std::move(input));
        QTest::mousePress(Window(), Qt::LeftButton, {}, start);
    }

    CMap1 map;
    TrackingOwner owner;
};

TEST_F(MapTrackingTest, RectangleFollowsTheDragAndAClickGivesAZeroSizeOne)
{
    owner.track = [this] { return CMoShape(map.TrackRectangle()); };
    // The test window shows ten pixels a map unit, with x = (px - 50) / 10 and y = (100 - py) /
    // 10. The press gives left 0 and top 8; the release at (90, 70), not the last move, gives
    // right 4 and bottom 3.
    Drive({50, 20}, [this] {
        QTest::mouseMove(Window(), QPoint(80, 60));
        QTest::mouseRelease(Window(), Qt::LeftButton, {}, QPoint(90, 70));
    });
    CMoRectangle rect = owner.result.AsRectangle();
    ASSERT_FALSE(rect.IsEmpty());
    EXPECT_DOUBLE_EQ(rect.GetLeft(), 0);
    EXPECT_DOUBLE_EQ(rect.GetTop(), 8);
    EXPECT_DOUBLE_EQ(rect.GetRight(), 4);
    EXPECT_DOUBLE_EQ(rect.GetBottom(), 3);

    Drive({100, 50}, [this] { QTest::mouseRelease(Window(), Qt::LeftButton, {}, QPoint(100, 50)); });
    rect = owner.result.AsRectangle();
    // A click without a drag is still a rectangle, of width 0 at x = (100 - 50) / 10 = 5; only a
    // cancelled tracking is empty.
    ASSERT_FALSE(rect.IsEmpty());
    EXPECT_DOUBLE_EQ(rect.GetWidth(), 0);
    EXPECT_DOUBLE_EQ(rect.GetLeft(), 5);
}

TEST_F(MapTrackingTest, PolygonTakesEveryClickAndEndsAtTheDoubleClick)
{
    owner.track = [this] { return CMoShape(map.TrackPolygon()); };
    // The press itself sets the first vertex (0, 5), the click adds (5, 5), and the double click
    // adds (5, 9) and ends the loop.
    Drive({50, 50}, [this] {
        QTest::mouseRelease(Window(), Qt::LeftButton, {}, QPoint(50, 50));
        QTest::mouseClick(Window(), Qt::LeftButton, {}, QPoint(100, 50));
        QTest::mouseDClick(Window(), Qt::LeftButton, {}, QPoint(100, 10));
    });
    const CMoPolygon polygon = owner.result.AsPolygon();
    ASSERT_FALSE(polygon.IsEmpty());
    // Three vertices and the closing one.
    EXPECT_EQ(polygon.GetPathData(), PathData({0, 5, 5, 5, 5, 9, 0, 5}, {0}));
}

TEST_F(MapTrackingTest, CircleIsCentredOnThePress)
{
    owner.track = [this] { return CMoShape(map.TrackCircle()); };
    // 30 pixels right and 40 down are 3 and 4 map units from the centre.
    Drive({100, 50}, [this] { QTest::mouseRelease(Window(), Qt::LeftButton, {}, QPoint(130, 90)); });
    const CMoEllipse circle = owner.result.AsEllipse();
    ASSERT_FALSE(circle.IsEmpty());
    EXPECT_DOUBLE_EQ(circle.GetCenter().GetX(), 5);
    EXPECT_DOUBLE_EQ(circle.GetCenter().GetY(), 5);
    EXPECT_DOUBLE_EQ(circle.GetWidth(), 10);  // radius 5 (a 3-4-5 drag)
}

TEST_F(MapTrackingTest, EscapeOrNoButtonGivesNothing)
{
    owner.track = [this] { return CMoShape(map.TrackLine()); };
    Drive({50, 50}, [this] { QTest::keyClick(Window(), Qt::Key_Escape); });
    EXPECT_TRUE(owner.result.IsEmpty());
    EXPECT_TRUE(map.TrackRectangle().IsEmpty());  // outside a mouse-down handler
}

TEST_F(MapTrackingTest, HookAnswersInsteadOfTheUser)
{
    // Starts as another kind than the one asked for below, so the check fails if the hook is not
    // called.
    TrackKind asked = TrackKind::Line;
    SetTrackHook([&asked](TrackKind kind) {
        asked = kind;
        return CMoShape(CMoRectangle::Make(1, 2, 3, 4));
    });
    const CMoRectangle rect = map.TrackRectangle();
    EXPECT_EQ(asked, TrackKind::Rectangle);
    EXPECT_DOUBLE_EQ(rect.GetRight(), 3);
    EXPECT_TRUE(map.TrackLine().IsEmpty());  // the hook's rectangle is no line
}

}  // namespace
