/*
 * Adds shapefiles to the map as layers, tells layer types apart and fills record fields. AddLayer
 * connects to the folder, finds the data set, dresses the layer and hands it to the map as the
 * last step, so a throw on the way leaves the map's layers as they were. The SetFieldValue
 * overloads all end in one template that skips unknown fields.
 */
#include "mapctl/MapLayerFunctions.h"

#include "mapctl/CMap1Ex.h"
#include "mapctl/MapFilePath.h"
#include "molib/data/raster/CMoImageLayer.h"
#include "molib/data/wrappers/CMoDataConnection.h"
#include "molib/data/wrappers/CMoMapLayer.h"
#include "molib/geometry/ShapeType.h"
#include "molib/symbols/CMoSymbol.h"

namespace {

[[noreturn]] void ThrowNamingFile(const char* text, const CString& path)
{
    CString message(text);
    message += path;
    throw message;
}

// The layer's symbol; a new layer gets one of its shape's kind first (the map draws a layer
// without a symbol with such a default).
moLib::CMoSymbol SymbolOf(moLib::CMoMapLayer& layer)
{
    moLib::CMoSymbol symbol(layer.GetSymbol());
    if (symbol)
        return symbol;
    symbol = moLib::CMoSymbol::Make();
    const long shapeType = layer.GetShapeType();
    // Every type other than line and polygon gets a point symbol.
    symbol.SetSymbolType(shapeType == moLib::moShapeTypeLine      ? moLib::moLineSymbol
                         : shapeType == moLib::moShapeTypePolygon ? moLib::moFillSymbol
                                                                  : moLib::moPointSymbol);
    symbol.SetSize(shapeType == moLib::moShapeTypePoint ? 4 : 1);
    layer.SetSymbol(symbol.GetDispatch());
    return symbol;
}

}  // namespace

short GetLayerType(const moLib::CMoLayers& layers, short index)
{
    const LPDISPATCH item = layers.Item(index);
    // A wrapper tests false when the item is not of its kind, so the same item is tried first as a
    // vector layer, then as an image.
    if (const moLib::CMoMapLayer layer(item); layer)
        return layer.GetLayerType();
    if (const moLib::CMoImageLayer image(item); image)
        return image.GetLayerType();
    return -1;
}

void AddLayer(moLib::CMap1Ex* map, CString path, long colour, LPDISPATCH renderer)
{
    moLib::CMoDataConnection connection;
    if (!connection.CreateDispatch("MapObjects2.DataConnection"))
        throw CString("unable to create MapObjects2.DataConnection");
    // The folder serves as the database and the file title as the data set: "d:/maps/roads.shp"
    // connects to "d:/maps" and looks for "roads". A path without a separator leaves both empty.
    connection.SetDatabase(GetFileDirectory(path));
    if (!connection.Connect())
        throw CString("unable to connect to database");
    moLib::CMoMapLayer layer;
    if (!layer.CreateDispatch("MapObjects2.MapLayer"))
        throw CString("unable to create MapObjects2.MapLayer");
    const moLib::CMoGeoDataset dataset = connection.FindGeoDataset(GetFileTitle(path));
    if (!dataset)
        ThrowNamingFile("unable to find ", path + " (" + connection.GetConnectError() + ")");
    layer.SetGeoDataset(dataset);
    // With -1 SymbolOf is not called either, so a layer without a symbol stays without one.
    if (colour != -1)
        SymbolOf(layer).SetColor(static_cast<COLORREF>(colour));
    if (renderer != nullptr)
        layer.SetRenderer(renderer);
    if (!map->GetLayers().Add(layer.GetDispatch()))
        ThrowNamingFile("unable to add ", path);
}

namespace {

template <typename Value>
void SetIfPresent(const moLib::CMoFields& fields, const char* name, const Value& value)
{
    // The wrapper tests false for a name the recordset lacks, and the value is then dropped
    // silently.
    if (moLib::CMoField field = fields.Item(name))
        field.SetValue(value);
}

}  // namespace

void SetFieldValue(const moLib::CMoFields& fields, const char* name, long value)
{
    SetIfPresent(fields, name, value);
}
void SetFieldValue(const moLib::CMoFields& fields, const char* name, double value)
{
    SetIfPresent(fields, name, value);
}
void SetFieldValue(const moLib::CMoFields& fields, const char* name, bool value)
{
    SetIfPresent(fields, name, value);
}
void SetFieldValue(const moLib::CMoFields& fields, const char* name, const CString& text)
{
    SetIfPresent(fields, name, text);
}
void SetFieldValue(const moLib::CMoFields& fields, const char* name, const char* text)
{
    SetIfPresent(fields, name, text);
}
void SetFieldValue(const moLib::CMoFields& fields, const char* name, LPDISPATCH shape)
{
    SetIfPresent(fields, name, shape);
}
