/*
 * Draws one layer's features for a frame by one of three routes. Points go as stamps into a marker
 * batch where the surface's pixels can be written directly, and otherwise through the painter;
 * lines and polygons become pixel paths. Drawing by value, and by breaks except for large
 * single-point layers, first gives each feature a class number that the class drawing turns into a
 * symbol. Symbols that several threads share are prepared before those threads start, and stamps
 * stay alive until the batch is finished. Labels are gathered here and handed to the layout.
 */
#include "molib/render/LayerDrawing.h"

#include "molib/core/DrawingThreads.h"
#include "molib/data/table/FeatureTable.h"
#include "molib/geometry/MapTransform.h"
#include "molib/render/BandedDrawing.h"
#include "molib/render/BreakIndex.h"
#include "molib/render/LabelLayout.h"
#include "molib/render/MarkerStamp.h"
#include "molib/render/PixelDots.h"
#include "molib/render/PixelPathBuilder.h"
#include "molib/render/SymbolPainter.h"
#include "molib/render/TextPainter.h"
#include "molib/search/ValueComparison.h"
#include "molib/symbols/CMoSymbol.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <unordered_map>

namespace moLib {
namespace {

// Multipoints count as points here, but the bulk route through StampPoints takes single points
// only, as it reads one position per feature.
bool IsPointKind(short kind)
{
    return kind == moShapeTypePoint || kind == kShapeTypeMultipoint;
}

// All parts go into one path, so a polygon's rings reach the symbol together. Lines, and paths
// made just to place a label, are left open.
QPainterPath PathOf(const ShapeView& shape, const MapTransform& transform, bool closed)
{
    PixelPathBuilder builder(transform);
    for (std::size_t part = 0; part < shape.PartCount(); ++part) {
        for (std::size_t i = shape.partStarts[part]; i < shape.PartEnd(part); ++i)
            builder.Add(shape.x[i], shape.y[i]);
        builder.EndPart(closed);
    }
    return builder.Path();
}

// For points written straight into the pixels: the stamp of a painter's marker, registered
// with the batch (which keeps its address). Its number is negative without a batch.
struct RegisteredStamp {
    RegisteredStamp(const SymbolPainter& painter, MarkerBatch* markers)
    {
        // Without a batch no stamp is made and number stays -1, which sends the points through the
        // painter instead.
        if (markers) {
            stamp.emplace(painter.Marker());
            number = markers->Register(*stamp);
        }
    }
    RegisteredStamp(const RegisteredStamp&) = delete;
    RegisteredStamp& operator=(const RegisteredStamp&) = delete;

    std::optional<MarkerStamp> stamp;
    std::int32_t number = -1;
};

// A symbol prepared for drawing many features: its painter and its marker's stamp.
struct PreparedSymbol {
    // The painter is declared ahead of the stamp because members are built in that order and the
    // stamp takes its marker from the finished painter.
    PreparedSymbol(const CMoSymbol& symbol, MarkerBatch* markers) : painter(symbol), stamp(painter, markers) {}
    SymbolPainter painter;
    RegisteredStamp stamp;
};

// The symbols of one drawing call, each prepared when first asked for.
class PreparedSymbols {
public:
    PreparedSymbols(std::span<const LPDISPATCH> symbols, MarkerBatch* markers)
        : m_symbols(symbols), m_markers(markers), m_prepared(symbols.size())
    {}

    // Null for a number out of range or a null symbol.
    [[nodiscard]] const PreparedSymbol* Of(std::int32_t number)
    {
        if (number < 0 || static_cast<std::size_t>(number) >= m_symbols.size() || !m_symbols[number])
            return nullptr;
        // An empty slot means not prepared yet. Each symbol is allocated on its own, so the stamp
        // address that the batch keeps stays valid. Filling a slot is not guarded, so Of belongs
        // on one thread.
        auto& symbol = m_prepared[static_cast<std::size_t>(number)];
        if (!symbol)
            symbol = std::make_unique<PreparedSymbol>(CMoSymbol(m_symbols[number]), m_markers);
        return symbol.get();
    }

