// Polygons smaller than a pixel drawn by the map's layer drawing as the one pixel they lie in;
// larger ones, and every polygon on a surface that is not a raster image, drawn as their outlines.
#include <gtest/gtest.h>

#include "TestLayers.h"
#include "molib/geometry/CMoPolygon.h"
#include "molib/geometry/MapTransform.h"
#include "molib/geometry/PathData.h"
#include "molib/render/LabelLayout.h"
#include "molib/render/VectorLayerPainter.h"
#include "molib/symbols/CMoSymbol.h"

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QPointF>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace moLib;

namespace {

constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;
const QSize kImage(200, 150);
// 2 map units a pixel: the sectors below, about 0.4 units across, are a fifth of a pixel.
const MapBounds kFarOut{0, 0, 400, 300};
// 80 pixels a unit about the first site: every sector is many pixels across.
const MapBounds kZoomedIn{99, 99, 101.5, 100.875};

// A sector of a cell: apex at the site, an arc of 12 vertices; centre: that of its box.
CMoPolygon Sector(double x, double y, double radius, double from, QPointF* centre = nullptr)
{
    std::vector<double> xy{x, y};
    for (int step = 0; step <= 12; ++step) {
        xy.push_back(x + radius * std::cos(from + step * 0.05));
        xy.push_back(y + radius * std::sin(from + step * 0.05));
    }
    xy.push_back(x);
    xy.push_back(y);
    if (centre) {
        double left = x, right = x, bottom = y, top = y;
        for (std::size_t i = 0; i < xy.size(); i += 2) {
            left = std::min(left, xy[i]);
            right = std::max(right, xy[i]);
            bottom = std::min(bottom, xy[i + 1]);
            top = std::max(top, xy[i + 1]);
        }
        *centre = QPointF((left + right) / 2, (bottom + top) / 2);
    }
    PathData ring;
    ring.AddPart(xy);
    return CMoPolygon::Make(ring);
}

CMoPolygon Square(double left, double bottom, double side)
{
    return CMoPolygon::Make(PathData(
        {left, bottom, left, bottom + side, left + side, bottom + side, left + side, bottom, left, bottom}, {0}));
}

CMoSymbol Fill(short style, COLORREF colour, bool outline, COLORREF outlineColour)
{
    CMoSymbol symbol = MakeSymbol(moFillSymbol, style, colour, 1);
    symbol.SetOutline(outline ? TRUE : FALSE);
    symbol.SetOutlineColor(outlineColour);
    return symbol;
}

struct Site {
    double x;
    double y;
};

// Sectors at many sites (three each), enough for the drawing to go in bands, and at a few.
std::vector<Site> Sites(int count)
{
    std::vector<Site> sites;
    for (int i = 0; i < count; ++i)
        sites.push_back({100 + (i * 37 % 1000) * 0.2, 100 + (i * 53 % 1000) * 0.15});
    return sites;
}

class PixelDotsTest : public ::testing::Test {
protected:
    CMoMapLayer Layer(const std::vector<Site>& sites)
    {
        CMoMapLayer layer = MakeLayer(folder.path(), ("cells" + std::to_string(++layers)).c_str(), moShapeTypePolygon);
        CMoRecordset records = layer.GetRecords();
        records.SetAutoFlush(FALSE);
        for (const Site& site : sites) {
            for (int sector = 0; sector < 3; ++sector) {
                QPointF centre;
                AddShape(layer, Sector(site.x, site.y, 0.4, 0.3 + sector * 2 * std::numbers::pi / 3, &centre));
                centres.push_back(centre);
            }
        }
        records.SetAutoFlush(TRUE);
        return layer;
    }

    static QImage Draw(const CMoMapLayer& layer, const MapBounds& extent, bool clipped = false)
    {
        QImage image(kImage, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        // A clip keeps the painter from drawing straight into the pixels: every shape is a path.
        if (clipped)
            painter.setClipRect(QRect(QPoint(0, 0), kImage));
        LabelLayout labels;
        DrawVectorLayer(painter, layer, MapTransform(extent, kImage.width(), kImage.height()), labels);
        return image;
    }

    // The pixels that are not white.
    static std::vector<QPoint> Ink(const QImage& image)
    {
        std::vector<QPoint> ink;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    ink.emplace_back(x, y);
            }
        }
        return ink;
    }

