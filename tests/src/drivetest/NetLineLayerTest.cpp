// The network-wide line layer: breaks from an IE's classes, the lines it writes, its colours after
// reopening, and what a level without definition shows.
#include "../../molib/ShapefileTestSupport.h"
#include "drivetest/CNetLineLayer.h"
#include "layers/SegmentBreaks.h"
#include "molib/render/CMoClassBreaksRenderer.h"
#include "molib/render/CMoGroupRenderer.h"
#include "support/DriveTestLayerSupport.h"
#include "support/LayerTestSupport.h"

#include <cmath>
#include <memory>

namespace {

using Texts = std::vector<std::string>;

// The colour a value is drawn with; -1 for none.
long ColourOf(const moLib::CMoClassBreaksRenderer& renderer, double value)
{
    // A value without a symbol comes back as an empty wrapper, which has no colour to ask for.
    const moLib::CMoSymbol symbol = renderer.SymbolFor(moLib::FieldValue::Double(value));
    return symbol.IsEmpty() ? -1 : static_cast<long>(symbol.GetColor());
}

// A class runs from its lower bound up to, but not including, its upper bound, except that the
// last one includes it. In the ordered case -95 already takes colour 2, while -20 still takes 3
// and -19.9 falls outside. With the repeated bound, the first class keeps the range and colour 2
// never shows.
TEST(SegmentBreaksTest, ClassesFollowEachOtherTheLastUpperBoundIsInsideAndARepeatedBoundAddsNoClass)
{
    struct Case {
        const char* name;
        std::vector<CSegment> segments;
        std::vector<std::pair<double, long>> colours;  // value -> colour of the class it takes (0 outside)
    };
    auto segment = [](double lower, double upper, COLORREF colour) {
        CSegment s;
        s.m_dLower = lower;
        s.m_dUpper = upper;
        s.m_crColor = colour;
        return s;
    };
    const Case cases[] = {
        {"ordered",
         {segment(-120, -95, 1), segment(-95, -85, 2), segment(-85, -20, 3)},
         {{-121, 0}, {-120, 1}, {-95.5, 1}, {-95, 2}, {-85, 3}, {-20, 3}, {-19.9, 0}}},
        {"a gap between two classes belongs to the class above it",
         {segment(-120, -100, 1), segment(-90, -20, 2)},
         {{-100, 2}, {-95, 2}, {-20, 2}}},
        {"repeated upper bound",
         {segment(-120, -95, 1), segment(-120, -95, 2), segment(-95, -20, 3)},
         {{-110, 1}, {-95, 3}, {-20, 3}}},
        {"no classes", {}, {{-90, 0}}},
    };
    for (const Case& c : cases) {
        // The map below holds non-const pointers, so the const case is copied; the copy must not
        // grow afterwards or those pointers would dangle.
        std::vector<CSegment> storage = c.segments;
        std::map<int, CSegment*> classes;
        for (std::size_t i = 0; i < storage.size(); ++i)
            classes[static_cast<int>(i)] = &storage[i];
        moLib::CMoClassBreaksRenderer renderer;
        ASSERT_TRUE(renderer.CreateDispatch("MapObjects2.ClassBreaksRenderer"));
        // The callback paints each class with its own colour, which lets a colour read back later
        // identify the class.
        const long breaks = SetSegmentBreaks(
            renderer, classes, [](moLib::CMoSymbol symbol, const CSegment& s) { symbol.SetColor(s.m_crColor); });
        EXPECT_EQ(breaks, renderer.GetBreakCount()) << c.name;
        // With n breaks there are n + 1 symbols, and the first and last are drawn for values
        // outside the classes. Stepping by n visits just those two, for example 0 and 4, and
        // colours them 0. Without breaks the step has to be 1, since a step of 0 would never end.
        for (long i = 0; i <= breaks; i += breaks ? breaks : 1)
            renderer.GetSymbol(i).SetColor(0);
        for (const auto& [value, colour] : c.colours)
            EXPECT_EQ(ColourOf(renderer, value), colour) << c.name << " at " << value;
    }
}

class NetLineLayerTest : public LayerWindowTest {
protected:
    // Makes the value field's name settable from the tests, which otherwise have no stream to
    // supply it.
    class Lines : public CNetLineLayer {
    public:
        using CNetLineLayer::CNetLineLayer;
        using CNetLineLayer::m_strValueField;
    };

    // Only the value and the two longitudes vary, as those are what decides whether a record is
    // usable here.
    static NetLineRecord Record(int value, double fromX, double toX)
    {
        NetLineRecord record;
        record.nValue = value;
        record.line.dFromX = fromX;
        record.line.dFromY = 31.2;
        record.line.dToX = toX;
        record.line.dToY = 31.3;
        return record;
    }

