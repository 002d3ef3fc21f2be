#pragma once
// The renderers of a point layer whose points are told apart by one field: class breaks from an
// IE's classes, or unique values from the texts on the layer, each class by its colour or by its
// size. Every class is drawn with the marker of the layer's setting (a font character, "ESRI
// Geometric Symbols" 35 at size 8 without a setting); a value outside every class is grey, or a
// blank when the system configuration does not show values out of range.

#include "afx/core/CString.h"
#include "layers/LegendEntry.h"
#include "molib/data/wrappers/CMoMapLayer.h"

#include <vector>

struct PointClassRequest {
    moLib::CMoMapLayer layer;  // nothing is done without one
    CString field;  // the field classed; nothing is done when it is empty
    CString layerName;  // whose layer setting gives the marker
    // Each class its colour at the marker's size; false: each class its size in the marker's colour.
    bool byColour = true;
};

// What the user is told when the group renderer, respectively the class-breaks or value-map
// renderer, cannot be made.
struct PointClassTexts {
    const char* group;
    const char* classes;
};

// The texts of the class breaks by colour, which point to the installation, and the plain ones.
inline constexpr PointClassTexts kClassBreakTexts{"创建GroupRenderer失败！请确认系统已正确安装。",
                                                  "创建ClassBreaksRenderer失败！请确认系统已正确安装。"};
inline constexpr PointClassTexts kPlainClassBreakTexts{"创建GroupRenderer失败!", "创建ClassBreaksRenderer失败!"};
inline constexpr PointClassTexts kUniqueValueTexts{"创建GroupRenderer失败!", "创建ValueMapRenderer失败!"};

// Each sets the layer's renderer (a group renderer holding the classes) and answers null, or
// answers the text of the renderer that could not be made, for the layer to show; the layer then
// keeps its renderer.

// One class per class of the IE named ie (SegmentBreaks.h), the out-of-range marker below and
// above them; nothing when the project has no such IE. Without classes every point takes the
// setting's marker in the setting's colour.
[[nodiscard]] const char* RenderPointClassBreaks(const PointClassRequest& request, const CString& ie,
                                                 const PointClassTexts& texts);

// One class per entry of table (a text and its colour, or its size in the low 16 bits), every
// other value the out-of-range marker. An empty table is filled first with the distinct texts of
// the field over the layer's records, "-255" left out, in text order, each with the next colour
// or size (Palette.h); a table with entries is used as it stands, so that what the user edited
// in the legend stays.
[[nodiscard]] const char* RenderPointUniqueValues(const PointClassRequest& request, std::vector<LegendEntry>& table,
                                                  const PointClassTexts& texts);
