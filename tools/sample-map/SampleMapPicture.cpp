/*
 * Draws generated layers in a map control and saves the result as a PNG. WriteSampleMapPicture
 * writes the layers to a temporary folder, gives each a renderer, adds them to the map and grabs
 * the widget. The legend is not a layer: it is an event sink that paints over the map on each
 * redraw, and it shares the level colours with the route's renderer so that the two agree.
 */
#include "SampleMapPicture.h"

#include "SampleLayers.h"
#include "afx/gdi/GdiTypes.h"
#include "molib/control/CMap1.h"
#include "molib/control/IMapEvents.h"
#include "molib/geometry/CMoPoint.h"
#include "molib/render/CMoClassBreaksRenderer.h"
#include "molib/render/CMoGroupRenderer.h"
#include "molib/render/CMoLabelPlacer.h"
#include "molib/render/CMoValueMapRenderer.h"
#include "molib/symbols/CMoFont.h"
#include "molib/symbols/CMoSymbol.h"
#include "molib/symbols/CMoTextSymbol.h"

#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <array>
#include <exception>

using namespace moLib;

namespace {

// Fixed counts and a fixed seed make each run draw the same network and drive.
constexpr int kSites = 100;
constexpr int kRoutePoints = 2400;
constexpr unsigned kSeed = 20240611;

// The route's classes: upper bounds in dBm (the last class has none), colours and legend texts.
constexpr std::array<double, 4> kLevelBreaks{-105, -95, -85, -75};
// One entry more than there are breaks, in the same order as the texts: -88 dBm lies between the
// breaks -95 and -85, so it takes index 2 in both arrays.
constexpr std::array<COLORREF, 5> kLevelColours{RGB(220, 30, 30), RGB(255, 140, 0), RGB(240, 220, 0), RGB(120, 200, 60),
                                                RGB(0, 140, 60)};
constexpr std::array<const char*, 5> kLevelTexts{"< -105 dBm", "-105 ~ -95 dBm", "-95 ~ -85 dBm", "-85 ~ -75 dBm",
                                                 ">= -75 dBm"};
// Entry i colours the sector numbered i + 1.
constexpr std::array<COLORREF, 3> kSectorColours{RGB(150, 190, 240), RGB(250, 200, 150), RGB(200, 170, 230)};

// The symbol comes by value, yet callers go on using theirs or pass a temporary from a renderer.
// This works because a copied wrapper refers to the same engine symbol.
void Paint(CMoSymbol symbol, long type, short style, COLORREF colour, short size)
{
    symbol.SetSymbolType(type);
    symbol.SetStyle(style);
    symbol.SetColor(colour);
    symbol.SetSize(size);
}

// Makes a placer that writes the field's text on a white mask; points is the font size. The caller
// attaches it to a layer or puts it into another renderer.
CMoLabelPlacer Labels(const char* field, COLORREF colour, long points)
{
    CMoLabelPlacer placer;
    placer.CreateDispatch("MapObjects2.LabelPlacer");
    placer.SetField(field);
    placer.SetMaskLabels(TRUE);
    placer.SetMaskColor(RGB(255, 255, 255));
    // Above the feature, so that the marker stays visible.
    placer.SetPlaceOn(FALSE);
    placer.SetPlaceAbove(TRUE);
    placer.SetAllowDuplicates(FALSE);
    CMoFont font;
    font.SetName("WenQuanYi Micro Hei");
    font.SetSize(points);
    CMoTextSymbol text = placer.GetDefaultSymbol();
    text.SetFont(font.GetFontDispatch());
    text.SetColor(colour);
    return placer;
}

void StyleSectors(CMoMapLayer& layer)
{
    CMoValueMapRenderer bySector;
    bySector.CreateDispatch("MapObjects2.ValueMapRenderer");
    bySector.SetField("SECTOR");
    bySector.SetSymbolType(moFillSymbol);
    bySector.SetValueCount(static_cast<long>(kSectorColours.size()));
    for (long i = 0; i < static_cast<long>(kSectorColours.size()); ++i) {
        // The renderer compares values as text, so the numeric field is matched by "1", "2" and
        // "3".
        bySector.SetValue(i, std::to_string(i + 1).c_str());
        CMoSymbol symbol = bySector.GetSymbol(i);
        Paint(symbol, moFillSymbol, moSolidFill, kSectorColours[static_cast<std::size_t>(i)], 1);
        symbol.SetOutline(TRUE);
        symbol.SetOutlineColor(RGB(90, 90, 110));
    }
    layer.SetRenderer(bySector.GetDispatch());
}

// No values are given to the value map, so every site falls to the default symbol, a dark
// triangle. As the placer's background renderer it draws the markers beneath the names, although
// the layer takes just one renderer.
void StyleSites(CMoMapLayer& layer)
{
    CMoValueMapRenderer marker;
    marker.CreateDispatch("MapObjects2.ValueMapRenderer");
    marker.SetField("NAME");
    marker.SetSymbolType(moPointSymbol);
    marker.SetUseDefault(TRUE);
    Paint(marker.GetDefaultSymbol(), moPointSymbol, moTriangleMarker, RGB(40, 40, 60), 9);
    CMoLabelPlacer names = Labels("NAME", RGB(30, 30, 80), 8);
    names.SetBackgroundRenderer(marker.GetDispatch());
    layer.SetRenderer(names.GetDispatch());
}

void StyleRoute(CMoMapLayer& layer)
{
    CMoClassBreaksRenderer byLevel;
    byLevel.CreateDispatch("MapObjects2.ClassBreaksRenderer");
    byLevel.SetField("RSRP");
    byLevel.SetSymbolType(moPointSymbol);
    byLevel.SetBreakCount(static_cast<long>(kLevelBreaks.size()));
    for (long i = 0; i < static_cast<long>(kLevelBreaks.size()); ++i)
        byLevel.SetBreak(i, kLevelBreaks[static_cast<std::size_t>(i)]);
    // Four breaks make five classes, so the loop runs one index past the last break.
    for (long i = 0; i <= static_cast<long>(kLevelBreaks.size()); ++i)
        Paint(byLevel.GetSymbol(i), moPointSymbol, moCircleMarker, kLevelColours[static_cast<std::size_t>(i)], 6);
    // The group lets the one renderer of the layer draw both coloured points and labels. Points
    // with an empty LABEL show no text.
    CMoGroupRenderer group;
    group.CreateDispatch("MapObjects2.GroupRenderer");
    group.Add(byLevel.GetDispatch());
    group.Add(Labels("LABEL", RGB(0, 0, 0), 9).GetDispatch());
    layer.SetRenderer(group.GetDispatch());
}

// Draws the legend of the route's classes in the upper-left corner after every redraw.
class LegendOverlay : public IMapEvents {
public:
    // The symbols are built once and reused at each redraw. The map is only remembered here, so
    // the overlay can be made before the map window exists.
    explicit LegendOverlay(CMap1& map) : m_map(map)
    {
        m_box = CMoSymbol::Make();
        Paint(m_box, moFillSymbol, moSolidFill, RGB(255, 255, 255), 1);
        m_box.SetOutline(TRUE);
        m_box.SetOutlineColor(RGB(80, 80, 80));
        for (std::size_t i = 0; i < kLevelColours.size(); ++i) {
            m_swatches[i] = CMoSymbol::Make();
            Paint(m_swatches[i], moPointSymbol, moCircleMarker, kLevelColours[i], 10);
        }
        m_font.SetName("WenQuanYi Micro Hei");
        m_font.SetSize(10);
        m_text.CreateDispatch("MapObjects2.TextSymbol");
        m_text.SetFont(m_font.GetFontDispatch());
        m_text.SetHorizontalAlignment(moAlignLeft);
        m_text.SetVerticalAlignment(moAlignCenter);
    }

