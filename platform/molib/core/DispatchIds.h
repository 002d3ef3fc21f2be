/*
 * Provides a compile-time lookup table from an object kind and a dispatch id to the names of the
 * members that implement it. An id means nothing without its object, because the same small
 * numbers recur from one object to the next, so both fields form the key and each pair occurs
 * once. The named constants feed both the table rows and the small arrays of kept properties,
 * which keeps the two in step. The table holds names for people to read, not function pointers:
 * nothing here dispatches a call.
 */
#pragma once
// The dispatch ids of the map control and of its objects, crossed with the members that stand
// for them here: a reader who meets a member by its dispatch id ("the rectangle's method 12")
// finds ours in kDispatchMembers. Ids that code still passes by number have named constants.

#include <array>
#include <string_view>

namespace moLib {

// The objects whose members the ids number; each object numbers its own members.
enum class DispatchObject {
    // Has the table's one negative id, -550 for Refresh, and the rows that use the start-up
    // constants.
    MapControl,
    // Its Refresh is id 7, while the map control's own is -550.
    TrackingLayer,
    // Id 7 moves a layer to the top here, but refreshes on the tracking layer.
    LayerCollection,
    // Y comes before X: id 1 is Y and id 2 is X. Swapping them would exchange the coordinates
    // without any type error.
    Point,
    // The edges run left, right, top, bottom as ids 1 to 4, not in the left, top, right, bottom
    // order common elsewhere.
    Rectangle,
    // The edges keep the rectangle's order but sit one id higher: left is 2 here, which on a
    // rectangle is right.
    Ellipse,
    Line,
    // Shares id 2 for its parts with Line, and also lists its extent as id 1.
    Polygon,
    // Adding is id 2 and fetching an item is id 6.
    Parts,
    // Adding is id 5 and fetching an item is id 4, so apart from the count (id 1) the ids of Parts
    // do not carry over.
    Points,
    Symbol,
    // The font is id 7 here but id 8 on Symbol, where 7 is the style; the colour is id 1 on both.
    TextSymbol,
    DataConnection,
    // Name and extent are ids 1 and 4 here, but 2 and 5 on ImageLayer, so code handling both kinds
    // of layer must know which one it holds.
    MapLayer,
    // The count is id 3, unlike the layer, part and point collections, where it is id 1.
    Recordset,
    ImageLayer,
    // Item is id 2, as in LayerCollection.
    FieldCollection,
    // Id 2 is the field's type and id 4 its value; on the collection above, id 2 fetches a field.
    Field,
    // Ids 8 and 9 are the kept properties, entered in the table through their constants.
    LabelPlacer,
};

// The map control's start-up properties: the view sets each once (8 := 0, 2 := FALSE, 45 := 1).
// What they do is the control's own; here they are only kept (CMap1::SetProperty, GetProperty).
inline constexpr long kMapStartupProperty8 = 8;
// The number alone is ambiguous: on the layer collection, id 2 is Item.
inline constexpr long kMapStartupProperty2 = 2;
inline constexpr long kMapStartupProperty45 = 45;
// The size is written out, so a further start-up property needs its constant, a larger size here
// and a row in kDispatchMembers.
inline constexpr std::array<long, 3> kMapStartupProperties{kMapStartupProperty8, kMapStartupProperty2,
                                                           kMapStartupProperty45};

// The label placer's two numeric properties, kept without effect on the drawing
// (CMoLabelPlacer::SetProperty, GetProperty).
inline constexpr long kLabelPlacerKeptProperty8 = 8;
inline constexpr long kLabelPlacerKeptProperty9 = 9;
// Belongs to the label placer alone: id 8 is also a start-up property of the map control, so the
// two arrays must not be merged without their object.
inline constexpr std::array<long, 2> kLabelPlacerKeptProperties{kLabelPlacerKeptProperty8, kLabelPlacerKeptProperty9};

// A plain aggregate, so that the table below can be built from braced rows at compile time.
struct DispatchMember {
    // First half of the key; compare it together with dispid.
    DispatchObject object;
    // Signed, because ids can be negative.
    long dispid;
    // Views a string literal, so it stays valid for the whole run. A property with two accessors
    // has both names in one string, parted by a comma, so comparing the string with a single name
    // misses such rows.
    std::string_view member;  // ours: getter and setter of a property, the function of a method
};

// to_array takes the length from the rows, so a new row needs no count changed. The groups follow
// the order of DispatchObject, but the ids are not sorted throughout: the map control's rise to
// 41, then come -550, 8, 2 and 45. A lookup therefore has to scan, not bisect. For example,
// Rectangle with 12 finds CMoRectangle::ScaleRectangle, while LabelPlacer with 12 finds the
// GetPlaceOn and SetPlaceOn pair. Keep each pair of object and id unique, or a scan that stops at
// the first match hides the later row.
inline constexpr auto kDispatchMembers = std::to_array<DispatchMember>({
    {DispatchObject::MapControl, 4, "CMap1::GetLayers"},
    {DispatchObject::MapControl, 5, "CMap1::GetExtent, CMap1::SetExtent"},
    {DispatchObject::MapControl, 6, "CMap1::GetFullExtent, CMap1::SetFullExtent"},
    {DispatchObject::MapControl, 9, "CMap1::GetTrackingLayer"},
    {DispatchObject::MapControl, 11, "CMap1::GetMousePointer, CMap1::SetMousePointer"},
    {DispatchObject::MapControl, 17, "CMap1::Pan"},
    {DispatchObject::MapControl, 18, "CMap1::ToMapPoint"},
    {DispatchObject::MapControl, 19, "CMap1::FlashShape"},
    {DispatchObject::MapControl, 20, "CMap1::DrawShape"},
    {DispatchObject::MapControl, 21, "CMap1::DrawText"},
    {DispatchObject::MapControl, 22, "CMap1::TrackCircle"},
    {DispatchObject::MapControl, 23, "CMap1::TrackLine"},
    {DispatchObject::MapControl, 24, "CMap1::TrackRectangle"},
    {DispatchObject::MapControl, 25, "CMap1::FromMapPoint"},
    {DispatchObject::MapControl, 26, "CMap1::ToMapDistance"},
    {DispatchObject::MapControl, 28, "CMap1::TrackPolygon"},
    {DispatchObject::MapControl, 31, "CMap1::ExportMap"},
    {DispatchObject::MapControl, 32, "CMap1::CopyMap"},
    {DispatchObject::MapControl, 33, "CMap1::CenterAt"},
    {DispatchObject::MapControl, 41, "CMap1::ExportMapToJpeg"},
    {DispatchObject::MapControl, -550, "CMap1::Refresh"},
    {DispatchObject::MapControl, kMapStartupProperty8, "CMap1::SetProperty, CMap1::GetProperty"},
    {DispatchObject::MapControl, kMapStartupProperty2, "CMap1::SetProperty, CMap1::GetProperty"},
    {DispatchObject::MapControl, kMapStartupProperty45, "CMap1::SetProperty, CMap1::GetProperty"},

    {DispatchObject::TrackingLayer, 7, "CMoTrackingLayer::Refresh"},

    {DispatchObject::LayerCollection, 1, "CMoLayers::GetCount"},
    {DispatchObject::LayerCollection, 2, "CMoLayers::Item"},
    {DispatchObject::LayerCollection, 3, "CMoLayers::Add"},
    {DispatchObject::LayerCollection, 7, "CMoLayers::MoveToTop"},
    {DispatchObject::LayerCollection, 8, "CMoLayers::MoveToBottom"},

    {DispatchObject::Point, 1, "CMoPoint::GetY, CMoPoint::SetY"},
    {DispatchObject::Point, 2, "CMoPoint::GetX, CMoPoint::SetX"},

    {DispatchObject::Rectangle, 1, "CMoRectangle::GetLeft, CMoRectangle::SetLeft"},
    {DispatchObject::Rectangle, 2, "CMoRectangle::GetRight, CMoRectangle::SetRight"},
    {DispatchObject::Rectangle, 3, "CMoRectangle::GetTop, CMoRectangle::SetTop"},
    {DispatchObject::Rectangle, 4, "CMoRectangle::GetBottom, CMoRectangle::SetBottom"},
    {DispatchObject::Rectangle, 5, "CMoRectangle::GetWidth"},
    {DispatchObject::Rectangle, 6, "CMoRectangle::GetHeight"},
    {DispatchObject::Rectangle, 12, "CMoRectangle::ScaleRectangle"},
    {DispatchObject::Rectangle, 14, "CMoRectangle::Inset"},

    {DispatchObject::Ellipse, 2, "CMoEllipse::GetLeft, CMoEllipse::SetLeft"},
    {DispatchObject::Ellipse, 3, "CMoEllipse::GetRight, CMoEllipse::SetRight"},
    {DispatchObject::Ellipse, 4, "CMoEllipse::GetTop, CMoEllipse::SetTop"},
    {DispatchObject::Ellipse, 5, "CMoEllipse::GetBottom, CMoEllipse::SetBottom"},

    {DispatchObject::Line, 2, "CMoLine::GetParts"},
    {DispatchObject::Polygon, 1, "CMoPolygon::GetExtent"},
    {DispatchObject::Polygon, 2, "CMoPolygon::GetParts"},

    {DispatchObject::Parts, 1, "CMoParts::GetCount"},
    {DispatchObject::Parts, 2, "CMoParts::Add"},
    {DispatchObject::Parts, 4, "CMoParts::Remove"},
    {DispatchObject::Parts, 6, "CMoParts::Item"},

    {DispatchObject::Points, 1, "CMoPoints::GetCount"},
    {DispatchObject::Points, 4, "CMoPoints::Item"},
    {DispatchObject::Points, 5, "CMoPoints::Add"},
    {DispatchObject::Points, 7, "CMoPoints::Remove"},

    {DispatchObject::Symbol, 1, "CMoSymbol::GetColor, CMoSymbol::SetColor"},
    {DispatchObject::Symbol, 2, "CMoSymbol::GetCharacterIndex, CMoSymbol::SetCharacterIndex"},
    {DispatchObject::Symbol, 6, "CMoSymbol::GetSize, CMoSymbol::SetSize"},
    {DispatchObject::Symbol, 7, "CMoSymbol::GetStyle, CMoSymbol::SetStyle"},
    {DispatchObject::Symbol, 8, "CMoSymbol::GetFont, CMoSymbol::SetFont"},
    {DispatchObject::Symbol, 9, "CMoSymbol::GetSymbolType, CMoSymbol::SetSymbolType"},

    {DispatchObject::TextSymbol, 1, "CMoTextSymbol::GetColor, CMoTextSymbol::SetColor"},
    {DispatchObject::TextSymbol, 5, "CMoTextSymbol::GetVerticalAlignment, CMoTextSymbol::SetVerticalAlignment"},
    {DispatchObject::TextSymbol, 6, "CMoTextSymbol::GetHorizontalAlignment, CMoTextSymbol::SetHorizontalAlignment"},
    {DispatchObject::TextSymbol, 7, "CMoTextSymbol::GetFont, CMoTextSymbol::SetFont"},

    {DispatchObject::DataConnection, 2, "CMoDataConnection::GetDatabase, CMoDataConnection::SetDatabase"},
    {DispatchObject::DataConnection, 11, "CMoDataConnection::Connect"},
    {DispatchObject::DataConnection, 13, "CMoDataConnection::FindGeoDataset"},

    {DispatchObject::MapLayer, 1, "CMoMapLayer::GetName, CMoMapLayer::SetName"},
    {DispatchObject::MapLayer, 4, "CMoMapLayer::GetExtent"},
    {DispatchObject::MapLayer, 5, "CMoMapLayer::GetRecords"},
    {DispatchObject::MapLayer, 6, "CMoMapLayer::GetSymbol, CMoMapLayer::SetSymbol"},
    {DispatchObject::MapLayer, 7, "CMoMapLayer::GetGeoDataset, CMoMapLayer::SetGeoDataset"},
    {DispatchObject::MapLayer, 8, "CMoMapLayer::GetLayerType"},
    {DispatchObject::MapLayer, 10, "CMoMapLayer::GetRenderer, CMoMapLayer::SetRenderer"},
    {DispatchObject::MapLayer, 11, "CMoMapLayer::GetShapeType"},
    {DispatchObject::MapLayer, 25, "CMoMapLayer::SearchByDistance"},
    {DispatchObject::MapLayer, 26, "CMoMapLayer::SearchShape"},

    {DispatchObject::Recordset, 1, "CMoRecordset::GetFields"},
    {DispatchObject::Recordset, 2, "CMoRecordset::GetEOF"},
    {DispatchObject::Recordset, 3, "CMoRecordset::GetCount"},
    {DispatchObject::Recordset, 9, "CMoRecordset::MoveFirst"},
    {DispatchObject::Recordset, 10, "CMoRecordset::MoveNext"},

    {DispatchObject::ImageLayer, 2, "CMoImageLayer::GetName, CMoImageLayer::SetName"},
    {DispatchObject::ImageLayer, 5, "CMoImageLayer::GetExtent"},

    {DispatchObject::FieldCollection, 2, "CMoFields::Item"},

    {DispatchObject::Field, 2, "CMoField::GetType"},
    {DispatchObject::Field, 4, "CMoField::GetValue, CMoField::SetValue"},

    {DispatchObject::LabelPlacer, 1, "CMoLabelPlacer::GetField, CMoLabelPlacer::SetField"},
    {DispatchObject::LabelPlacer, 2, "CMoLabelPlacer::GetAllowDuplicates, CMoLabelPlacer::SetAllowDuplicates"},
    {DispatchObject::LabelPlacer, 3, "CMoLabelPlacer::GetMaskLabels, CMoLabelPlacer::SetMaskLabels"},
    {DispatchObject::LabelPlacer, 7, "CMoLabelPlacer::GetMaskColor, CMoLabelPlacer::SetMaskColor"},
    {DispatchObject::LabelPlacer, kLabelPlacerKeptProperty8,
     "CMoLabelPlacer::SetProperty, CMoLabelPlacer::GetProperty"},
    {DispatchObject::LabelPlacer, kLabelPlacerKeptProperty9,
     "CMoLabelPlacer::SetProperty, CMoLabelPlacer::GetProperty"},
    {DispatchObject::LabelPlacer, 10, "CMoLabelPlacer::GetPlaceAbove, CMoLabelPlacer::SetPlaceAbove"},
    {DispatchObject::LabelPlacer, 11, "CMoLabelPlacer::GetPlaceBelow, CMoLabelPlacer::SetPlaceBelow"},
    {DispatchObject::LabelPlacer, 12, "CMoLabelPlacer::GetPlaceOn, CMoLabelPlacer::SetPlaceOn"},
    {DispatchObject::LabelPlacer, 13, "CMoLabelPlacer::GetDefaultSymbol"},
    {DispatchObject::LabelPlacer, 15, "CMoLabelPlacer::GetBackgroundRenderer, CMoLabelPlacer::SetBackgroundRenderer"},
});

}  // namespace moLib