    QTemporaryDir folder;
    int layers = 0;
    // Of every sector added, in order.
    std::vector<QPointF> centres;
};

TEST_F(PixelDotsTest, SectorsSmallerThanAPixelAreTheirPixelInTheirOutlineOrFillColour)
{
    const MapTransform transform(kFarOut, kImage.width(), kImage.height());
    const struct {
        const char* name;
        CMoSymbol symbol;
        QColor dot;  // invalid: nothing drawn
    } cases[] = {
        {"outlined", Fill(moSolidFill, kRed, true, kBlue), Qt::blue},
        {"filled", Fill(moSolidFill, kRed, false, kBlue), Qt::red},
        {"hatched", Fill(moCrossFill, kRed, false, kBlue), Qt::red},
        {"neither", Fill(moTransparentFill, kRed, false, kBlue), QColor()},
    };
    for (const int count : {4, 900}) {
        centres.clear();
        const std::vector<Site> sites = Sites(count);
        CMoMapLayer layer = Layer(sites);
        for (const auto& c : cases) {
            layer.SetSymbol(c.symbol.GetDispatch());
            const QImage image = Draw(layer, kFarOut);
            // The pixel of each sector's box centre, and no other.
            QImage expected(kImage, QImage::Format_ARGB32_Premultiplied);
            expected.fill(Qt::white);
            for (const QPointF& centre : centres) {
                if (c.dot.isValid())
                    expected.setPixelColor(static_cast<int>(transform.ToPixelX(centre.x())),
                                           static_cast<int>(transform.ToPixelY(centre.y())), c.dot);
            }
            EXPECT_EQ(Ink(image), Ink(expected)) << c.name << ", " << count << " sites";
            EXPECT_TRUE(image == expected) << c.name << ", " << count << " sites";
        }
    }
}

TEST_F(PixelDotsTest, ZoomedInAndOnOtherSurfacesSectorsAreDrawnWhole)
{
    CMoMapLayer layer = Layer(Sites(900));
    layer.SetSymbol(Fill(moSolidFill, kRed, true, 0x202020).GetDispatch());
    // Zoomed in every sector is larger than a pixel: the same pixels whether or not the painter
    // draws straight into the image.
    const QImage zoomed = Draw(layer, kZoomedIn);
    EXPECT_GT(Ink(zoomed).size(), 1000u);
    EXPECT_TRUE(zoomed == Draw(layer, kZoomedIn, true));
    // Far out, a painter that cannot write pixels draws the sectors' outlines, which reach past
    // their pixels.
    const std::vector<QPoint> dots = Ink(Draw(layer, kFarOut));
    EXPECT_GT(Ink(Draw(layer, kFarOut, true)).size(), dots.size());
    QPicture picture;
    {
        QPainter painter(&picture);
        LabelLayout labels;
        DrawVectorLayer(painter, layer, MapTransform(kFarOut, kImage.width(), kImage.height()), labels);
    }
    QImage replayed(kImage, QImage::Format_ARGB32_Premultiplied);
    replayed.fill(Qt::white);
    {
        QPainter painter(&replayed);
        painter.drawPicture(0, 0, picture);
    }
    EXPECT_GT(Ink(replayed).size(), dots.size()) << "a picture file keeps the outlines";
}

TEST_F(PixelDotsTest, DotsKeepTheDrawingOrder)
{
    // A square drawn after a sector covers its dot; a sector drawn after the square shows on it.
    CMoMapLayer layer = MakeLayer(folder.path(), "order", moShapeTypePolygon);
    AddShape(layer, Sector(101, 101, 0.4, 0));
    AddShape(layer, Square(96, 96, 10));
    AddShape(layer, Sector(103, 103, 0.4, 0));
    layer.SetSymbol(Fill(moSolidFill, kRed, true, kBlue).GetDispatch());
    const QImage image = Draw(layer, kFarOut);
    const MapTransform transform(kFarOut, kImage.width(), kImage.height());
    const auto at = [&](double x, double y) {
        return image.pixelColor(static_cast<int>(transform.ToPixelX(x)), static_cast<int>(transform.ToPixelY(y)));
    };
    EXPECT_EQ(at(101.2, 101.2), QColor(Qt::red));
    EXPECT_EQ(at(103.2, 103.2), QColor(Qt::blue));
}

}  // namespace
