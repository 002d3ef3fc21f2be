// Dragging a rubber band over the map repaints the overlay from the cached layer image: no
// layer is drawn again until the layers or the extent change.
#include <gtest/gtest.h>

#include "TestLayers.h"
#include "TestMapWindow.h"
#include "molib/control/CMap1.h"
#include "molib/geometry/CMoPoint.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

using namespace moLib;

namespace {

// Tracks a rectangle from mouse-down, as the zoom and selection tools do; counts draws.
class RubberBandOwner : public IMapEvents {
public:
    explicit RubberBandOwner(CMap1& map) : m_map(map) {}
    void OnMouseDown(short, short, long, long) override { (void)m_map.TrackRectangle(); }
    void OnBeforeLayerDraw(short, CDC*) override { ++layerDraws; }
    void OnAfterTrackingLayerDraw(CDC*) override { ++overlayDraws; }
    int layerDraws = 0;
    int overlayDraws = 0;

private:
    CMap1& m_map;
};

TEST(RubberBandRedraw, MovesRepaintTheOverlayButDrawNoLayer)
{
    QTemporaryDir dir;
    CMap1 map;
    OpenTestMapWindow(map);
    RubberBandOwner owner(map);
    map.SetEventSink(&owner);
    CMoMapLayer points = MakeLayer(dir.path(), "Points", moShapeTypePoint);
    AddShape(points, CMoShape(CMoPoint::Make(2, 2)));
    map.GetLayers().Add(points.GetDispatch());
    QWidget* widget = map.GetWidget();
    widget->repaint();
    const int layerDraws = owner.layerDraws;
    const int overlayDraws = owner.overlayDraws;
    ASSERT_GT(layerDraws, 0);

    QWindow* window = widget->windowHandle();
    QTimer::singleShot(0, [&] {
        for (int step = 1; step <= 5; ++step) {
            QTest::mouseMove(window, QPoint(20 + step * 10, 20 + step * 5));
            widget->repaint();
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(80, 50));
    });
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(20, 20));
    widget->repaint();

    EXPECT_EQ(owner.layerDraws, layerDraws);
    EXPECT_GE(owner.overlayDraws, overlayDraws + 5);

    // A change of extent does draw the layers again.
    map.SetExtent(CMoRectangle::Make(0, 0, 5, 5));
    widget->repaint();
    EXPECT_GT(owner.layerDraws, layerDraws);
}

}  // namespace