    // Positions are given in pixels of the control and converted at each draw, so the legend keeps
    // its corner and size whatever extent the map shows.
    void OnAfterTrackingLayerDraw(CDC*) override
    {
        const int rowHeight = 24;
        const CMoPoint topLeft = m_map.ToMapPoint(16, 16);
        // Five rows of 24 pixels put the bottom edge at 172. The row centres lie at 60, 84, 108,
        // 132 and 156, which leaves 16 pixels below the last.
        const CMoPoint bottomRight =
            m_map.ToMapPoint(196, 16 + 36 + rowHeight * static_cast<float>(kLevelTexts.size()));
        // Map y grows upwards while pixel y grows downwards, so the lower pixel corner supplies
        // the rectangle's bottom value.
        m_map.DrawShape(
            CMoShape(CMoRectangle::Make(topLeft.GetX(), bottomRight.GetY(), bottomRight.GetX(), topLeft.GetY())),
            m_box.GetDispatch());
        m_map.DrawText("RSRP", CMoShape(m_map.ToMapPoint(30, 34)), m_text.GetDispatch());
        for (std::size_t i = 0; i < kLevelTexts.size(); ++i) {
            const float y = 60 + rowHeight * static_cast<float>(i);
            m_map.DrawShape(CMoShape(m_map.ToMapPoint(36, y)), m_swatches[i].GetDispatch());
            m_map.DrawText(kLevelTexts[i], CMoShape(m_map.ToMapPoint(52, y)), m_text.GetDispatch());
        }
    }

private:
    // Not owned; the map must outlive any drawing done through this reference.
    CMap1& m_map;
    CMoSymbol m_box;
    std::array<CMoSymbol, kLevelColours.size()> m_swatches;
    CMoFont m_font;
    CMoTextSymbol m_text;
};

}  // namespace

QString WriteSampleMapPicture(const QString& pngPath, int width, int height)
{
    // Declared outside the try block so that the folder is removed only after the layers and the
    // map that use its files are gone.
    QTemporaryDir folder;
    if (!folder.isValid())
        return "no temporary folder for the layers";
    try {
        SampleLayers layers = SampleLayers::Make(folder.path(), kSites, kRoutePoints, kSeed);
        StyleSectors(layers.sectors);
        StyleSites(layers.sites);
        StyleRoute(layers.route);

        CMap1 map;
        LegendOverlay legend(map);
        // Set before the window is created, so that the legend is there from the first draw.
        map.SetEventSink(&legend);
        map.SetBackColor(RGB(248, 248, 244));
        if (!map.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, width, height), nullptr, 3101))
            return "the map window cannot be created";
        // The filled sectors go in first because later layers are drawn over earlier ones; the
        // other way round they would hide the sites and the route.
        map.GetLayers().Add(layers.sectors.GetDispatch());
        map.GetLayers().Add(layers.sites.GetDispatch());
        map.GetLayers().Add(layers.route.GetDispatch());
        CMoRectangle extent = map.GetFullExtent();
        // Adds 5 percent to each dimension, so an extent 1000 wide gains 25 on either side and the
        // outermost markers are not cut off.
        extent.ScaleRectangle(1.05);
        map.SetExtent(extent);
        // grab() renders the widget at once, so no event loop has to run.
        const QImage picture = map.GetWidget()->grab().toImage();
        // The legend is declared after the map and destroyed before it, so the map must not keep
        // its pointer.
        map.SetEventSink(nullptr);
        if (picture.isNull() || !picture.save(pngPath, "PNG"))
            return "cannot write " + pngPath;
    }
    catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}
