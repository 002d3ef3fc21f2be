#pragma once
// One layer's visible features being drawn in one frame: what a renderer draws them with.

#include "molib/core/CDispatchObject.h"
#include "molib/render/MarkerBatch.h"
#include "molib/search/FieldValue.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

class QPainter;
class QPointF;

namespace moLib {

class BreakIndex;
class FeatureTable;
class LabelLayout;
class MapTransform;
class SymbolPainter;
struct LabelBatch;
struct TextResolution;

class LayerDrawing {
public:
    // features: the visible ones (R-tree answer), drawn in that order.
    LayerDrawing(QPainter& painter, const MapTransform& transform, const FeatureTable& table,
                 const std::vector<std::uint32_t>& features, LabelLayout& labels);

    // How texts are sized on the surface.
    [[nodiscard]] TextResolution SurfaceTextResolution() const;

    // Every feature with one symbol.
    void DrawAll(const SymbolPainter& symbol);
    // Each feature with symbols[breaks.ClassOf(number)] for its number in field (texts read as
    // numbers); nulls, texts that are no number, a missing field and a null symbol draw nothing.
    void DrawByBreaks(std::string_view field, std::span<const LPDISPATCH> symbols, const BreakIndex& breaks);
    // Feature i (in drawing order) with the symbol object symbols[classes[i]]; a negative class
    // draws nothing. Pens and marker images are built once per symbol that is used.
    void DrawClasses(std::span<const LPDISPATCH> symbols, std::span<const std::int32_t> classes);
    // Each feature with the symbol object (a Symbol) that symbolFor gives for its value of field,
    // nothing where it gives null. A missing field reads as null.
    void DrawClassified(std::string_view field, const std::function<LPDISPATCH(const FieldValue&)>& symbolFor);
    // Queues batch with the text of field of every feature at its anchor (points: the point;
    // lines: half-way along; polygons: the centre of the box). Nulls and a missing field give no
    // label.
    void QueueLabels(std::string_view field, LabelBatch batch);

private:
    // A point or multipoint feature: stamp is its stamp's number in m_markers when it goes there,
    // negative when it is drawn through the painter.
    void DrawPointFeature(std::uint32_t feature, const SymbolPainter& symbol, std::int32_t stamp);
    // Lines and polygons, feature i (in drawing order) with the painter symbolOf(i) gives,
    // nothing where it gives null; polygons drawn with fill symbols only (fillsOnly) may be drawn
    // in bands on several threads. symbolOf is called from any thread.
    template <typename SymbolOf>
    void DrawShapes(const SymbolOf& symbolOf, bool fillsOnly);
    // Point layers into m_markers: feature i (in drawing order) with the stamp numbered
    // stampOf(i), none where it is negative; the coordinates read straight from the column.
    template <typename StampOf>
    void StampPoints(const StampOf& stampOf);
    // Calls use(numberAt) once, numberAt(feature) giving the feature's number in field: texts
    // read as numbers; NaN for nulls, texts that are no number and a missing field. numberAt
    // only reads, from any thread.
    template <typename Use>
    void ReadNumbers(std::string_view field, const Use& use) const;
    [[nodiscard]] bool AnchorOf(std::uint32_t feature, QPointF& anchor) const;

    QPainter& m_painter;
    const MapTransform& m_transform;
    const FeatureTable& m_table;
    const std::vector<std::uint32_t>& m_features;
    LabelLayout& m_labels;
    // Point layers drawn into an image whose pixels can be written directly: their markers,
    // blended when a drawing call ends.
    std::optional<MarkerBatch> m_markers;
};

}  // namespace moLib
