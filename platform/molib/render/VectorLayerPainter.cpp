#include "molib/render/VectorLayerPainter.h"

#include "molib/control/MapTransform.h"
#include "molib/data/CMoMapLayer.h"
#include "molib/data/FeatureTable.h"
#include "molib/data/ShapefileDataset.h"
#include "molib/render/FeatureRenderer.h"
#include "molib/render/LayerDrawing.h"
#include "molib/render/SymbolPainter.h"
#include "molib/symbols/CMoSymbol.h"

#include <vector>

namespace moLib {
namespace {

CMoSymbol SymbolOf(const CMoMapLayer& layer, short kind)
{
    CMoSymbol symbol(layer.GetSymbol());
    if (symbol)
        return symbol;
    symbol = CMoSymbol::Make();
    symbol.SetSymbolType(kind == moShapeTypeLine ? moLineSymbol : kind == moShapeTypePolygon ? moFillSymbol : moPointSymbol);
    symbol.SetSize(kind == moShapeTypePoint ? 4 : 1);
    return symbol;
}

bool Covers(const FeatureBox& outer, const FeatureBox& inner)
{
    return outer.minX <= inner.minX && outer.minY <= inner.minY && inner.maxX <= outer.maxX && inner.maxY <= outer.maxY;
}

// The features whose boxes overlap area, ascending. When the area takes in the whole layer
// every feature is in it, and walking the slots is much cheaper than asking the R-tree and
// sorting its answer.
std::vector<std::uint32_t> FeaturesIn(FeatureTable& table, const FeatureBox& area)
{
    std::vector<std::uint32_t> found;
    if (!Covers(area, table.Extent())) {
        table.Candidates(area, found);
        return found;
    }
    found.reserve(table.LiveCount());
    for (std::uint32_t i = 0; i < table.SlotCount(); ++i) {
        if (!table.IsDeleted(i) && !table.Shapes().IsNull(i))
            found.push_back(i);
    }
    return found;
}

} // namespace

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
    const std::vector<std::uint32_t> found = FeaturesIn(table, area.Widened(margin));

    LayerDrawing drawing(painter, transform, table, found, labels);
    if (const auto* renderer = dynamic_cast<const FeatureRenderer*>(layer.GetRenderer()))
        renderer->Render(drawing);
    else
        drawing.DrawAll(SymbolPainter(SymbolOf(layer, table.Kind())));
}

} // namespace moLib
