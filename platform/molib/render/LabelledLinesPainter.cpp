#include "molib/render/LabelledLinesPainter.h"

#include "molib/geometry/MapTransform.h"
#include "molib/render/BandedDrawing.h"
#include "molib/render/LabelledLines.h"
#include "molib/render/SymbolPainter.h"
#include "molib/render/TextPainter.h"
#include "molib/symbols/CMoFont.h"
#include "molib/symbols/CMoTextSymbol.h"

#include <QImage>
#include <QLineF>
#include <QPaintEngine>
#include <QPainter>
#include <QRectF>
#include <QRegion>
#include <QString>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace moLib {
namespace {

// How far letters may reach past their text box (accents, descenders beyond the metrics), and
// a stroke with its round caps and antialiased edges past its line's ends.
constexpr double kLetterReach = 4;
constexpr double kLineReach = 4;
constexpr double kWidestBandedLine = 2;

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
        const QPointF anchor(transform.ToPixelX((line.x1 + line.x2) * 0.5),
                             transform.ToPixelY((line.y1 + line.y2) * 0.5));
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

// The rows line i reaches, its label included; a line without a label is cuttable where lines are
// stroked as filled outlines (filledStrokes).
ShapeRows RowsOf(const Prepared& prepared, std::size_t i, bool filledStrokes)
{
    const PixelLine& line = prepared.lines[i];
    ShapeRows rows{1, 0, filledStrokes && line.label == LabelledLines::kNoLabel};
    const auto take = [&](double top, double bottom) {
        const bool none = rows.top > rows.bottom;
        rows.top = none ? top : std::min(rows.top, top);
        rows.bottom = none ? bottom : std::max(rows.bottom, bottom);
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
        // A band's picture holds only some rows: a line or a label wholly above or below them
        // (a band takes a line for its label, and a label for its line) draws nothing there.
        // Drawn whole, through a painter's own transform, everything is drawn.
        const bool rowsOnly = band.deviceTransform().isIdentity();
        const double height = band.device()->height();
        const auto reaches = [&](double top, double bottom, double reach) {
            return !rowsOnly || (bottom - rowOffset >= -reach && top - rowOffset <= height + reach);
        };
        if (line.drawn &&
            reaches(std::min(line.line.y1(), line.line.y2()), std::max(line.line.y1(), line.line.y2()), kLineReach)) {
            // Lines are antialiased, labels as the painter draws. A hint set, even to what it was,
            // has the raster engine make its pen again for the next stroke, which costs more than
            // a short line's stroke: the hint is set only where it changes.
            if (!band.testRenderHint(QPainter::Antialiasing))
                band.setRenderHint(QPainter::Antialiasing);
            symbol.DrawLine(band, line.line.translated(0, -rowOffset));
        }
        if (line.label == LabelledLines::kNoLabel)
            return;
        const QRectF& box = prepared.boxes[line.label];
        if (!reaches(line.anchor.y() + box.top(), line.anchor.y() + box.bottom(), kLetterReach))
            return;
        if (band.testRenderHint(QPainter::Antialiasing) != antialiased)
            band.setRenderHint(QPainter::Antialiasing, antialiased);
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
    // A band's picture reaches a few pixels past the shapes it draws: enough for strokes of up to
    // two pixels; wider ones are drawn whole.
    const int bands = symbol.LineWidth() <= kWidestBandedLine ? BandsFor(painter, count) : 1;
    // On a band's painter (no transform) a pen wider than a pixel is stroked as an outline and
    // filled; thinner ones are stepped pixel by pixel.
    const QPen& pen = symbol.LinePen();
    const bool filledStrokes = !pen.isCosmetic() && pen.widthF() > 1;
    DrawInBands(
        painter, count, bands, [&](std::size_t i) { return RowsOf(prepared, i, filledStrokes); },
        [&] { return MakeBandDraw(prepared, symbol, text, resolution, antialiased); });
}

// What the painter can paint, in its units, on a surface of the raster engine (a window, a
// pixmap) whose pixels bands cannot reach directly: none unless its units are the surface's
// pixels moved by whole pixels, drawn at full opacity, source over.
std::optional<QRect> WholePixelArea(const QPainter& painter)
{
    QPaintEngine* engine = painter.paintEngine();
    const QPaintDevice* device = painter.device();
    const QTransform& toDevice = painter.deviceTransform();
    if (!engine || engine->type() != QPaintEngine::Raster || !device || toDevice.type() > QTransform::TxTranslate ||
        toDevice.dx() != std::trunc(toDevice.dx()) || toDevice.dy() != std::trunc(toDevice.dy()) ||
        painter.opacity() != 1.0 || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return std::nullopt;
    // A widget painted into another surface (a grab, a window's backing store) paints within the
    // system clip, in that surface's pixels; a painter of its own device, within the device.
    const QRegion clip = engine->systemClip();
    const QRect area = clip.isEmpty() ? QRect(0, 0, device->width(), device->height()) : clip.boundingRect();
    return area.translated(-static_cast<int>(toDevice.dx()), -static_cast<int>(toDevice.dy()));
}

// What a layer's picture of the lines is drawn from besides the lines themselves.
struct LayerLook {
    struct Labels {
        FontDescription font;
        COLORREF colour;
        long horizontal;
        long vertical;
        double rotation;

        friend bool operator==(const Labels&, const Labels&) = default;
    };

    LayerLook(const QPainter& painter, const SymbolPainter& symbol, const CMoTextSymbol* text,
              const TextResolution& resolution, const MapTransform& transform, const QRect& area)
        : transform(transform), area(area), pen(symbol.LinePen()), hints(painter.renderHints()), resolution(resolution)
    {
        if (text)
            labels = Labels{text->GetFont(), text->GetColor(), text->GetHorizontalAlignment(),
                            text->GetVerticalAlignment(), text->GetRotation()};
    }

    bool operator==(const LayerLook& other) const
    {
        return transform == other.transform && area == other.area && pen == other.pen && hints == other.hints &&
               resolution.dpiY == other.resolution.dpiY && resolution.unitsPerPixel == other.resolution.unitsPerPixel &&
               labels == other.labels;
    }

    MapTransform transform;
    QRect area;
    QPen pen;
    QPainter::RenderHints hints;
    TextResolution resolution;
    std::optional<Labels> labels;
};

}  // namespace

// The lines drawn in bands onto a clear layer of the area a window shows.
struct LabelledLines::Drawing {
    LayerLook look;
    QImage layer;
};

void DrawLabelledLines(QPainter& painter, const LabelledLines& lines, const SymbolPainter& symbol,
                       const CMoTextSymbol* text, const MapTransform& transform)
{
    const std::size_t count = lines.Lines().size();
    if (count == 0)
        return;
    const TextResolution resolution = TextResolutionOf(painter);
    const std::optional<QRect> area = WholePixelArea(painter);
    if (BandsFor(painter, count) > 1 || symbol.LineWidth() > kWidestBandedLine || !area || area->isEmpty() ||
        BandsForImage(area->size(), count) <= 1) {
        painter.save();
        DrawPrepared(painter, Prepare(painter, lines, text, transform), symbol, text, resolution);
        painter.restore();
        return;
    }
    // Drawn in bands onto a clear layer of the area the device shows, which then goes over the
    // surface: source-over composes alike either way, to the rounding of a shade. The layer is
    // kept for the next paint that would draw it alike (a window paints itself again when a
    // tooltip shows or a picture of it is taken).
    LayerLook look(painter, symbol, text, resolution, transform, *area);
    std::shared_ptr<const LabelledLines::Drawing> drawing = lines.LastDrawing();
    if (!drawing || !(drawing->look == look)) {
        QImage layer(area->size(), QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
        Prepared prepared = Prepare(painter, lines, text, transform);
        for (PixelLine& line : prepared.lines) {
            line.line.translate(-area->topLeft());
            line.anchor -= area->topLeft();
        }
        {
            QPainter onLayer(&layer);
            onLayer.setRenderHints(painter.renderHints());
            DrawPrepared(onLayer, prepared, symbol, text, resolution);
        }
        drawing =
            std::make_shared<const LabelledLines::Drawing>(LabelledLines::Drawing{std::move(look), std::move(layer)});
        lines.KeepDrawing(drawing);
    }
    painter.drawImage(area->topLeft(), drawing->layer);
}

}  // namespace moLib
