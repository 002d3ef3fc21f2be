// The map control: projection, conversions, refused extents, centring, panning, event order.
#include <gtest/gtest.h>

#include "TestMapWindow.h"
#include "afx/gdi/CDC.h"
#include "molib/control/CMap1.h"
#include "molib/control/MousePointers.h"
#include "molib/geometry/MapTransform.h"

#include <QCursor>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace moLib;

namespace {

// Checks the pixel arithmetic of MapTransform on its own, then drives a CMap1 in a test window
// through its calls and simulated mouse input. The fixture opens the window and registers a
// recorder as event sink, so a test compares either the resulting extent or the recorded lines of
// text with the expected ones. The control tests start from the view of the opened window, x
// -5..15 and y 0..10 on 200 by 100 pixels, and their expected numbers depend on it.
TEST(MapTransformTest, FitsTheExtentWholeAndCentresTheSpareRoom)
{
    struct Case {
        MapBounds extent;
        int width, height;
        MapBounds visible;
    };
    // The coarser of the two scales wins. In the first case 10/200 and 10/100 give 0.1 units per
    // pixel, so 200 pixels show 20 units and the 10 spare ones are split, 5 on each side. In the
    // last case the width gives 0 and the height 4/100, so 100 pixels show 4 units centred on x =
    // 0.
    const Case cases[] = {
        {{0, 0, 10, 10}, 200, 100, {-5, 0, 15, 10}},  // spare room left and right
        {{0, 0, 10, 10}, 100, 200, {0, -5, 10, 15}},  // spare room above and below
        {{110, 30, 112, 31}, 400, 200, {110, 30, 112, 31}},  // same aspect: exact
        {{0, 0, 0, 4}, 100, 100, {-2, 0, 2, 4}},  // zero width is still usable
    };
    for (const Case& c : cases) {
        const MapTransform t(c.extent, c.width, c.height);
        const MapBounds v = t.VisibleBounds();
        EXPECT_DOUBLE_EQ(v.left, c.visible.left);
        EXPECT_DOUBLE_EQ(v.bottom, c.visible.bottom);
        EXPECT_DOUBLE_EQ(v.right, c.visible.right);
        EXPECT_DOUBLE_EQ(v.top, c.visible.top);
        // Pixel <-> map are inverse and y points down on screen.
        EXPECT_NEAR(t.ToMapX(t.ToPixelX(c.extent.left)), c.extent.left, 1e-9);
        EXPECT_NEAR(t.ToMapY(t.ToPixelY(c.extent.top)), c.extent.top, 1e-9);
        EXPECT_LT(t.ToPixelY(c.extent.top), t.ToPixelY(c.extent.bottom) + 1e-12);
    }
}

TEST(MapTransformTest, UsableExtents)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // One side may be zero, because the other still gives a scale. A single point gives none, and
    // one NaN or infinite edge spoils the extent even when the other three are good.
    EXPECT_TRUE(MapTransform::IsUsableExtent({0, 0, 1, 0}));
    EXPECT_FALSE(MapTransform::IsUsableExtent({1, 1, 1, 1}));
    EXPECT_FALSE(MapTransform::IsUsableExtent({nan, 0, 1, 1}));
    EXPECT_FALSE(MapTransform::IsUsableExtent({0, 0, inf, 1}));
}

// Records the events in the order the owner receives them.
class EventRecorder : public IMapEvents {
public:
    void OnMouseDown(short button, short shift, long x, long y) override { Add("down", button, shift, x, y); }
    void OnMouseMove(short button, short shift, long x, long y) override
    {
        // Moves are recorded on request only, so that placing the pointer before a press adds no
        // line to the expected list.
        if (recordMoves)
            Add("move", button, shift, x, y);
    }
    void OnMouseUp(short button, short shift, long x, long y) override { Add("up", button, shift, x, y); }
    void OnDblClick() override { events.emplace_back("dblclick"); }
    void OnAfterTrackingLayerDraw(CDC* pDC) override
    {
        // Counted apart from the event list: the number of repaints is not fixed and would upset
        // the exact comparisons.
        ++afterDrawCount;
        lastDC = pDC;
    }

