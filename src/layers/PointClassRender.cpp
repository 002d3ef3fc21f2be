/*
 * Builds a renderer that draws a point layer in classes, either by the value segments of an IE or
 * by the distinct texts of a field, and hands it to the layer inside a group renderer. Both public
 * functions work alike: they check the request, create the renderers, take the base marker from
 * the project's layer setting, set the symbols and attach the result last. An early return
 * therefore leaves the layer's former renderer in place. A null result means success or nothing to
 * draw; otherwise it is the caller's own text for the step that failed.
 */
#include "layers/PointClassRender.h"

#include "basekit/config/CSystemConfig.h"
#include "basekit/project/CProject.h"
#include "basekit/util/Palette.h"
#include "layers/FieldTextCounts.h"
#include "layers/SegmentBreaks.h"
#include "molib/render/CMoClassBreaksRenderer.h"
#include "molib/render/CMoGroupRenderer.h"
#include "molib/render/CMoValueMapRenderer.h"
#include "molib/symbols/CMoFont.h"

#include <vector>

namespace {

constexpr COLORREF kOutOfRangeColor = 0xC0C0C0;
// The size of the out-of-range marker when the classes are told apart by size.
constexpr short kOutOfRangeSize = 8;
// The space character, which draws nothing, so the points stay in the layer but are not seen.
constexpr short kBlankCharacter = 32;
constexpr const char* kBlankFont = "Times New Roman";

// The marker of every class: a font character, one colour or one size for all classes.
struct MarkerSetting {
    // The defaults stand when the project has no setting for the layer. COLORREF keeps blue in the
    // high byte, so 0xFFFF00 is cyan, not yellow.
    CString font = "ESRI Geometric Symbols";
    short character = 35;
    short size = 8;
    COLORREF colour = 0xFFFF00;
};

// Takes all four values from the setting or none of them.
MarkerSetting MarkerOf(const CString& layerName)
{
    MarkerSetting marker;
    if (const CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(layerName)) {
        marker.font = setting->GetFontName();
        marker.character = static_cast<short>(setting->GetSymbol());
        marker.size = static_cast<short>(setting->GetDefaultSize());
        marker.colour = setting->GetDefaultColor();
    }
    return marker;
}

void SetMarker(moLib::CMoSymbol symbol, const CString& font, short character, COLORREF colour, short size)
{
    moLib::CMoFont face;
    face.SetName(font.GetString());
    symbol.SetStyle(moLib::moTrueTypeMarker);
    symbol.SetFont(face.GetFontDispatch());
    symbol.SetCharacterIndex(character);
    symbol.SetColor(colour);
    symbol.SetSize(size);
}

// Values outside every class: grey, or a blank character when they are not to show.
void SetOutOfRangeMarker(moLib::CMoSymbol symbol, const MarkerSetting& marker, bool byColour)
{
    // When colour tells the classes apart they share one size, and outside points take it too.
    // When size does, no class size fits them, so a fixed one is used.
    const short size = byColour ? marker.size : kOutOfRangeSize;
    if (g_systemConfig.GetOtherOption().bShowOutOfRange)
        SetMarker(symbol, marker.font, marker.character, kOutOfRangeColor, size);
    else
        SetMarker(symbol, kBlankFont, kBlankCharacter, 0, size);
}

long SymbolTypeOf(const moLib::CMoMapLayer& layer)
{
    const moLib::CMoSymbol symbol(layer.GetSymbol());
    // A layer without a symbol is treated as a point layer.
    return symbol.IsEmpty() ? moLib::moPointSymbol : symbol.GetSymbolType();
}

// The distinct texts of a field over the layer's records, "-255" left out, in text order.
std::vector<CString> DistinctTexts(const moLib::CMoMapLayer& layer, const CString& field)
{
    std::vector<CString> texts;
    for (const auto& [text, count] : CountFieldTexts(layer, field))
        if (text != "-255")
            texts.push_back(text);
    return texts;
}

}  // namespace