    // Returns an empty renderer unless the layer draws with a group of exactly one, so callers
    // must test IsEmpty before reading breaks or symbols.
    static moLib::CMoClassBreaksRenderer RendererOf(CMapLayerBase& layer)
    {
        const moLib::CMoGroupRenderer group(layer.GetMapLayer().GetRenderer());
        return group.IsEmpty() || group.GetCount() != 1 ? moLib::CMoClassBreaksRenderer()
                                                        : moLib::CMoClassBreaksRenderer(group.Item(0));
    }
};

TEST_F(NetLineLayerTest, UsableRecordsBecomeLinesColouredByLevelAndAReopenedLayerKeepsItsColours)
{
    Lines lines(view);
    ASSERT_TRUE(lines.SetLayerPathInMapFolder("地图窗口-UE1-NetLine"));
    // The field carries the project's mapped name for the IE. That name is stored in the file, so
    // it is what a reopened layer has to find its level by.
    lines.m_strValueField = g_project->GetMapNameByIEName("PCCPCH_RSCP");
    // The second record has no value and the third no start longitude, both marked by -255. They
    // are dropped, leaving -85 and -100 in their original order.
    std::vector<NetLineRecord> records = {Record(-85, 121.40, 121.41), Record(-255, 121.42, 121.43),
                                          Record(-70, -255, 121.45), Record(-100, 121.46, 121.47)};
    ASSERT_TRUE(lines.BuildLines(records));
    const moLib::CMoMapLayer map = lines.GetMapLayer();
    EXPECT_EQ(FieldNames(map), (Texts{lines.m_strValueField.GetString(), "CUST_LABEL", "Shape"}));
    EXPECT_EQ(FieldTexts(map, lines.m_strValueField.GetString()), (Texts{"-85", "-100"}));
    const moLib::CMoClassBreaksRenderer built = RendererOf(lines);
    ASSERT_FALSE(built.IsEmpty());
    EXPECT_EQ(built.GetSymbolType(), moLib::moLineSymbol);
    const CIEItem* item = g_sysProject->GetIEByName("PCCPCH_RSCP");
    ASSERT_NE(item, nullptr);
    // Segments are kept in key order, so the last entry is the class whose upper bound belongs to
    // it.
    const CSegment* last = item->GetSegments().rbegin()->second;
    EXPECT_EQ(ColourOf(built, last->m_dUpper), static_cast<long>(last->m_crColor));
    // One above the last bound lies outside the classes and gets the light grey of values without
    // a class.
    EXPECT_EQ(ColourOf(built, last->m_dUpper + 1), 0xC0C0C0);
    const QString info = RunOgrInfo((mapFolder + "地图窗口-UE1-NetLine.shp").GetString(), false);
    EXPECT_TRUE(info.contains("Geometry: Line String")) << info.toStdString();
    EXPECT_TRUE(info.contains("Feature Count: 2")) << info.toStdString();
    EXPECT_TRUE(info.contains(QString::fromUtf8(lines.m_strValueField.GetString()) + ": Real")) << info.toStdString();

    // Opened again from its file, with no stream to say which level it holds.
    const CString path = mapFolder + "地图窗口-UE1-NetLine.shp";
    // Takes the name off the map first, so that the lookup after CreateLayerFromFile finds the
    // layer made from the file.
    view->GetMapMgr().RemoveMapLayer(lines.GetLayerName());
    ASSERT_TRUE(view->GetMapMgr().CreateLayerFromFile(lines.GetLayerName(), MapLayerNetLine, path));
    CMapLayerBase* reopened = view->GetMapMgr().GetAnalysisLayer(lines.GetLayerName());
    ASSERT_NE(reopened, nullptr);
    // No stream is passed, so the classes have to be rebuilt from what the layer itself knows.
    reopened->Update(nullptr);
    const moLib::CMoClassBreaksRenderer again = RendererOf(*reopened);
    ASSERT_FALSE(again.IsEmpty());
    // Equal break counts show that the same classes came back; the colour of -85, a value really
    // in the file, shows that they are painted alike.
    EXPECT_EQ(again.GetBreakCount(), built.GetBreakCount());
    EXPECT_EQ(ColourOf(again, -85), ColourOf(built, -85));
    EXPECT_TRUE(boxes.empty());
}

// A missing definition is not a failure to build: BuildLines still returns true and the record is
// written. Only the class renderer is left out, and the single message names the unknown level.
TEST_F(NetLineLayerTest, ALevelWithoutDefinitionDrawsPlainLinesAfterAMessage)
{
    Lines lines(view);
    ASSERT_TRUE(lines.SetLayerPathInMapFolder("地图窗口-UE1-NetLine"));
    lines.m_strValueField = "NOSUCHIE";
    std::vector<NetLineRecord> records = {Record(-85, 121.40, 121.41)};
    ASSERT_TRUE(lines.BuildLines(records));
    EXPECT_EQ(FieldTexts(lines.GetMapLayer(), "NOSUCHIE"), (Texts{"-85"}));
    EXPECT_TRUE(RendererOf(lines).IsEmpty());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Find("NOSUCHIE"), -1);
}

}  // namespace