    std::vector<std::string> events;
    bool recordMoves = false;
    int afterDrawCount = 0;
    CDC* lastDC = nullptr;

private:
    void Add(const char* what, short button, short shift, long x, long y)
    {
        // One line per event: a left press without modifiers at (10, 10) becomes "down 1 0 10,10".
        events.push_back(std::string(what) + " " + std::to_string(button) + " " + std::to_string(shift) + " " +
                         std::to_string(x) + "," + std::to_string(y));
    }
};

class MapControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenTestMapWindow(map);
        // Registered after the opening, so events raised while the window opens are not recorded.
        map.SetEventSink(&events);
    }

    // Input sent to the QWindow takes Qt's own route to the widget, including its tracking of held
    // buttons and double clicks. The handle is null until the native window exists, so the map
    // must have been opened first.
    QWindow* Window() const { return map.GetWidget()->windowHandle(); }

    void ExpectExtent(double left, double bottom, double right, double top) const
    {
        const CMoRectangle extent = map.GetExtent();
        EXPECT_NEAR(extent.GetLeft(), left, 1e-9);
        EXPECT_NEAR(extent.GetBottom(), bottom, 1e-9);
        EXPECT_NEAR(extent.GetRight(), right, 1e-9);
        EXPECT_NEAR(extent.GetTop(), top, 1e-9);
    }

    CMap1 map;
    EventRecorder events;
};

TEST_F(MapControlTest, ConversionsFollowTheVisibleExtent)
{
    ExpectExtent(-5, 0, 15, 10);
    const CMoPoint topLeft = map.ToMapPoint(0, 0);
    EXPECT_DOUBLE_EQ(topLeft.GetX(), -5);
    EXPECT_DOUBLE_EQ(topLeft.GetY(), 10);
    float x = 0;
    float y = 0;
    // Map (5, 5) is 10 units from the left edge and 5 below the top, at ten pixels per unit: pixel
    // (100, 50).
    map.FromMapPoint(CMoPoint::Make(5, 5), &x, &y);
    EXPECT_FLOAT_EQ(x, 100);
    EXPECT_FLOAT_EQ(y, 50);
    EXPECT_DOUBLE_EQ(map.ToMapDistance(10), 1);
    // Setting the visible extent again shows the same view.
    map.SetExtent(map.GetExtent());
    // The visible extent already has the window's aspect, so no spare room is added and repeated
    // calls do not widen the view.
    ExpectExtent(-5, 0, 15, 10);
}

TEST_F(MapControlTest, UnsoundExtentsAreRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const CMoRectangle& bad :
         {CMoRectangle::Make(3, 3, 3, 3), CMoRectangle::Make(nan, 0, 1, 1), CMoRectangle::Make(0, -inf, 1, 1)})
        map.SetExtent(bad);
    ExpectExtent(-5, 0, 15, 10);
    // An empty rectangle is not quietly ignored like the bad ones above: it throws.
    EXPECT_THROW(map.SetExtent(CMoRectangle()), std::invalid_argument);
}

TEST_F(MapControlTest, CenterAtKeepsTheScale)
{
    // The view stays 20 by 10 units, so half of each is laid off around the new centre: 100 ± 10
    // and 50 ± 5.
    map.CenterAt(100, 50);
    ExpectExtent(90, 45, 110, 55);
}

TEST_F(MapControlTest, FullExtentIsSetOrEmpty)
{
    EXPECT_TRUE(map.GetFullExtent().IsEmpty());
    map.SetFullExtent(CMoRectangle::Make(1, 2, 3, 4));
    const CMoRectangle full = map.GetFullExtent();
    EXPECT_DOUBLE_EQ(full.GetLeft(), 1);
    EXPECT_DOUBLE_EQ(full.GetTop(), 4);
}

