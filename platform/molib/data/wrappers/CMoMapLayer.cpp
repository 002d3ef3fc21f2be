/*
 * Joins a shapefile data set with the name, visibility, symbol and renderer used to draw it, and
 * searches its features by expression, shape or distance. The state lives in a MapLayerObject,
 * which the methods reach through Of. A search collects feature numbers, narrows them and gives
 * them to the cursor of a new recordset, so each result has its own position while sharing the
 * layer's data set. The latest expression error stays in the layer for GetLastSearchError.
 */
#include "molib/data/wrappers/CMoMapLayer.h"

#include "molib/core/Factory.h"
#include "molib/data/table/RecordsetObject.h"
#include "molib/data/table/ShapeSearch.h"
#include "molib/render/FeatureRenderer.h"
#include "molib/search/WhereClause.h"
#include "molib/symbols/CMoSymbol.h"

#include <algorithm>
#include <atomic>
#include <iterator>

namespace moLib {

namespace {

// Colours of new layers, taken in turn so that layers added one after the other stand apart
// (OLE colours: red, blue, green, purple, orange, brown, pink, teal).
constexpr COLORREF kNewLayerColours[] = {0x1C1AE4, 0xB87E37, 0x4AAF4D, 0xA34E98,
                                         0x007FFF, 0x2856A6, 0xBF81F7, 0xA0A000};

COLORREF NextLayerColour()
{
    // Shared by all layers and atomic, so layers made on different threads take different turns.
    // The ninth layer gets the first colour again.
    static std::atomic<unsigned> next{0};
    return kNewLayerColours[next++ % std::size(kNewLayerColours)];
}

// The symbol a new layer draws with until it is given one: markers of 4 pixels without outline
// for points, lines of 1 pixel, solid fills with their outline for polygons.
void FitToKind(CMoSymbol& symbol, long shapeType)
{
    // A kind that is neither line nor polygon is treated as a point. Colour is left alone, so
    // refitting a symbol keeps the one it was given.
    const bool polygon = shapeType == moShapeTypePolygon;
    symbol.SetSymbolType(shapeType == moShapeTypeLine ? moLineSymbol : polygon ? moFillSymbol : moPointSymbol);
    symbol.SetStyle(0);
    symbol.SetSize(shapeType == moShapeTypeLine || polygon ? 1 : 4);
    symbol.SetOutline(polygon ? TRUE : FALSE);
}

class MapLayerObject : public CDispatchObject {
public:
    // A new layer has no data set yet, so its symbol starts as a point marker; SetGeoDataset
    // refits it once the kind is known.
    MapLayerObject()
    {
        CMoSymbol initial = CMoSymbol::Make();
        initial.SetColor(NextLayerColour());
        FitToKind(initial, moShapeTypePoint);
        symbol = initial.GetDispatch()->shared_from_this();
    }

