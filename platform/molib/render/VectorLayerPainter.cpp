#include "molib/render/VectorLayerPainter.h"

#include "molib/core/DrawingThreads.h"
#include "molib/data/shapefile/ShapefileDataset.h"
#include "molib/data/table/FeatureTable.h"
#include "molib/data/wrappers/CMoMapLayer.h"
#include "molib/geometry/MapTransform.h"
#include "molib/render/FeatureRenderer.h"
#include "molib/render/LayerDrawing.h"
#include "molib/render/SymbolPainter.h"
#include "molib/symbols/CMoSymbol.h"

#include <numeric>
#include <vector>

namespace moLib {
namespace {

CMoSymbol SymbolOf(const CMoMapLayer& layer, short kind)
{
    CMoSymbol symbol(layer.GetSymbol());
    if (symbol)
        return symbol;
    symbol = CMoSymbol::Make();
    symbol.SetSymbolType(kind == moShapeTypeLine      ? moLineSymbol
                         : kind == moShapeTypePolygon ? moFillSymbol
                                                      : moPointSymbol);
    symbol.SetSize(kind == moShapeTypePoint ? 4 : 1);
    return symbol;
}

bool Covers(const FeatureBox& outer, const FeatureBox& inner)
{
    return outer.minX <= inner.minX && outer.minY <= inner.minY && inner.maxX <= outer.maxX && inner.maxY <= outer.maxY;
}

// The features whose boxes overlap area, ascending, into found. When the area takes in the whole layer
// every feature is in it, and walking the slots is much cheaper than asking the R-tree and
// sorting its answer.
void FeaturesIn(FeatureTable& table, const FeatureBox& area, std::vector<std::uint32_t>& found)
{
    found.clear();
    if (!Covers(area, table.Extent()))
        return table.Candidates(area, found);
    // Large layers are walked in parts: each counts its slots, then writes them at its place.
    const std::size_t slotCount = table.SlotCount();
    const int parts = DrawingPartsFor(slotCount);
    const auto walk = [&](std::size_t begin, std::size_t end, auto&& take) {
        for (std::size_t i = begin; i < end; ++i) {
            const auto slot = static_cast<std::uint32_t>(i);
            if (!table.IsDeleted(slot) && !table.Shapes().IsNull(slot))
                take(slot);
        }
    };
    std::vector<std::size_t> starts(static_cast<std::size_t>(parts) + 1, 0);
    ForDrawingRanges(slotCount, parts, [&](std::size_t begin, std::size_t end, int part) {
        std::size_t count = 0;
        walk(begin, end, [&](std::uint32_t) { ++count; });
        starts[static_cast<std::size_t>(part) + 1] = count;
    });
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    found.resize(starts.back());
    ForDrawingRanges(slotCount, parts, [&](std::size_t begin, std::size_t end, int part) {
        std::uint32_t* next = found.data() + starts[static_cast<std::size_t>(part)];
        walk(begin, end, [&](std::uint32_t slot) { *next++ = slot; });
    });
}

}  // namespace

void DrawVectorLayer(QPainter& painter, const CMoMapLayer& layer, const MapTransform& transform, LabelLayout& labels)
{
    const CMoGeoDataset dataset = layer.GetGeoDataset();
    if (dataset.IsEmpty() || !dataset.GetData())
        return;
    FeatureTable& table = dataset.GetData()->Table();
    const MapBounds visible = transform.VisibleBounds();
    // Markers reach past their point: widen the search by a few pixels' worth.
    const double margin = transform.ToMapDistance(64);
    FeatureBox area;
    area.Add(visible.left, visible.bottom);
    area.Add(visible.right, visible.top);
    // Kept from frame to frame: a large layer's redraw then touches no fresh memory. A drawing
    // begun inside this one would find it taken and use a fresh one.
    thread_local std::vector<std::uint32_t> kept;
    std::vector<std::uint32_t> found = std::move(kept);
    FeaturesIn(table, area.Widened(margin), found);

    LayerDrawing drawing(painter, transform, table, found, labels);
    if (const auto* renderer = dynamic_cast<const FeatureRenderer*>(layer.GetRenderer()))
        renderer->Render(drawing);
    else
        drawing.DrawAll(SymbolPainter(SymbolOf(layer, table.Kind())));
    kept = std::move(found);
}

}  // namespace moLib