// Classes come from the segments of the IE named by ie; an unknown IE gives null and changes
// nothing.
const char* RenderPointClassBreaks(const PointClassRequest& request, const CString& ie, const PointClassTexts& texts)
{
    moLib::CMoMapLayer layer = request.layer;
    if (layer.IsEmpty() || request.field.IsEmpty())
        return nullptr;
    moLib::CMoGroupRenderer group;
    if (!group.CreateDispatch("MapObjects2.GroupRenderer"))
        return texts.group;
    const CIEItem* item = g_project->GetIEByName(ie);
    if (!item)
        return nullptr;
    moLib::CMoClassBreaksRenderer renderer;
    if (!renderer.CreateDispatch("MapObjects2.ClassBreaksRenderer"))
        return texts.classes;
    renderer.SetField(request.field.GetString());
    renderer.SetSymbolType(SymbolTypeOf(layer));
    const MarkerSetting marker = MarkerOf(request.layerName);
    const bool byColour = request.byColour;
    // The callback styles one segment's symbol: the segment supplies the colour or the size, and
    // the marker supplies everything else.
    const long breaks =
        SetSegmentBreaks(renderer, item->GetSegments(), [&](moLib::CMoSymbol symbol, const CSegment& segment) {
            SetMarker(symbol, marker.font, marker.character, byColour ? segment.m_crColor : marker.colour,
                      byColour ? marker.size : static_cast<short>(segment.m_nSize));
        });
    // Without breaks, symbol 0 takes every value, so it gets the ordinary marker; the out-of-range
    // one would grey or hide the whole layer.
    if (breaks == 0) {
        SetMarker(renderer.GetSymbol(0), marker.font, marker.character, marker.colour, marker.size);
    }
    else {
        SetOutOfRangeMarker(renderer.GetSymbol(0), marker, byColour);
        // A renderer with n breaks has n + 1 symbols. With 4 breaks, 0 and 4 lie outside the
        // classes, and 1 to 3 lie between breaks.
        SetOutOfRangeMarker(renderer.GetSymbol(breaks), marker, byColour);
    }
    group.Add(renderer.GetDispatch());
    layer.SetRenderer(group.GetDispatch());
    return nullptr;
}

// The table is both input and output: a filled one is used as it stands, which keeps its colours
// or sizes, and an empty one is filled for the caller. It must match byColour, as value is read as
// a colour or a size accordingly.
const char* RenderPointUniqueValues(const PointClassRequest& request, std::vector<LegendEntry>& table,
                                    const PointClassTexts& texts)
{
    moLib::CMoMapLayer layer = request.layer;
    if (layer.IsEmpty() || request.field.IsEmpty())
        return nullptr;
    moLib::CMoGroupRenderer group;
    moLib::CMoValueMapRenderer renderer;
    if (!group.CreateDispatch("MapObjects2.GroupRenderer"))
        return texts.group;
    if (!renderer.CreateDispatch("MapObjects2.ValueMapRenderer"))
        return texts.classes;
    const MarkerSetting marker = MarkerOf(request.layerName);
    const bool byColour = request.byColour;
    renderer.SetField(request.field.GetString());
    renderer.SetSymbolType(SymbolTypeOf(layer));
    if (table.empty()) {
        for (const CString& text : DistinctTexts(layer, request.field)) {
            // Taken before the push, so the texts get palette steps 0, 1, 2 and so on in text
            // order.
            const int next = static_cast<int>(table.size());
            table.push_back({text, byColour ? static_cast<int>(GetNextColor(next)) : GetNextSize(next)});
        }
    }
    // The count has to be set first, as it makes the slots that the loop fills by index.
    renderer.SetValueCount(static_cast<long>(table.size()));
    for (std::size_t i = 0; i < table.size(); ++i) {
        const long index = static_cast<long>(i);
        renderer.SetValue(index, table[i].text.GetString());
        // For sizes only the low 16 bits count: 0x10008 gives 8.
        SetMarker(renderer.GetSymbol(index), marker.font, marker.character,
                  byColour ? static_cast<COLORREF>(table[i].value) : marker.colour,
                  byColour ? marker.size : static_cast<short>(table[i].value & 0xFFFF));
    }
    // Texts missing from the table, "-255" among them when it was filled here, are drawn with the
    // default symbol.
    renderer.SetUseDefault(TRUE);
    SetOutOfRangeMarker(renderer.GetDefaultSymbol(), marker, byColour);
    group.Add(renderer.GetDispatch());
    layer.SetRenderer(group.GetDispatch());
    return nullptr;
}
