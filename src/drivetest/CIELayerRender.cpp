// The IE layer's renderers: class breaks from the IE's classes or unique values from the values on
// the layer, by colour or by size, with the legend tables of the unique values.
#include "drivetest/CIELayer.h"

#include "basekit/config/CSystemConfig.h"
#include "basekit/project/CProject.h"
#include "basekit/util/Palette.h"
#include "molib/render/CMoClassBreaksRenderer.h"
#include "molib/render/CMoGroupRenderer.h"
#include "molib/render/CMoValueMapRenderer.h"
#include "molib/symbols/CMoFont.h"

#include <set>

namespace {

constexpr COLORREF kOutOfRangeColor = 0xC0C0C0;
constexpr short kOutOfRangeSize = 8;
constexpr short kBlankCharacter = 32;
constexpr const char* kBlankFont = "Times New Roman";
// Added to the last class's upper bound, so that the bound itself falls in the class.
constexpr double kLastBreakMargin = 0.001;

// The marker of every class: a font character, one colour or one size for all classes.
struct MarkerSetting {
    CString font = "ESRI Geometric Symbols";
    short character = 35;
    short size = 8;
    COLORREF colour = 0xFFFF00;
};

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
void SetOutOfRangeMarker(moLib::CMoSymbol symbol, const MarkerSetting& marker, short size)
{
    if (g_systemConfig.GetOtherOption().bShowOutOfRange)
        SetMarker(symbol, marker.font, marker.character, kOutOfRangeColor, size);
    else
        SetMarker(symbol, kBlankFont, kBlankCharacter, 0, size);
}

long SymbolTypeOf(const moLib::CMoMapLayer& layer)
{
    const moLib::CMoSymbol symbol(layer.GetSymbol());
    return symbol.IsEmpty() ? moLib::moPointSymbol : symbol.GetSymbolType();
}

// The distinct texts of a field over the layer's records, "-255" left out, in text order.
std::set<CString> DistinctTexts(const moLib::CMoMapLayer& layer, const CString& field)
{
    std::set<CString> texts;
    moLib::CMoRecordset records = layer.GetRecords();
    const moLib::CMoField value = records.GetFields().Item(field);
    if (value.IsEmpty())
        return texts;
    for (records.MoveFirst(); !records.GetEOF(); records.MoveNext()) {
        CString text = value.GetValueAsString();
        if (text != "-255")
            texts.insert(std::move(text));
    }
    return texts;
}

} // namespace

void CIELayer::RenderByColor()
{
    if (m_nRenderMode == IE_VALUE_UNIQUE)
        RenderUniqueValuesByColor();
    else if (m_nRenderMode == IE_VALUE_CLASS_BREAKS)
        RenderClassBreaksByColor();
}

void CIELayer::RenderBySize()
{
    if (m_nRenderMode == IE_VALUE_UNIQUE)
        RenderUniqueValuesBySize();
    else if (m_nRenderMode == IE_VALUE_CLASS_BREAKS)
        RenderClassBreaksBySize();
}

void CIELayer::RenderClassBreaksByColor()
{
    RenderClassBreaks(true);
}

void CIELayer::RenderClassBreaksBySize()
{
    RenderClassBreaks(false);
}

void CIELayer::RenderUniqueValuesByColor()
{
    RenderUniqueValues(true);
}

void CIELayer::RenderUniqueValuesBySize()
{
    RenderUniqueValues(false);
}

