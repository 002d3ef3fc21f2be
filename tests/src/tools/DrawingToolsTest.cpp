// The drawing tools driven as the user drives them: presses, drags and releases on the map, the
// map's tracking answered by the tracking hook. What each stores in the map's drawings, what the
// zone polygon tool keeps, and that dragging a shape repaints the overlay without drawing a layer.
#include <gtest/gtest.h>

#include "../../molib/TestLayers.h"
#include "../../molib/TestMapWindow.h"
#include "afx/gdi/CDC.h"
#include "mapctl/CMap1Ex.h"
#include "mapctl/CMoToolManager.h"
#include "molib/control/IMapEvents.h"
#include "molib/control/TrackHook.h"
#include "molib/geometry/PathData.h"
#include "tools/CMoToolDrawEllipse.h"
#include "tools/CMoToolDrawLine.h"
#include "tools/CMoToolDrawPolygon.h"
#include "tools/CMoToolDrawPolygon2.h"
#include "tools/CMoToolDrawRect.h"

#include <QTemporaryDir>

using namespace moLib;

namespace {

// Draws the map's drawings on every overlay drawing, as the view does; counts layer drawings.
class DrawingOwner : public IMapEvents {
public:
    explicit DrawingOwner(CMap1Ex& map) : m_map(map) {}
    void OnBeforeLayerDraw(short, CDC*) override { ++layerDraws; }
    void OnAfterTrackingLayerDraw(CDC* dc) override
    {
        ++overlayDraws;
        m_map.AfterTrackingLayerDraw(dc ? dc->GetSafeHdc() : nullptr);
    }
    int layerDraws = 0;
    int overlayDraws = 0;

private:
    CMap1Ex& m_map;
};

CMoPolygon PolygonOf(std::vector<double> xy)
{
    return CMoPolygon::Make(PathData(std::move(xy), {0}));
}

class DrawingToolsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenTestMapWindow(map);
        map.SetEventSink(&owner);
        map.LoadDraw();
        map.ClearDraw();
    }
    void TearDown() override { SetTrackHook(nullptr); }

    template <class Tool>
    Tool* Select()
    {
        return static_cast<Tool*>(map.GetToolManager()->SelectTool(static_cast<Tool*>(nullptr), TRUE));
    }
    // The drawings extent as left, top, right, bottom; empty without drawings.
    std::vector<double> Extent() const
    {
        const CMoRectangle extent = map.GetDrawExtent();
        return extent ? std::vector<double>{extent.GetLeft(), extent.GetTop(), extent.GetRight(), extent.GetBottom()}
                      : std::vector<double>{};
    }

    CMap1Ex map;
    DrawingOwner owner{map};
};

TEST_F(DrawingToolsTest, LineAndEllipseFollowTheDragAndAreStoredAtTheRelease)
{
    auto* line = Select<CMoToolDrawLine>();
    map.MouseDown(1, 0, 50, 80);  // (0, 2)
    EXPECT_EQ(line->GetState(), 2);
    map.MouseMove(1, 0, 70, 60);
    EXPECT_TRUE(Extent().empty()) << "nothing is stored while dragging";
    map.MouseUp(1, 0, 90, 40);  // (4, 6)
    EXPECT_EQ(line->GetState(), 0);
    EXPECT_EQ(Extent(), (std::vector<double>{0, 6, 4, 2}));

    // From lower right to upper left gives the same ellipse as the opposite drag.
    map.ClearDraw();
    auto* ellipse = Select<CMoToolDrawEllipse>();
    map.MouseDown(1, 0, 110, 90);  // (6, 1)
    EXPECT_EQ(ellipse->GetState(), 5);
    map.MouseUp(1, 0, 70, 50);  // (2, 5)
    EXPECT_EQ(Extent(), (std::vector<double>{2, 5, 6, 1}));

    // A click without a drag stores an empty line but no ellipse; right presses do nothing.
    map.ClearDraw();
    map.MouseDown(1, 0, 70, 50);
    map.MouseUp(1, 0, 70, 50);
    EXPECT_TRUE(Extent().empty());
    map.MouseDown(2, 0, 70, 50);
    EXPECT_EQ(ellipse->GetState(), 0);
    Select<CMoToolDrawLine>();
    map.MouseDown(1, 0, 70, 50);
    map.MouseUp(1, 0, 70, 50);
    EXPECT_TRUE(Extent().empty()) << "a single point has no extent";
    map.MouseDown(1, 0, 50, 50);
    map.MouseUp(1, 0, 60, 50);
    EXPECT_FALSE(Extent().empty());
}

