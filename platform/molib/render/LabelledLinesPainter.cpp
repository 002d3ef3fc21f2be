#include "molib/render/LabelledLinesPainter.h"

#include "molib/geometry/MapTransform.h"
#include "molib/render/BandedDrawing.h"
#include "molib/render/LabelledLines.h"
#include "molib/render/SymbolPainter.h"
#include "molib/render/TextPainter.h"

#include <QImage>
#include <QLineF>
#include <QPaintEngine>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace moLib {
namespace {

// How far letters may reach past their text box (accents, descenders beyond the metrics).
constexpr double kLetterReach = 4;

// One line in the painter's pixels.
struct PixelLine {
    QLineF line;
    QPointF anchor;
    bool drawn;  // both ends finite
    std::uint32_t label;  // kNoLabel also when the middle is not finite
};

bool IsFinite(const QPointF& point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

std::vector<PixelLine> ToPixels(const LabelledLines& lines, const MapTransform& transform, bool labelled)
{
    std::vector<PixelLine> pixels;
    pixels.reserve(lines.Lines().size());
    for (const LabelledLines::Line& line : lines.Lines()) {
        const QPointF from(transform.ToPixelX(line.x1), transform.ToPixelY(line.y1));
        const QPointF to(transform.ToPixelX(line.x2), transform.ToPixelY(line.y2));
        // The label's anchor is the middle in map units, as a label drawn at the line's middle point.
        const QPointF anchor(transform.ToPixelX((line.x1 + line.x2) * 0.5), transform.ToPixelY((line.y1 + line.y2) * 0.5));
        const bool hasLabel = labelled && line.label != LabelledLines::kNoLabel && IsFinite(anchor);
        pixels.push_back({QLineF(from, to), anchor, IsFinite(from) && IsFinite(to),
                          hasLabel ? line.label : LabelledLines::kNoLabel});
    }
    return pixels;
}

// What the bands share: the lines in pixels, the labels' texts and their boxes around the anchor.
struct Prepared {
    std::vector<PixelLine> lines;
    std::vector<QString> texts;
    std::vector<QRectF> boxes;
};

Prepared Prepare(const QPainter& painter, const LabelledLines& lines, const CMoTextSymbol* text,
                 const MapTransform& transform)
{
    Prepared prepared{ToPixels(lines, transform, text != nullptr), {}, {}};
    if (!text)
        return prepared;
    const TextPainter measure(*text, TextResolutionOf(painter));
    for (const std::string& label : lines.Labels()) {
        prepared.texts.push_back(QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size())));
        prepared.boxes.push_back(measure.Bounds(QPointF(0, 0), prepared.texts.back()));
    }
    return prepared;
}

// The rows line i reaches, its label included.
ShapeRows RowsOf(const Prepared& prepared, std::size_t i)
{
    const PixelLine& line = prepared.lines[i];
    ShapeRows rows{1, 0};
    const auto take = [&](double top, double bottom) {
        rows = rows.top > rows.bottom ? ShapeRows{top, bottom}
                                      : ShapeRows{std::min(rows.top, top), std::max(rows.bottom, bottom)};
    };
    if (line.drawn)
        take(std::min(line.line.y1(), line.line.y2()), std::max(line.line.y1(), line.line.y2()));
    if (line.label != LabelledLines::kNoLabel) {
        const QRectF& box = prepared.boxes[line.label];
        take(line.anchor.y() + box.top(), line.anchor.y() + box.bottom());
    }
    return rows;
}

