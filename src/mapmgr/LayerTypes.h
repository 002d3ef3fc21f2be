#pragma once
// Everything the program knows about a layer type, one row per MapLayerTypeEnum value: the class
// of its layer object and whether it may stand on an existing shapefile, the manager's registry
// that keeps it (whose own row, LayerRegistries.h, gives the group, the host's observer, the
// removal order and the default setting), what the legend shows and offers for its layers, and
// how the window's tips, identify tool, offsets and producer removals treat them. The table is
// kLayerTypes in LayerFactory.cpp: a new layer type costs one row there. Only data stands here,
// so that the legend and the view read rows without including the families.

#include "layers/MapLayerTypeEnum.h"
#include "mapmgr/LayerRegistryEnum.h"

#include <memory>
#include <optional>

class CGeopane;
class CMapLayerBase;

// The text in parentheses after the layer's name at the root of its legend group.
enum class LegendSuffix {
    None,  // no legend group at all
    ParameterUnit,  // the unit of the layer's parameter
    Event,  // "EVENT"
    ColourFieldIE,  // the IE of the colour field, else the field's own name
    ColourFieldUnit,  // the unit of the colour field's IE
    Count,  // "Count"
    NotApplicable,  // "N/A"
    ColourField,  // the colour field's own name
};

// Where the class items of a legend group come from.
enum class LegendClasses {
    None,
    Parameter,  // the parameter's segments or the layer's value tables, by colour or by size
    Event,  // one item for the layer's event, with its picture
    CellGroups,  // the layer's colour table with the cell group names (colour rendering only)
    ColourTable,  // the layer's colour table (colour rendering only)
    Analysis,  // class breaks or the colour table of the layer in the type's registry, by its render
    // mode (colour rendering only)
};

// The popup menu of a group's root and its changes.
enum class LegendMenu {
    None,
    Parameter,  // the class menu: ranges for a ranged parameter, colour or size checked
    AnalysisClasses,  // the class menu by colour only
    Event,
    Cell,
    CellFixedRender,  // the cell menu without "修改渲染类型"
    CellRenderGreyed,  // the cell menu with "修改渲染类型" greyed
    Plain,  // the menu of layers without classes
    PlainOffsetGreyed,  // ... with "偏移图层" always greyed
    PlainWithoutOffset,  // ... without "偏移图层"
};

// What "修改图例" edits on a class item.
enum class LegendEdit {
    None,
    Event,  // the picture of the layer's event
    Parameter,  // the segment of a ranged parameter, else the data layer's table entry
    RegistryTable,  // the table entry of the layer in the type's registry, by the render type
    CellColour,  // the data layer's colour entry, for a layer the cell registry holds
    RegistryColour,  // the colour entry of the layer in the type's registry
    DataColour,  // the data layer's colour entry
};

// The colour of a class item's swatch under colour rendering.
enum class LegendSwatch {
    Default,  // the setting's default colour
    ParameterOrTable,  // the segment colour when the parameter is ranged or the layer is a coverage
    // layer, else the data layer's colour entry
    DataTable,  // the data layer's colour entry
    RegistryTable,  // the colour entry of the layer in the type's registry
    Segments,  // the segment colour of the colour field
};

// The size of a class item's swatch when the layer is not rendered by colour.
enum class LegendSwatchSize {
    Eight,  // 8 points
    DefaultSize,  // the setting's default size
    Parameter,  // by size: the parameter's segment or the data layer's size entry; else 8
};

struct LegendTraits {
    LegendSuffix suffix;
    LegendClasses classes;
    LegendMenu menu;
    LegendEdit edit;
    LegendSwatch swatch;
    LegendSwatchSize swatchSize;
    // "修改图例" stands on a class item only while the layer's parameter is an IE or an event of
    // the system project.
    bool editNeedsKnownParameter;
};

// What the hover tip over a feature of the layer says.
enum class HoverTip {
    None,
    // With the identify tool only: "<IE of the colour field> = <value>", "Count = <value>", or the
    // scanned level "PCCPCH_RSCP_Scan = <value>".
    IdentifyValue,
    IdentifyCount,
    IdentifyScannedLevel,
    // With any tool: every field of the feature but the label.
    EveryField,
};

using LayerMaker = std::unique_ptr<CMapLayerBase> (*)(CGeopane* view);

struct LayerTypeRow {
    MapLayerTypeEnum type;
    LayerMaker make;  // null: the type makes no layer object
    std::optional<LayerRegistryEnum> registry;
    // CreateLayerFromFile may make the type's layer over an existing shapefile.
    bool fromFile;
    LegendTraits legend;
    HoverTip tip;
    // SetLayerOffset moves the layer; plain shapefiles, images and the network-wide lines stay.
    bool movable;
    // The identify tool shows the cell under the click for features of the layer.
    bool identifiesCells;
    // A producer feeds the analysis layer: it goes when its producer is deleted.
    bool fedByProducer;
};

// The row of the type; for a value outside the enum, a row of no class, no registry, no legend
// group and no tip.
[[nodiscard]] const LayerTypeRow& GetLayerTypeRow(int type);