    [[nodiscard]] std::string_view GetProgID() const override { return ProgID::MapLayer; }
    CString name;
    bool visible = true;
    CMoGeoDataset dataset;
    std::shared_ptr<CDispatchObject> symbol;
    // The symbol is still the layer's own first one: it follows the kind of the data set.
    bool initialSymbol = true;
    std::shared_ptr<FeatureRenderer> renderer;
    std::string searchError;
};

// Registers the class during static initialisation, so that the factory can make a layer from its
// ProgID.
const FactoryRegistration registration{std::string(ProgID::MapLayer),
                                       [] { return std::make_shared<MapLayerObject>(); }};

MapLayerObject& Of(CDispatchObject& object)
{
    return static_cast<MapLayerObject&>(object);
}

// Turns a borrowed pointer into shared ownership. The object must already be owned by a
// shared_ptr, as shared_from_this throws otherwise.
std::shared_ptr<CDispatchObject> Share(LPDISPATCH object)
{
    return object ? object->shared_from_this() : nullptr;
}

// Null, empty, and text of spaces and tabs alone count as blank; a line break does not.
bool IsBlank(const char* text)
{
    for (; text && *text; ++text) {
        if (*text != ' ' && *text != '\t')
            return false;
    }
    return true;
}

// Keeps the features matching expression (all of them for a blank one).
std::vector<std::uint32_t> Filter(FeatureTable& table, std::vector<std::uint32_t> features, const char* expression,
                                  std::string& error)
{
    // Cleared first, so that a message from an earlier search does not outlive a search that
    // succeeds.
    error.clear();
    if (IsBlank(expression))
        return features;
    const WhereClause clause = WhereClause::Compile(expression, table);
    if (!clause.IsValid()) {
        error = clause.GetError();
        // An expression that does not parse selects nothing, rather than letting the unfiltered
        // features through.
        return {};
    }
    std::erase_if(features, [&](std::uint32_t feature) { return !clause.Matches(table, feature); });
    return features;
}

// All live features matching the expression; an equality on a column is answered by its index.
std::vector<std::uint32_t> Evaluate(FeatureTable& table, const char* expression, std::string& error)
{
    error.clear();
    std::vector<std::uint32_t> found;
    const WhereClause clause = WhereClause::Compile(expression ? expression : "", table);
    if (!clause.IsValid()) {
        error = clause.GetError();
        return found;
    }
    // An equality that every match must meet limits the candidates. For "A = 5 AND B > 2" the
    // index supplies the features where A is 5, and Matches tests the rest of the clause on those;
    // when the equality is the whole clause, that test is skipped.
    const auto equality = clause.GetRequiredEquality();
    if (equality && table.Equality(equality->field).Answers(equality->value)) {
        table.Equality(equality->field).Find(equality->value, [&](std::uint32_t feature) {
            if (equality->wholeClause || clause.Matches(table, feature))
                found.push_back(feature);
        });
        // Puts the index's hits in ascending feature order, the order in which the scan below
        // finds them, so the path taken does not show in the result.
        std::sort(found.begin(), found.end());
        return found;
    }
    // Without a usable index every slot is tested; deleted records still occupy slots and have to
    // be skipped.
    for (std::size_t i = 0; i < table.SlotCount(); ++i) {
        if (!table.IsDeleted(i) && clause.Matches(table, i))
            found.push_back(static_cast<std::uint32_t>(i));
    }
    return found;
}

}  // namespace

BOOL CMoMapLayer::CreateDispatch(const char* progID)
{
    return CreateAccepted(progID, {ProgID::MapLayer});
}

void CMoMapLayer::AttachDispatch(LPDISPATCH object)
{
    AttachAccepted(object, {ProgID::MapLayer});
}

CString CMoMapLayer::GetName() const
{
    const MapLayerObject& layer = Of(Object());
    // Decided at each call, so an unnamed layer follows a change of data set, and setting an empty
    // name brings the data set's name back.
    if (layer.name.IsEmpty() && !layer.dataset.IsEmpty())
        return layer.dataset.GetName();
    return layer.name;
}

void CMoMapLayer::SetName(const char* name)
{
    Of(Object()).name = name;
}
BOOL CMoMapLayer::GetVisible() const
{
    return Of(Object()).visible ? TRUE : FALSE;
}
void CMoMapLayer::SetVisible(BOOL visible)
{
    Of(Object()).visible = visible != FALSE;
}

long CMoMapLayer::GetShapeType() const
{
    const MapLayerObject& layer = Of(Object());
    return layer.dataset.IsEmpty() ? 0 : layer.dataset.GetData()->Table().Kind();
}

CMoRectangle CMoMapLayer::GetExtent() const
{
    const MapLayerObject& layer = Of(Object());
    if (layer.dataset.IsEmpty())
        return {};
    const FeatureBox box = layer.dataset.GetData()->Table().Extent();
    return box.IsEmpty() ? CMoRectangle() : CMoRectangle::Make(box.minX, box.minY, box.maxX, box.maxY);
}

std::uint64_t CMoMapLayer::GetChangeStamp() const
{
    const MapLayerObject& layer = Of(Object());
    return layer.dataset.IsEmpty() ? 0 : layer.dataset.GetData()->Table().ChangeStamp();
}

CMoRecordset CMoMapLayer::GetRecords() const
{
    const MapLayerObject& layer = Of(Object());
    if (layer.dataset.IsEmpty())
        return {};
    const auto& data = layer.dataset.GetData();
    // No list at all means the whole table. An empty list would instead be a search without hits.
    return CMoRecordset::Make(std::make_shared<RecordsetObject>(data, data->Table().MakeCursor(std::nullopt)));
}

CMoGeoDataset CMoMapLayer::GetGeoDataset() const
{
    return Of(Object()).dataset;
}
void CMoMapLayer::SetGeoDataset(const CMoGeoDataset& dataset)
{
    MapLayerObject& layer = Of(Object());
    layer.dataset = dataset;
    // Only the layer's own first symbol is refitted, and in place, so pointers from GetSymbol stay
    // valid. An empty data set has no kind and leaves the symbol as it was.
    if (layer.initialSymbol && !dataset.IsEmpty() && dataset.GetData()) {
        CMoSymbol symbol(layer.symbol.get());
        FitToKind(symbol, dataset.GetData()->Table().Kind());
    }
}

// Returns the layer's own symbol, not a copy. Changes made through it do not count as setting a
// symbol, so a later SetGeoDataset still resets type, style, size and outline.
LPDISPATCH CMoMapLayer::GetSymbol() const
{
    return Of(Object()).symbol.get();
}

void CMoMapLayer::SetSymbol(LPDISPATCH symbol)
{
    MapLayerObject& layer = Of(Object());
    layer.symbol = Share(symbol);
    // Ends the automatic fitting for good, even when the symbol passed is null.
    layer.initialSymbol = false;
}
LPDISPATCH CMoMapLayer::GetRenderer() const
{
    return Of(Object()).renderer.get();
}
void CMoMapLayer::SetRenderer(LPDISPATCH renderer)
{
    // The cast gives null both for a null pointer and for an object of another class, so either
    // one clears the renderer.
    Of(Object()).renderer = dynamic_cast<FeatureRenderer*>(renderer)
                                ? std::static_pointer_cast<FeatureRenderer>(renderer->shared_from_this())
                                : nullptr;
}
CString CMoMapLayer::GetLastSearchError() const
{
    return CString(Of(Object()).searchError);
}

CMoRecordset CMoMapLayer::SearchExpression(const char* expression)
{
    MapLayerObject& layer = Of(Object());
    if (layer.dataset.IsEmpty())
        return {};
    const auto& data = layer.dataset.GetData();
    auto found = Evaluate(data->Table(), expression, layer.searchError);
    // The recordset shares ownership of the data set, so a result stays usable when the layer is
    // given another one.
    return CMoRecordset::Make(std::make_shared<RecordsetObject>(data, data->Table().MakeCursor(std::move(found))));
}

CMoRecordset CMoMapLayer::SearchShape(const CMoShape& shape, long method, const char* expression)
{
    MapLayerObject& layer = Of(Object());
    if (layer.dataset.IsEmpty())
        return {};
    const auto& data = layer.dataset.GetData();
    // The qualified name is needed because the member function hides the free function of the same
    // name. The shape search runs first, so the expression is tested on its hits only.
    auto found = Filter(data->Table(), moLib::SearchShape(data->Table(), shape, method), expression, layer.searchError);
    return CMoRecordset::Make(std::make_shared<RecordsetObject>(data, data->Table().MakeCursor(std::move(found))));
}

CMoRecordset CMoMapLayer::SearchByDistance(const CMoShape& shape, double distance, const char* expression)
{
    MapLayerObject& layer = Of(Object());
    if (layer.dataset.IsEmpty())
        return {};
    const auto& data = layer.dataset.GetData();
    // Built like SearchShape: features within the distance first, then the expression on those.
    auto found =
        Filter(data->Table(), moLib::SearchByDistance(data->Table(), shape, distance), expression, layer.searchError);
    return CMoRecordset::Make(std::make_shared<RecordsetObject>(data, data->Table().MakeCursor(std::move(found))));
}

void CMoMapLayer::ReleaseFiles()
{
    MapLayerObject& layer = Of(Object());
    // Acts on the shared data set, so other layers and recordsets that use it are affected too.
    if (!layer.dataset.IsEmpty())
        layer.dataset.GetData()->ReleaseFiles();
}

}  // namespace moLib