// The draw of one band: each line as DrawMapShape strokes it, antialiased, then its label as
// CMap1::DrawText draws it, with the band's own font.
BandShapeDraw MakeBandDraw(const Prepared& prepared, const SymbolPainter& symbol, const CMoTextSymbol* text,
                           const TextResolution& resolution, bool antialiased)
{
    std::shared_ptr<const TextPainter> labels = text ? std::make_shared<TextPainter>(*text, resolution) : nullptr;
    // A band's draw serves one painter, made after the draw: it gets the labels' font on its
    // first label, and keeps it (the lines need none).
    auto fontSet = std::make_shared<bool>(false);
    return [&prepared, &symbol, labels, antialiased, fontSet](QPainter& band, std::size_t i, double rowOffset) {
        const PixelLine& line = prepared.lines[i];
        if (line.drawn) {
            band.setRenderHint(QPainter::Antialiasing);
            symbol.DrawLine(band, line.line.translated(0, -rowOffset));
            band.setRenderHint(QPainter::Antialiasing, antialiased);
        }
        if (line.label == LabelledLines::kNoLabel)
            return;
        // A band's picture holds only some rows: a label wholly above or below them draws nothing
        // there, and costs its shaping all the same.
        const QRectF& box = prepared.boxes[line.label];
        const double top = line.anchor.y() - rowOffset + box.top();
        const double bottom = line.anchor.y() - rowOffset + box.bottom();
        if (bottom < -kLetterReach || top > band.device()->height() + kLetterReach)
            return;
        if (!*fontSet) {
            labels->Prepare(band);
            *fontSet = true;
        }
        labels->DrawPrepared(band, line.anchor - QPointF(0, rowOffset), prepared.texts[line.label]);
    };
}

void DrawPrepared(QPainter& painter, const Prepared& prepared, const SymbolPainter& symbol, const CMoTextSymbol* text,
                  const TextResolution& resolution)
{
    const bool antialiased = painter.testRenderHint(QPainter::Antialiasing);
    const std::size_t count = prepared.lines.size();
    DrawInBands(
        painter, count, BandsFor(painter, count), [&](std::size_t i) { return RowsOf(prepared, i); },
        [&] { return MakeBandDraw(prepared, symbol, text, resolution, antialiased); });
}

// How far the painter's units lie from its device's pixels, on a surface of the raster engine
// (a window, a pixmap) whose pixels bands cannot reach directly: none unless whole pixels apart,
// drawn at full opacity, source over.
std::optional<QPoint> WholePixelOffset(const QPainter& painter)
{
    const QPaintEngine* engine = painter.paintEngine();
    const QTransform device = painter.deviceTransform();
    if (!engine || engine->type() != QPaintEngine::Raster || device.type() > QTransform::TxTranslate ||
        device.dx() != std::trunc(device.dx()) || device.dy() != std::trunc(device.dy()) || painter.opacity() != 1.0 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return std::nullopt;
    return QPoint(static_cast<int>(device.dx()), static_cast<int>(device.dy()));
}

}  // namespace

void DrawLabelledLines(QPainter& painter, const LabelledLines& lines, const SymbolPainter& symbol,
                       const CMoTextSymbol* text, const MapTransform& transform)
{
    const std::size_t count = lines.Lines().size();
    if (count == 0)
        return;
    Prepared prepared = Prepare(painter, lines, text, transform);
    const TextResolution resolution = TextResolutionOf(painter);
    const std::optional<QPoint> offset = WholePixelOffset(painter);
    painter.save();
    if (BandsFor(painter, count) > 1 || !offset || !painter.device() ||
        BandsForImage(QSize(painter.device()->width(), painter.device()->height()), count) <= 1) {
        DrawPrepared(painter, prepared, symbol, text, resolution);
    }
    else {
        // Drawn in bands onto a clear layer of the device's pixels, which then goes over the
        // surface: source-over composes alike either way, to the rounding of a shade.
        QImage layer(painter.device()->width(), painter.device()->height(), QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
        for (PixelLine& line : prepared.lines) {
            line.line.translate(*offset);
            line.anchor += *offset;
        }
        {
            QPainter onLayer(&layer);
            onLayer.setRenderHints(painter.renderHints());
            DrawPrepared(onLayer, prepared, symbol, text, resolution);
        }
        painter.drawImage(-*offset, layer);
    }
    painter.restore();
}

}  // namespace moLib