TEST_F(DrawingToolsTest, RectangleAndPolygonComeFromTheMapsTrackingAndACancelStoresNothing)
{
    std::vector<TrackKind> asked;
    CMoShape answer(CMoRectangle::Make(1, 1, 3, 2));
    SetTrackHook([&](TrackKind kind) {
        asked.push_back(kind);
        return answer;
    });
    Select<CMoToolDrawRect>();
    map.MouseDown(1, 0, 10, 10);
    EXPECT_EQ(Extent(), (std::vector<double>{1, 2, 3, 1}));
    map.MouseDown(2, 0, 10, 10);

    map.ClearDraw();
    answer = CMoShape(PolygonOf({0, 0, 5, 0, 5, 4}));
    Select<CMoToolDrawPolygon>();
    map.MouseDown(1, 0, 10, 10);
    EXPECT_EQ(Extent(), (std::vector<double>{0, 4, 5, 0}));
    answer = CMoShape();
    map.MouseDown(1, 0, 10, 10);
    EXPECT_EQ(asked, (std::vector<TrackKind>{TrackKind::Rectangle, TrackKind::Polygon, TrackKind::Polygon}));
    EXPECT_EQ(Extent(), (std::vector<double>{0, 4, 5, 0}));
}

TEST_F(DrawingToolsTest, TheZonePolygonToolKeepsOnlyPolygonsWithAnAreaAndStoresNoDrawing)
{
    CMoShape answer;
    SetTrackHook([&](TrackKind) { return answer; });
    auto* zone = Select<CMoToolDrawPolygon2>();
    struct Case {
        const char* what;
        std::vector<double> xy;
        bool kept;
    } cases[] = {
        {"triangle", {0, 0, 4, 0, 4, 3}, true},
        {"two points", {0, 0, 4, 0}, false},
        {"three points on one spot", {1, 1, 1, 1, 1, 1}, false},
    };
    for (const Case& c : cases) {
        answer = CMoShape(PolygonOf(c.xy));
        map.MouseDown(1, 0, 10, 10);
        EXPECT_EQ(static_cast<bool>(zone->GetPolygon()), c.kept) << c.what;
    }
    // A cancelled tracking forgets the polygon kept before.
    answer = CMoShape(PolygonOf({0, 0, 4, 0, 4, 3}));
    map.MouseDown(1, 0, 10, 10);
    answer = CMoShape();
    map.MouseDown(1, 0, 10, 10);
    EXPECT_FALSE(zone->GetPolygon());
    EXPECT_TRUE(Extent().empty());
}

TEST_F(DrawingToolsTest, DraggingAShapeRepaintsTheOverlayButDrawsNoLayer)
{
    QTemporaryDir dir;
    CMoMapLayer points = MakeLayer(dir.path(), "Points", moShapeTypePoint);
    AddShape(points, CMoShape(CMoPoint::Make(2, 2)));
    map.GetLayers().Add(points.GetDispatch());
    map.GetWidget()->repaint();
    const int layerDraws = owner.layerDraws;
    const int overlayDraws = owner.overlayDraws;
    ASSERT_GT(layerDraws, 0);

    Select<CMoToolDrawLine>();
    map.MouseDown(1, 0, 20, 20);
    for (int step = 1; step <= 5; ++step) {
        map.MouseMove(1, 0, 20 + step * 10, 20 + step * 5);
        map.GetWidget()->repaint();
    }
    map.MouseUp(1, 0, 80, 50);
    map.GetWidget()->repaint();
    EXPECT_EQ(owner.layerDraws, layerDraws);
    EXPECT_GE(owner.overlayDraws, overlayDraws + 5);
}

}  // namespace