TEST_F(MapControlTest, MousePointerSetsTheWidgetCursor)
{
    map.SetMousePointer(MousePointer::Cross);
    EXPECT_EQ(map.GetMousePointer(), MousePointer::Cross);
    EXPECT_EQ(map.GetWidget()->cursor().shape(), Qt::CrossCursor);
    map.SetMousePointer(MousePointer::ZoomIn);
    // Qt reports BitmapCursor for a cursor made from a picture instead of a standard shape.
    EXPECT_EQ(map.GetWidget()->cursor().shape(), Qt::BitmapCursor);
}

TEST_F(MapControlTest, ClickAndDoubleClickArriveInUserOrder)
{
    QTest::mouseClick(Window(), Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 20));
    QTest::mouseDClick(Window(), Qt::RightButton, Qt::ControlModifier, QPoint(30, 40));
    // A double click is two presses and two releases. The second press arrives as "dblclick" in
    // place of "down", and its release still follows as an "up".
    const std::vector<std::string> expected{"down 1 1 10,20", "up 1 1 10,20", "down 2 2 30,40",
                                            "up 2 2 30,40",   "dblclick",     "up 2 2 30,40"};
    EXPECT_EQ(events.events, expected);
}

TEST_F(MapControlTest, DragReportsButtonsHeldWhileMoving)
{
    // The pointer is put in place before recording starts, so that the only move recorded is the
    // one made with the button down.
    QTest::mouseMove(Window(), QPoint(10, 10));
    events.recordMoves = true;
    QTest::mousePress(Window(), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(Window(), QPoint(20, 15));
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, QPoint(20, 15));
    const std::vector<std::string> expected{"down 1 0 10,10", "move 1 0 20,15", "up 1 0 20,15"};
    EXPECT_EQ(events.events, expected);
}

// Pans from inside the mouse-down handler, as the pan tool does.
class PanningRecorder : public EventRecorder {
public:
    explicit PanningRecorder(CMap1& map) : m_map(map) {}
    void OnMouseDown(short button, short shift, long x, long y) override
    {
        // Recorded before panning, because Pan returns only when the drag is over.
        EventRecorder::OnMouseDown(button, shift, x, y);
        m_map.Pan();
    }

private:
    CMap1& m_map;
};

TEST_F(MapControlTest, PanMovesTheExtentByTheDrag)
{
    PanningRecorder panning(map);
    map.SetEventSink(&panning);
    // The rest of the drag is queued before the press: mousePress does not return until Pan has
    // ended, so the timer has to fire while Pan is waiting. Queued afterwards, the release would
    // never come.
    QTimer::singleShot(0, [this] {
        QTest::mouseMove(Window(), QPoint(120, 60));
        QTest::mouseRelease(Window(), Qt::LeftButton, {}, QPoint(120, 60));
    });
    QTest::mousePress(Window(), Qt::LeftButton, {}, QPoint(100, 50));
    // 20 pixels right and 10 down at 0.1 map units per pixel: the map moved west 2 and north 1.
    ExpectExtent(-7, 1, 13, 11);
    // The drag belongs to the control: the owner saw only the press.
    EXPECT_EQ(panning.events, std::vector<std::string>{"down 1 0 100,50"});
}

TEST_F(MapControlTest, PanWithoutAButtonDoesNothing)
{
    // Pan has to return at once here, since no release will come to end a drag.
    map.Pan();
    ExpectExtent(-5, 0, 15, 10);
}

TEST_F(MapControlTest, RepaintRaisesAfterDrawOnTheSameSurface)
{
    map.Refresh();
    const QImage shot = map.GetWidget()->grab().toImage();
    EXPECT_GE(events.afterDrawCount, 1);
    EXPECT_EQ(shot.pixelColor(5, 5), QColor(Qt::white));
}

}  // namespace
