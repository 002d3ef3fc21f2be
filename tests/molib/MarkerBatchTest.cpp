// The marker batch against QPainter drawing the same images one after the other.
#include <gtest/gtest.h>

#include "molib/render/MarkerBatch.h"
#include "molib/render/MarkerStamp.h"
#include "molib/render/RasterSurface.h"

#include <QImage>
#include <QPainter>

#include <cstdint>
#include <random>
#include <vector>

using namespace moLib;

namespace {

QImage Disc(QColor colour)
{
    QImage image(7, 7, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QPointF(3.5, 3.5), 3, 3);
    return image;
}

QImage Background()
{
    QImage image(40, 70, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qPremultiply(qRgba(x * 6, y * 3, 90, (x * 11 + y * 7) % 256)));
    }
    return image;
}

// Stamps numbered past what an entry holds are blended at once; the markers before them must
// still lie under them and the ones after over them, across a band border and the image's side.
TEST(MarkerBatch, StampsPastTheEntryLimitKeepTheDrawingOrder)
{
    const QImage images[] = {Disc(QColor(255, 0, 0, 200)), Disc(Qt::green), Disc(QColor(0, 0, 255, 120))};
    const MarkerStamp red(images[0]), green(images[1]), blue(images[2]);
    QImage direct = Background();
    RasterSurface surface{reinterpret_cast<QRgb*>(direct.bits()), direct.bytesPerLine() / 4, direct.width(),
                          direct.height()};
    MarkerBatch batch(surface);
    const std::int32_t redNumber = batch.Register(red);
    std::int32_t greenNumber = -1;
    for (int i = 0; i < UINT16_MAX; ++i)
        greenNumber = batch.Register(green);
    const std::int32_t blueNumber = batch.Register(blue);
    ASSERT_GT(blueNumber, static_cast<std::int32_t>(UINT16_MAX));
    const struct {
        std::int32_t stamp;
        int image;
        double x, y;
    } markers[] = {
        {redNumber, 0, 10.5, 31.5},   {blueNumber, 2, 12.5, 32.5}, {greenNumber, 1, 14.5, 31.5},
        {blueNumber, 2, 13.5, 30.5},  {redNumber, 0, 38.5, 5.5},   {blueNumber, 2, 39.5, 6.5},
        {greenNumber, 1, 20.5, 64.5}, {redNumber, 0, 21.5, 66.5},
    };
    QImage painted = Background();
    QPainter painter(&painted);
    for (const auto& marker : markers) {
        batch.Add(marker.stamp, marker.x, marker.y);
        const QImage& image = images[marker.image];
        painter.drawImage(QPointF(marker.x - image.width() / 2.0, marker.y - image.height() / 2.0), image);
    }
    batch.Finish();
    painter.end();
    for (int y = 0; y < direct.height(); ++y) {
        for (int x = 0; x < direct.width(); ++x)
            ASSERT_EQ(direct.pixel(x, y), painted.pixel(x, y)) << "at " << x << ", " << y;
    }
}

// Markers added one by one, then many at once (filed on several threads), then one by one
// again: each must lie over every marker added before it.
TEST(MarkerBatch, MarkersAddedInPartsKeepTheDrawingOrder)
{
    const QImage images[] = {Disc(QColor(255, 0, 0, 200)), Disc(Qt::green), Disc(QColor(0, 0, 255, 120))};
    const MarkerStamp stamps[] = {MarkerStamp(images[0]), MarkerStamp(images[1]), MarkerStamp(images[2])};
    QImage direct = Background();
    RasterSurface surface{reinterpret_cast<QRgb*>(direct.bits()), direct.bytesPerLine() / 4, direct.width(),
                          direct.height()};
    MarkerBatch batch(surface);
    std::int32_t numbers[3];
    for (int i = 0; i < 3; ++i)
        numbers[i] = batch.Register(stamps[i]);
    // Positions past every side too, on pixel centres: QPainter draws a marker cut to a sliver
    // of a pixel by the image's side scaled, which the batch does not copy. Every seventh
    // marker is left out.
    std::mt19937 random(3);
    std::uniform_int_distribution<int> x(-4, 43), y(-4, 73);
    std::vector<MarkerBatch::Placement> many;
    for (int i = 0; i < 120'000; ++i)
        many.push_back({i % 7 == 6 ? -1 : numbers[i % 3], x(random) + 0.5, y(random) + 0.5});
    QImage painted = Background();
    QPainter painter(&painted);
    const auto paint = [&](const MarkerBatch::Placement& marker) {
        const QImage& image = images[marker.stamp];
        painter.drawImage(QPointF(marker.centreX - image.width() / 2.0, marker.centreY - image.height() / 2.0), image);
    };
    const MarkerBatch::Placement before[] = {{numbers[0], 20.5, 31.5}, {numbers[2], 3.5, 64.5}};
    const MarkerBatch::Placement after[] = {{numbers[1], 20.5, 32.5}, {numbers[0], 4.5, 63.5}, {numbers[2], 39.5, 0.5}};
    for (const auto& marker : before) {
        batch.Add(marker.stamp, marker.centreX, marker.centreY);
        paint(marker);
    }
    batch.AddEach(many.size(), [&](std::size_t i) { return many[i]; });
    for (const auto& marker : many) {
        if (marker.stamp >= 0)
            paint(marker);
    }
    for (const auto& marker : after) {
        batch.Add(marker.stamp, marker.centreX, marker.centreY);
        paint(marker);
    }
    batch.Finish();
    painter.end();
    for (int y = 0; y < direct.height(); ++y) {
        for (int x = 0; x < direct.width(); ++x)
            ASSERT_EQ(direct.pixel(x, y), painted.pixel(x, y)) << "at " << x << ", " << y;
    }
}

}  // namespace
