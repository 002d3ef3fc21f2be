// Square outlines around many pixels against the same squares filled side by side through a DC,
// one square after the other.
#include <gtest/gtest.h>

#include "TestLayers.h"
#include "TestMapWindow.h"
#include "afx/gdi/CDC.h"
#include "afx/gdi/GdiQt.h"
#include "molib/control/CMap1.h"
#include "molib/control/IMapEvents.h"
#include "molib/data/table/ShapeSearch.h"
#include "molib/geometry/CMoLine.h"
#include "molib/geometry/PathData.h"
#include "molib/render/SquareOutlines.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <utility>
#include <vector>

using namespace moLib;

namespace {

// Each square's top, bottom, left and right side, filled one after the other.
void FillOneByOne(CDC& dc, const std::vector<QPoint>& centres, int side, int width, COLORREF colour)
{
    for (const QPoint& centre : centres) {
        const int left = centre.x() - side / 2;
        const int top = centre.y() - side / 2;
        dc.FillSolidRect(left, top, side, width, colour);
        dc.FillSolidRect(left, top + side - width, side, width, colour);
        dc.FillSolidRect(left, top, width, side, colour);
        dc.FillSolidRect(left + side - width, top, width, side, colour);
    }
}

QImage Background(QImage::Format format)
{
    QImage image(160, 120, format);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qPremultiply(qRgba(x, y * 2, 90, (x * 11 + y * 7) % 256)));
    }
    return image;
}

// Centres scattered over and beyond the sides of the background.
std::vector<QPoint> Scattered(int count)
{
    std::mt19937 random(3);
    std::uniform_int_distribution<int> x(-30, 190), y(-30, 150);
    std::vector<QPoint> centres;
    for (int i = 0; i < count; ++i)
        centres.emplace_back(x(random), y(random));
    return centres;
}

TEST(SquareOutlines, DrawTheSamePixelsAsFillingEachSquaresSides)
{
    struct Case {
        const char* what;
        QImage::Format format;
        std::vector<QPoint> centres;
        int side, width;
        COLORREF colour;
        // Sets the painter up as its owner left it.
        std::function<void(QPainter&)> setUp;
    };
    const auto none = [](QPainter&) {};
    const std::vector<Case> cases = {
        {"a few squares, far apart", QImage::Format_RGB32, {{10, 10}, {150, 110}, {-5, 60}}, 22, 2, RGB(0, 0, 0), none},
        {"many overlapping squares", QImage::Format_RGB32, Scattered(3000), 22, 2, RGB(0, 0, 0), none},
        {"many on a translucent image", QImage::Format_ARGB32_Premultiplied, Scattered(3000), 22, 2, RGB(200, 30, 60),
         none},
        {"odd sizes, sides meeting in the middle", QImage::Format_RGB32, Scattered(2000), 9, 4, RGB(0, 0, 255), none},
        {"a painter moved by whole pixels", QImage::Format_RGB32, Scattered(3000), 22, 2, RGB(0, 0, 0),
         [](QPainter& painter) { painter.translate(7, -5); }},
        {"a scaled painter", QImage::Format_RGB32, Scattered(3000), 22, 2, RGB(0, 0, 0),
         [](QPainter& painter) { painter.scale(1.5, 0.75); }},
        {"a clipped painter", QImage::Format_RGB32, Scattered(3000), 22, 2, RGB(0, 0, 0),
         [](QPainter& painter) { painter.setClipRect(QRect(20, 15, 90, 60)); }},
        {"a painter drawing half transparent", QImage::Format_RGB32, Scattered(3000), 22, 2, RGB(0, 0, 0),
         [](QPainter& painter) { painter.setOpacity(0.5); }},
        {"all squares off the image", QImage::Format_RGB32, std::vector<QPoint>(500, QPoint(-40, 300)), 22, 2,
         RGB(0, 0, 0), none},
    };
    for (const Case& c : cases) {
        QImage expected = Background(c.format);
        QImage drawn = expected;
        {
            QPainter painter(&expected);
            c.setUp(painter);
            const std::unique_ptr<CDC> dc = CDC::FromPainter(&painter);
            FillOneByOne(*dc, c.centres, c.side, c.width, c.colour);
        }
        {
            QPainter painter(&drawn);
            c.setUp(painter);
            const std::unique_ptr<CDC> dc = CDC::FromPainter(&painter);
            DrawSquareOutlines(painter, c.centres, {c.side, c.width, afx::ToQColor(c.colour)});
        }
        EXPECT_TRUE(drawn == expected) << c.what;
    }
}