void CIELayer::RenderClassBreaks(bool byColor)
{
    moLib::CMoMapLayer layer = GetMapLayer();
    const CString field = byColor ? m_strValueField : m_strSecondField;
    if (layer.IsEmpty() || field.IsEmpty())
        return;
    moLib::CMoGroupRenderer group;
    if (!group.CreateDispatch("MapObjects2.GroupRenderer")) {
        ShowError(byColor ? "创建GroupRenderer失败！请确认系统已正确安装。" : "创建GroupRenderer失败!");
        return;
    }
    const CIEItem* item = g_project->GetIEByName(GetLayerParam());
    if (!item)
        return;
    moLib::CMoClassBreaksRenderer renderer;
    if (!renderer.CreateDispatch("MapObjects2.ClassBreaksRenderer")) {
        ShowError(byColor ? "创建ClassBreaksRenderer失败！请确认系统已正确安装。" : "创建ClassBreaksRenderer失败!");
        return;
    }
    renderer.SetField(field.GetString());
    renderer.SetSymbolType(SymbolTypeOf(layer));
    const MarkerSetting marker = MarkerOf(m_strLayerName);
    const std::map<int, CSegment*> classes = item->GetSegments();
    const short outOfRangeSize = byColor ? marker.size : kOutOfRangeSize;
    if (classes.empty()) {
        // Without classes every sample takes the layer's own marker.
        renderer.SetBreakCount(0);
        SetMarker(renderer.GetSymbol(0), marker.font, marker.character, marker.colour, marker.size);
    } else {
        renderer.SetBreakCount(1);
        renderer.SetBreak(0, classes.begin()->second->m_dLower);
        long breaks = 1;
        double previous = -255.0;
        std::size_t place = 0;
        for (const auto& [index, segment] : classes) {
            const bool last = ++place == classes.size();
            // A class whose upper bound repeats the one before adds no break, and no symbol, so
            // that every following class keeps the symbol of its own range.
            if (segment->m_dUpper == previous)
                continue;
            renderer.SetBreakCount(breaks + 1);
            renderer.SetBreak(breaks, last ? segment->m_dUpper + kLastBreakMargin : segment->m_dUpper);
            previous = segment->m_dUpper;
            SetMarker(renderer.GetSymbol(breaks), marker.font, marker.character,
                      byColor ? segment->m_crColor : marker.colour,
                      byColor ? marker.size : static_cast<short>(segment->m_nSize));
            ++breaks;
        }
        SetOutOfRangeMarker(renderer.GetSymbol(0), marker, outOfRangeSize);
        SetOutOfRangeMarker(renderer.GetSymbol(breaks), marker, outOfRangeSize);
    }
    group.Add(renderer.GetDispatch());
    layer.SetRenderer(group.GetDispatch());
}

void CIELayer::RenderUniqueValues(bool byColor)
{
    moLib::CMoMapLayer layer = GetMapLayer();
    const CString field = byColor ? m_strValueField : m_strSecondField;
    if (layer.IsEmpty() || field.IsEmpty())
        return;
    moLib::CMoGroupRenderer group;
    moLib::CMoValueMapRenderer renderer;
    if (!group.CreateDispatch("MapObjects2.GroupRenderer")) {
        ShowError("创建GroupRenderer失败!");
        return;
    }
    if (!renderer.CreateDispatch("MapObjects2.ValueMapRenderer")) {
        ShowError("创建ValueMapRenderer失败!");
        return;
    }
    const MarkerSetting marker = MarkerOf(m_strLayerName);
    renderer.SetField(field.GetString());
    renderer.SetSymbolType(SymbolTypeOf(layer));
    std::vector<LegendEntry>& table = byColor ? m_vecColorLegend : m_vecSizeLegend;
    // Kept while it has entries, so that what the user edited in the legend stays until a load.
    if (table.empty()) {
        for (const CString& text : DistinctTexts(layer, field)) {
            const int next = static_cast<int>(table.size());
            table.push_back({text, byColor ? static_cast<int>(GetNextColor(next)) : GetNextSize(next)});
        }
    }
    renderer.SetValueCount(static_cast<long>(table.size()));
    for (std::size_t i = 0; i < table.size(); ++i) {
        const long index = static_cast<long>(i);
        renderer.SetValue(index, table[i].text.GetString());
        SetMarker(renderer.GetSymbol(index), marker.font, marker.character,
                  byColor ? static_cast<COLORREF>(table[i].value) : marker.colour,
                  byColor ? marker.size : static_cast<short>(table[i].value & 0xFFFF));
    }
    renderer.SetUseDefault(TRUE);
    SetOutOfRangeMarker(renderer.GetDefaultSymbol(), marker, byColor ? marker.size : kOutOfRangeSize);
    group.Add(renderer.GetDispatch());
    layer.SetRenderer(group.GetDispatch());
}