    // The stamp number of every symbol that wanted(number) asks for, prepared now; negative for
    // the others and for null symbols.
    template <typename Wanted>
    [[nodiscard]] std::vector<std::int32_t> StampNumbers(const Wanted& wanted)
    {
        std::vector<std::int32_t> numbers(m_symbols.size(), -1);
        for (std::size_t number = 0; number < m_symbols.size(); ++number) {
            if (!wanted(number))
                continue;
            if (const PreparedSymbol* symbol = Of(static_cast<std::int32_t>(number)))
                numbers[number] = symbol->stamp.number;
        }
        return numbers;
    }

private:
    std::span<const LPDISPATCH> m_symbols;
    MarkerBatch* m_markers;
    std::vector<std::unique_ptr<PreparedSymbol>> m_prepared;
};

}  // namespace

LayerDrawing::LayerDrawing(QPainter& painter, const MapTransform& transform, const FeatureTable& table,
                           const std::vector<std::uint32_t>& features, LabelLayout& labels)
    : m_painter(painter), m_transform(transform), m_table(table), m_features(features), m_labels(labels)
{
    // Without a raster surface m_markers stays empty and points take the painter route.
    // Antialiasing is switched on here for lines and polygons alone.
    if (IsPointKind(table.Kind())) {
        if (const std::optional<RasterSurface> surface = RasterSurface::Of(painter))
            m_markers.emplace(*surface);
    }
    else
        m_painter.setRenderHint(QPainter::Antialiasing);
}

TextResolution LayerDrawing::SurfaceTextResolution() const
{
    return TextResolutionOf(m_painter);
}

// A multipoint draws one marker per finite position. A stamp of zero or more requires m_markers to
// be set, which holds because such numbers come from registering with it.
void LayerDrawing::DrawPointFeature(std::uint32_t feature, const SymbolPainter& symbol, std::int32_t stamp)
{
    const ShapeView shape = m_table.Shapes().View(feature);
    for (std::size_t i = 0; i < shape.x.size(); ++i) {
        const double px = m_transform.ToPixelX(shape.x[i]);
        const double py = m_transform.ToPixelY(shape.y[i]);
        if (!std::isfinite(px) || !std::isfinite(py))
            continue;
        if (stamp >= 0)
            m_markers->Add(stamp, px, py);
        else
            symbol.DrawPoint(m_painter, QPointF(px, py));
    }
}

template <typename SymbolOf>
void LayerDrawing::DrawShapes(const SymbolOf& symbolOf, bool fillsOnly)
{
    const bool polygons = m_table.Kind() == moShapeTypePolygon;
    const int bands = polygons && fillsOnly ? BandsFor(m_painter, m_features.size()) : 1;
    const auto rowsOf = [&](std::size_t i) {
        // y grows upwards on the map and downwards in pixels.
        const FeatureBox box = m_table.BoxOf(m_features[i]);
        return ShapeRows{m_transform.ToPixelY(box.maxY), m_transform.ToPixelY(box.minY)};
    };
    // The outer function is a factory: each draw function it returns owns a PixelDots, so state
    // changed while drawing is not shared between them.
    DrawInBands(m_painter, m_features.size(), bands, rowsOf, [&]() -> BandShapeDraw {
        // Polygons smaller than a pixel are drawn as their pixel, without making their outlines.
        return [&, dots = PixelDots(m_transform)](QPainter& painter, std::size_t i, double rowOffset) mutable {
            const SymbolPainter* symbol = symbolOf(i);
            if (!symbol)
                return;
            const std::uint32_t feature = m_features[i];
            if (polygons) {
                const FeatureBox box = m_table.BoxOf(feature);
                // When Draw gives false the polygon falls through to its full path.
                if (dots.IsDot(box) && dots.Draw(painter, box, rowOffset, symbol->DotColour()))
                    return;
            }
            QPainterPath path = PathOf(m_table.Shapes().View(feature), m_transform, polygons);
            // A band's painter counts rows from the band's own top, so the path moves up: with
            // rowOffset 64, pixel row 70 becomes row 6.
            if (rowOffset != 0)
                path.translate(0, -rowOffset);
            symbol->DrawPath(painter, path);
        };
    });
}

// Needs a single-point layer and m_markers set. The coordinate arrays are indexed by feature
// number, not by drawing order. It ends by finishing the batch, so the stamps must still be alive,
// and their numbers are void afterwards.
template <typename StampOf>
void LayerDrawing::StampPoints(const StampOf& stampOf)
{
    const ShapeColumn::PointArrays points = m_table.Shapes().Points();
    // Non-finite positions are left out by the batch.
    m_markers->AddEach(m_features.size(), [&](std::size_t i) -> MarkerBatch::Placement {
        const std::uint32_t feature = m_features[i];
        if (points.null[feature])
            return {-1, 0, 0};
        return {stampOf(i), m_transform.ToPixelX(points.x[feature]), m_transform.ToPixelY(points.y[feature])};
    });
    m_markers->Finish();
}

void LayerDrawing::DrawAll(const SymbolPainter& symbol)
{
    // Declared first so that it outlives each Finish below. For lines and polygons m_markers is
    // empty and nothing is registered.
    const RegisteredStamp stamp(symbol, m_markers ? &*m_markers : nullptr);
    if (m_markers && m_table.Kind() == moShapeTypePoint)
        return StampPoints([&](std::size_t) { return stamp.number; });
    if (!IsPointKind(m_table.Kind()))
        return DrawShapes([&](std::size_t) { return &symbol; }, symbol.IsFill());
    for (const std::uint32_t feature : m_features)
        DrawPointFeature(feature, symbol, stamp.number);
    if (m_markers)
        m_markers->Finish();
}

// The column's type is tested once, outside the loop over features: use is instantiated for each
// reader, so a call of numberAt goes straight to its own column type.
template <typename Use>
void LayerDrawing::ReadNumbers(std::string_view field, const Use& use) const
{
    constexpr double none = std::numeric_limits<double>::quiet_NaN();
    const int index = m_table.FindField(field);
    if (index < 0)
        return use([](std::uint32_t) { return none; });
    // One typed reader per column type: no value object per feature.
    const AttributeColumn& column = m_table.Column(index);
    switch (column.Def().type) {
    case moLong: return use([&](std::uint32_t feature) { return column.LongNumberAt(feature); });
    case moDouble: return use([&](std::uint32_t feature) { return column.DoubleAt(feature); });
    case moBoolean:
        return use([&](std::uint32_t feature) {
            // Three states: negative is null and gives NaN, zero gives 0.0 and a positive value
            // 1.0, so breaks can class booleans as numbers.
            const std::int8_t value = column.BoolAt(feature);
            return value < 0 ? none : value != 0 ? 1.0 : 0.0;
        });
    default: return use([&](std::uint32_t feature) { return ParseNumber(column.TextAt(feature)).value_or(none); });
    }
}

void LayerDrawing::DrawClasses(std::span<const LPDISPATCH> symbols, std::span<const std::int32_t> classes)
{
    PreparedSymbols prepared(symbols, m_markers ? &*m_markers : nullptr);
    // The class of feature i (in drawing order), negative for none.
    const auto classOf = [&](std::size_t i) -> std::int32_t {
        // classes may be shorter than the features; those past its end draw nothing.
        const std::int32_t cls = i < classes.size() ? classes[i] : -1;
        // A negative class turns into a huge unsigned number, so one comparison rejects both ends:
        // with 3 symbols, -1 and 3 give -1, while 2 stays.
        return static_cast<std::size_t>(cls) < symbols.size() ? cls : -1;
    };
    if (m_markers && m_table.Kind() == moShapeTypePoint) {
        // Points are placed on several threads at once: every symbol used is prepared first.
        const int parts = DrawingPartsFor(m_features.size());
        // Each part marks a list of its own, so no two threads write the same flag; the lists are
        // combined once the parts have ended. With 3 symbols and classes 0, 2, 2, symbol 1 is not
        // prepared.
        std::vector<std::vector<char>> used(static_cast<std::size_t>(parts), std::vector<char>(symbols.size()));
        ForDrawingRanges(m_features.size(), parts, [&](std::size_t begin, std::size_t end, int part) {
            for (std::size_t i = begin; i < end; ++i) {
                if (const std::int32_t cls = classOf(i); cls >= 0)
                    used[static_cast<std::size_t>(part)][static_cast<std::size_t>(cls)] = 1;
            }
        });
        const std::vector<std::int32_t> stampOfClass = prepared.StampNumbers([&](std::size_t cls) {
            return std::any_of(used.begin(), used.end(), [&](const std::vector<char>& part) { return part[cls] != 0; });
        });
        return StampPoints([&](std::size_t i) {
            const std::int32_t cls = classOf(i);
            return cls >= 0 ? stampOfClass[cls] : -1;
        });
    }
    if (!IsPointKind(m_table.Kind())) {
        // Every symbol used is prepared first: the shapes may be drawn on several threads.
        std::vector<const SymbolPainter*> painterOfClass(symbols.size(), nullptr);
        // Stays true only while every symbol used is a fill; one other symbol sends the whole
        // layer through a single band.
        bool fills = true;
        for (std::size_t i = 0; i < m_features.size(); ++i) {
            const std::int32_t cls = classOf(i);
            if (cls < 0 || painterOfClass[static_cast<std::size_t>(cls)])
                continue;
            if (const PreparedSymbol* symbol = prepared.Of(cls)) {
                painterOfClass[static_cast<std::size_t>(cls)] = &symbol->painter;
                fills = fills && symbol->painter.IsFill();
            }
        }
        return DrawShapes(
            [&](std::size_t i) {
                const std::int32_t cls = classOf(i);
                return cls >= 0 ? painterOfClass[static_cast<std::size_t>(cls)] : nullptr;
            },
            fills);
    }
    for (std::size_t i = 0; i < m_features.size(); ++i) {
        if (const PreparedSymbol* symbol = prepared.Of(classOf(i)))
            DrawPointFeature(m_features[i], symbol->painter, symbol->stamp.number);
    }
    if (m_markers)
        m_markers->Finish();
}

void LayerDrawing::DrawByBreaks(std::string_view field, std::span<const LPDISPATCH> symbols, const BreakIndex& breaks)
{
    const auto classOf = [&](double number) -> std::int32_t {
        if (std::isnan(number))
            return -1;
        const std::int32_t cls = breaks.ClassOf(number);
        return static_cast<std::size_t>(cls) < symbols.size() ? cls : -1;
    };
    if (m_markers && m_table.Kind() == moShapeTypePoint && DrawingPartsFor(m_features.size()) > 1) {
        // Each point is classed as it is placed, on several threads at once: every symbol is
        // prepared first (a renderer has a few; fewer points go the way that prepares only the
        // symbols used).
        PreparedSymbols prepared(symbols, &*m_markers);
        const std::vector<std::int32_t> stampOfClass = prepared.StampNumbers([](std::size_t) { return true; });
        // StampPoints runs inside the callback, where numberAt is known, and finishes the batch
        // while prepared still holds the stamps.
        return ReadNumbers(field, [&](const auto& numberAt) {
            StampPoints([&](std::size_t i) {
                const std::int32_t cls = classOf(numberAt(m_features[i]));
                return cls >= 0 ? stampOfClass[cls] : -1;
            });
        });
    }
    // Kept from frame to frame: a large layer's redraw then touches no fresh memory.
    thread_local std::vector<std::int32_t> keptClasses;
    // The parts below run on other threads: they must see this thread's buffer.
    std::vector<std::int32_t>& classes = keptClasses;
    classes.resize(m_features.size());
    ReadNumbers(field, [&](const auto& numberAt) {
        ForDrawingRanges(m_features.size(), [&](std::size_t begin, std::size_t end, int) {
            for (std::size_t i = begin; i < end; ++i)
                classes[i] = classOf(numberAt(m_features[i]));
        });
    });
    DrawClasses(symbols, classes);
}

// Numbers the distinct symbol objects by first appearance: A, B, A gives the symbols A, B and the
// classes 0, 1, 0. Identity is the pointer, so two equal symbols in separate objects count as two.
void LayerDrawing::DrawClassified(std::string_view field, const std::function<LPDISPATCH(const FieldValue&)>& symbolFor)
{
    const int column = m_table.FindField(field);
    std::vector<LPDISPATCH> symbols;
    std::unordered_map<LPDISPATCH, std::int32_t> numbers;
    std::vector<std::int32_t> classes(m_features.size(), -1);
    for (std::size_t i = 0; i < m_features.size(); ++i) {
        // A negative column must not reach GetValue, so a missing field passes a null value to
        // symbolFor, which may still give a symbol.
        const LPDISPATCH symbol = symbolFor(column < 0 ? FieldValue::Null() : m_table.GetValue(m_features[i], column));
        if (!symbol)
            continue;
        const auto [it, added] = numbers.try_emplace(symbol, static_cast<std::int32_t>(symbols.size()));
        if (added)
            symbols.push_back(symbol);
        classes[i] = it->second;
    }
    DrawClasses(symbols, classes);
}

// False means no label: a null shape, a point that is not finite or an empty path. A multipoint is
// anchored at its first point.
bool LayerDrawing::AnchorOf(std::uint32_t feature, QPointF& anchor) const
{
    const ShapeView shape = m_table.Shapes().View(feature);
    if (shape.IsNull())
        return false;
    if (IsPointKind(m_table.Kind())) {
        anchor = QPointF(m_transform.ToPixelX(shape.x[0]), m_transform.ToPixelY(shape.y[0]));
        return std::isfinite(anchor.x()) && std::isfinite(anchor.y());
    }
    // Left open, since closing a line would add a stretch and shift its half-way point; a
    // polygon's box is the same either way.
    const QPainterPath path = PathOf(shape, m_transform, false);
    if (path.isEmpty())
        return false;
    // A polygon whose pixel box spans 10 to 30 across and 20 to 60 down gets (20, 40), which can
    // lie outside a concave shape.
    anchor = m_table.Kind() == moShapeTypePolygon ? path.boundingRect().center() : path.pointAtPercent(0.5);
    return true;
}

void LayerDrawing::QueueLabels(std::string_view field, LabelBatch batch)
{
    const int column = m_table.FindField(field);
    if (column < 0)
        return;
    // Each feature's label is found on the drawing threads, then taken in feature order.
    std::vector<std::optional<std::pair<QPointF, QString>>> found(m_features.size());
    // Each i writes only its own slot, so the ranges need no lock, and feature order is kept
    // whichever thread ends first.
    ForDrawingRanges(m_features.size(), [&](std::size_t begin, std::size_t end, int) {
        for (std::size_t i = begin; i < end; ++i) {
            const std::optional<std::string> text = ValueText(m_table.GetValue(m_features[i], column));
            QPointF anchor;
            if (text && !text->empty() && AnchorOf(m_features[i], anchor))
                found[i].emplace(anchor, QString::fromStdString(*text));
        }
    });
    for (std::optional<std::pair<QPointF, QString>>& label : found) {
        if (label)
            batch.labels.push_back(std::move(*label));
    }
    m_labels.Add(std::move(batch));
}

}  // namespace moLib