// The map's selection highlight: the owner draws squares around the points of a recordset.
class SquaresOwner : public IMapEvents {
public:
    explicit SquaresOwner(CMap1& map) : m_map(map) {}
    void OnAfterTrackingLayerDraw(CDC* dc) override
    {
        if (!draw)
            return;
        if (batched) {
            answer = m_map.DrawPointSquares(records, 22, 2, RGB(0, 0, 0));
            return;
        }
        // As the view drew them before: the pixel of each point, cut to whole pixels (points far
        // off the window kept far off, where a cast to int is still defined).
        std::vector<QPoint> centres;
        const CMoField shape = records.GetFields().Item("Shape");
        for (records.MoveFirst(); !records.GetEOF(); records.MoveNext()) {
            float x = 0, y = 0;
            m_map.FromMapPoint(shape.GetShape().AsPoint(), &x, &y);
            const auto pixel = [](float v) { return static_cast<int>(std::clamp(v, -1e6f, 1e6f)); };
            centres.emplace_back(pixel(x), pixel(y));
        }
        FillOneByOne(*dc, centres, 22, 2, RGB(0, 0, 0));
    }
    CMoRecordset records;
    bool draw = false;
    bool batched = false;
    BOOL answer = FALSE;

private:
    CMap1& m_map;
};

class PointSquaresTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenTestMapWindow(map);
        map.SetEventSink(&owner);
    }
    QImage DrawnWith(const CMoRecordset& records, bool batched)
    {
        owner.records = records;
        owner.draw = true;
        owner.batched = batched;
        map.GetTrackingLayer().Refresh(TRUE);
        const QImage image = map.GetWidget()->grab().toImage();
        owner.draw = false;
        return image;
    }

    QTemporaryDir dir;
    CMap1 map;
    SquaresOwner owner{map};
};

// Many points at fractions of pixels in the lower half of the map and over its sides; in the
// upper half one on the left side, one deleted and one far off. The map shows x -5..15 and
// y 0..10 at ten pixels per unit.
TEST_F(PointSquaresTest, SquaresAroundTheRecordsPointsMatchTheOnesDrawnOneByOne)
{
    CMoMapLayer points = MakeLayer(dir.path(), "Points", moShapeTypePoint);
    std::mt19937 random(5);
    std::uniform_real_distribution<double> x(-6.0, 16.0), y(-1.0, 5.0);
    for (int i = 0; i < 400; ++i)
        AddShape(points, CMoShape(CMoPoint::Make(x(random), y(random))));
    for (const auto& [px, py] : {std::pair{-5.37, 8.71}, {7.5, 8.0}, {1e12, 8.0}})
        AddShape(points, CMoShape(CMoPoint::Make(px, py)));
    const CMoRecordset upperHalf =
        points.SearchShape(CMoShape(CMoRectangle::Make(-6, 6, 16, 11)), moWithinOrCrossing, "");
    CMoRecordset deleted = points.SearchShape(CMoShape(CMoPoint::Make(7.5, 8.0)), moIdentical, "");
    deleted.MoveFirst();
    ASSERT_FALSE(deleted.GetEOF());
    // Without flushing the deleted record keeps its slot, and the search result its number.
    deleted.SetAutoFlush(FALSE);
    deleted.Delete();
    for (CMoRecordset records : {points.GetRecords(), upperHalf}) {
        const long count = records.GetCount();
        const QImage expected = DrawnWith(records, false);
        records.MoveFirst();
        EXPECT_TRUE(DrawnWith(records, true) == expected) << count << " points";
        EXPECT_TRUE(owner.answer);
        EXPECT_FALSE(records.GetEOF()) << "the cursor stays on the first record";
    }
    // Lines are left to DrawShape.
    CMoMapLayer lines = MakeLayer(dir.path(), "Lines", moShapeTypeLine);
    AddShape(lines, CMoShape(CMoLine::Make(PathData({0, 0, 5, 5}, {0}))));
    DrawnWith(lines.GetRecords(), true);
    EXPECT_FALSE(owner.answer);
}

}  // namespace
