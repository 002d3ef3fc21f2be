// The legend's groups by layer type, their class texts and statistics, order and rebuilding.

#include "autocover/CAutoWeakCoverLayer.h"
#include "bitsym/BitmapPictures.h"
#include "cells/CCellLayer.h"
#include "support/LegendTestSupport.h"

namespace {

// An automatic coverage layer that shows every sample it is given.
class SampleAutoCoverLayer : public SampleLayerOf<CAutoWeakCoverLayer> {
public:
    using SampleLayerOf<CAutoWeakCoverLayer>::SampleLayerOf;
    // Without this override the layer's own rule would decide which samples count, and the
    // expected 25.00% per value, one of four, would depend on it.
    bool QualifiesRecord(ISubject*) override { return true; }
};

// Four samples: one each in the first, second, fourth and fifth PCCPCH_RSCP class.
const std::vector<const char*> kRscp = {"-100", "-90", "-70", "-50"};

// One sample of four makes 25.00%, and the third class has none because no sample lies between -85
// and -75. The last class is closed at both ends, so that a value of exactly -20 still belongs to
// a class.
const std::vector<std::string> kRscpRanges = {"-120.00<=X<-95.00(1,25.00%)", "-95.00<=X<-85.00(1,25.00%)",
                                              "-85.00<=X<-75.00(0,0.00%)", "-75.00<=X<-65.00(1,25.00%)",
                                              "-65.00<=X<=-20.00(1,25.00%)"};

}  // namespace

// Runs one table of layer types through the same steps: add a styled layer, update its legend
// group, compare the group's texts, then remove the layer together with its group.
TEST_F(LegendTest, GroupsAndClassItemsFollowTheLayerType)
{
    // The colours are the value and colour pairs of layers classed by value; they stay empty where
    // the classes come from breaks or from the event. The items are the class texts expected below
    // the root, and an empty list means that the group is a bare root.
    struct Case {
        const char* label;
        MapLayerTypeEnum type;
        RenderTypeEnum renderType;
        const char* field;
        std::vector<LegendEntry> colours;
        int renderMode;
        const char* suffix;
        std::vector<std::string> items;
    };
    // The first two values each match one of the four samples; "x" matches none and must still be
    // listed, with a count of zero.
    const std::vector<LegendEntry> values = {{"-100", 255}, {"-70", 65280}, {"x", 1}};
    const std::vector<std::string> valueItems = {"-100(1,25.00%)", "-70(1,25.00%)", "x(0,0.00%)"};
    const std::vector<Case> cases = {
        {"ie colour", MapLayerIE, RENDER_BY_COLOR, "PCCPCHRSCP", {}, -1, "dBm", kRscpRanges},
        {"ie size", MapLayerIE, RENDER_BY_SIZE, "PCCPCHRSCP", {}, -1, "dBm", kRscpRanges},
        {"event", MapLayerEvent, RENDER_BY_COLOR, "", {}, -1, "EVENT", {"掉话(4,100.00%)"}},
        {"neighbour optimisation", MapLayerNeighborOptimize, RENDER_BY_COLOR, "CellName", values, -1, "N/A",
         valueItems},
        {"valid cells", MapLayerValidCellCoverage, RENDER_BY_COLOR, "CellName", values, 0, "Count", valueItems},
        {"single cell breaks",
         MapLayerSingleCellCoverage,
         RENDER_BY_COLOR,
         "PCCPCHRSCP",
         {},
         1,
         "dBm",
         {"-120.00<=X<-95.00(1,25.00%)", "-95.00<=X<-85.00(1,25.00%)", "-85.00<=X<-75.00(0,0.00%)",
          "-75.00<=X<-65.00(1,25.00%)", "-65.00<=X<-20.00(1,25.00%)"}},
        {"single cell by size", MapLayerSingleCellCoverage, RENDER_BY_SIZE, "PCCPCHRSCP", {}, 1, "", {}},
        {"auto weak cover", MapLayerAutoWeakCover, RENDER_BY_COLOR, "CellName", values, 0, "CellName", valueItems},
        {"log trace", MapLayerLogTrace, RENDER_BY_COLOR, "CellName", values, -1, "N/A", {}},
        {"mark", MapLayerMark, RENDER_BY_COLOR, "PCCPCHRSCP", {}, -1, "PCCPCH_RSCP", {}},
    };
    for (const Case& c : cases) {
        // Names the case in a failure message, since all the cases share the same checks.
        SCOPED_TRACE(c.label);
        // Each case on a stream of its own: a removed layer's files stay in the map folder.
        const CString name = StreamLayerName(c.type == MapLayerEvent ? "掉话" : "PCCPCH_RSCP", c.type, c.label);
        // The weak cover case needs the sample layer that accepts every record. The two branches
        // yield different pointer types, so one is cast to the common base.
        CMapLayerBase* layer = c.type == MapLayerAutoWeakCover
                                   ? static_cast<CMapLayerBase*>(AddStyledLayer<SampleAutoCoverLayer>(
                                         name, c.type, c.renderType, c.field, kRscp, c.colours))
                                   : AddStyledLayer(name, c.type, c.renderType, c.field, kRscp, c.colours);
        ASSERT_NE(layer, nullptr);
        // The render mode is set before the update, because the group is built from the layer's
        // state at that moment.
        layer->SetRenderMode(c.renderMode);
        Legend().UpdateLayer(name);
        // The root's text comes first and the class texts follow in order, which is how GroupTexts
        // lists a group.
        std::vector<std::string> expected = {RootText(name, c.suffix)};
        expected.insert(expected.end(), c.items.begin(), c.items.end());
        EXPECT_EQ(GroupTexts(name), expected);
        EXPECT_EQ(Legend().GetItemLayerName(Legend().FindLayerItem(name)), name);
        // An assertion, because a group left over from this case would stay in the tree for the
        // cases after it.
        ASSERT_TRUE(Manager().RemoveLayerWithLegend(name));
        EXPECT_EQ(Legend().FindLayerItem(name), nullptr);
    }
}

// A layer large enough to be counted in stretches at once: every record counts once.
TEST_F(LegendTest, TheClassesOfALargeLayerCountEveryRecordOnce)
{
    // The records cycle through kRscp, with every fifth one going back to the first value: i % 5
    // gives 0, 1, 2, 3 and then 4, which becomes 0. So -100 occurs 20000 times in 50000 (40.00%)
    // and each other value 10000 times (20.00%). A record lost or counted twice where two
    // stretches meet would change these figures.
    std::vector<const char*> rscp;
    for (int i = 0; i < 50'000; ++i)
        rscp.push_back(kRscp[static_cast<std::size_t>(i % 5 == 4 ? 0 : i % 5)]);
    const CString name = StreamLayerName("PCCPCH_RSCP", MapLayerIE, "large");
    ASSERT_NE(AddStyledLayer(name, MapLayerIE, RENDER_BY_COLOR, "PCCPCHRSCP", rscp), nullptr);
    Legend().UpdateLayer(name);
    EXPECT_EQ(GroupTexts(name),
              (std::vector<std::string>{RootText(name, "dBm"), "-120.00<=X<-95.00(20000,40.00%)",
                                        "-95.00<=X<-85.00(10000,20.00%)", "-85.00<=X<-75.00(0,0.00%)",
                                        "-75.00<=X<-65.00(10000,20.00%)", "-65.00<=X<=-20.00(10000,20.00%)"}));
}

TEST_F(LegendTest, CellGroupsShowTheirNamesAndPlainLayersHaveNoGroup)
{
    const CString cells = "地图窗口-Cell";
    ASSERT_NE(AddStyledLayer<SampleLayerOf<CCellLayer>>(cells, MapLayerCell, RENDER_BY_COLOR, "CellGroup", kRscp,
                                                        {{"0", 255}, {"3", 65280}, {"5", 1}}),
              nullptr);
    Legend().UpdateLayer(cells);
    // The group values 0 and 3 are shown by name, while 5 has no name and appears as the number
    // itself. The counts are zero because none of the samples, -100 to -50, equals a group value.
    EXPECT_EQ(GroupTexts(cells), (std::vector<std::string>{RootText(cells, "CellGroup"), "TD小区(0,0.00%)",
                                                           "其它GSM小区(0,0.00%)", "5(0,0.00%)"}));
    // The item data keep the values, not the shown names.
    HTREEITEM last =
        Legend().GetNextSiblingItem(Legend().GetNextSiblingItem(Legend().GetChildItem(Legend().FindLayerItem(cells))));
    // The third item is checked because its text and its value are both 5.
    EXPECT_EQ(Legend().GetItemData(last), 5u);

    // A background shapefile with a setting but no layer object has no group.
    SampleLayer* plain = MakeLayer("背景");
    ASSERT_NE(plain, nullptr);
    g_project->AddMapLayerSetting(CMapLayerSetting("背景", MapLayerShapefile));
    // The group of the cell layer is rebuilt in the same pass, so the checks below show both
    // outcomes: a group for one layer and none for the other.
    Legend().RebuildAll();
    EXPECT_EQ(Legend().FindLayerItem("背景"), nullptr);
    EXPECT_NE(Legend().FindLayerItem(cells), nullptr);
}

TEST_F(LegendTest, GroupsStandInMapOrderAndTheLayerNameIsKeptNotParsed)
{
    // Names whose legend text holds "(" and a suffix with ")" still find their layer.
    const CString top = StreamLayerName("RxLev(dBm", MapLayerIE);
    const CString bottom = StreamLayerName("PCCPCH_RSCP", MapLayerIE);
    ASSERT_NE(AddStyledLayer(bottom, MapLayerIE, RENDER_BY_COLOR, "PCCPCHRSCP", kRscp), nullptr);
    ASSERT_NE(AddStyledLayer(top, MapLayerIE, RENDER_BY_COLOR, "PCCPCHRSCP", kRscp), nullptr);
    // The layer added last has the lower index. The legend is then updated in the opposite order,
    // bottom first, so the order of the groups can't simply follow the order of the updates.
    ASSERT_LT(Manager().GetMapLayerIndex(top), Manager().GetMapLayerIndex(bottom));
    Legend().UpdateLayer(bottom);
    Legend().UpdateLayer(top);
    HTREEITEM first = Legend().GetRootItem();
    ASSERT_NE(first, nullptr);
    // The name must come back whole, with its unmatched "(", although the root's text adds a
    // suffix in brackets of its own.
    EXPECT_EQ(Legend().GetItemLayerName(first), top);
    EXPECT_EQ(Legend().GetItemLayerName(Legend().GetNextSiblingItem(first)), bottom);
    // A class item belongs to its group's layer; IE groups open expanded.
    EXPECT_EQ(Legend().GetItemLayerName(Legend().GetChildItem(Legend().FindLayerItem(bottom))), bottom);
    EXPECT_TRUE(Legend().IsLayerExpanded(bottom));

    Legend().SelectLayer(bottom);
    EXPECT_EQ(Legend().GetItemLayerName(Legend().GetSelectedItem()), bottom);
    // An empty name clears the selection instead of leaving the former group selected.
    Legend().SelectLayer("");
    EXPECT_EQ(Legend().GetSelectedItem(), nullptr);

    // Unchecking through SetLayerCheck changes the mark in the tree and leaves the visibility in
    // the layer's setting as it was, as the two checks below show.
    Legend().SetLayerCheck(top, FALSE);
    EXPECT_FALSE(Legend().GetCheck(Legend().FindLayerItem(top)));
    EXPECT_TRUE(g_project->GetMapLayerSettingByName(top)->GetLayerVisibility());

    // A rebuild drops the group whose setting went and keeps the others.
    g_project->RemoveMapLayerSetting(top);
    // The setting was removed without telling the legend, so it is this rebuild that has to notice
    // that the group no longer belongs in the tree.
    Legend().RebuildAll();
    EXPECT_EQ(Legend().FindLayerItem(top), nullptr);
    EXPECT_NE(Legend().FindLayerItem(bottom), nullptr);
}

// Checks the text added to a class for each method: 3 gives count and share, 2 the share, 1 the
// count and 0 nothing. With 25 of 200 the share is 12.50%. A total of zero must give 0.00% and not
// a division by zero.
TEST_F(LegendTest, StatisticsFollowTheConfiguredMethod)
{
    const struct {
        int method;
        int count;
        int total;
        const char* text;
    } cases[] = {
        {3, 25, 200, "(25,12.50%)"}, {2, 25, 200, "(12.50%)"}, {1, 25, 200, "(25)"}, {0, 25, 200, ""},
        {3, 0, 0, "(0,0.00%)"},
    };
    for (const auto& c : cases) {
        // FormatStatistic is given just the count and the total and takes the method from the
        // system configuration, so it has to be set before each call.
        g_systemConfig.SetMapStatMethod(c.method);
        EXPECT_EQ(CLegend::FormatStatistic(c.count, c.total), c.text) << c.method;
    }
}

TEST_F(LegendTest, ALayerOffTheMapKeepsItsRootWithoutClasses)
{
    const CString name = StreamLayerName("PCCPCH_RSCP", MapLayerIE);
    ASSERT_NE(AddStyledLayer(name, MapLayerIE, RENDER_BY_COLOR, "PCCPCHRSCP", kRscp), nullptr);
    // RemoveMapLayer, unlike RemoveLayerWithLegend, takes the layer off the map and leaves its
    // legend group to the caller. With no layer there are no records to count, so the update keeps
    // the root, unit included, and adds no class items.
    Manager().RemoveMapLayer(name);
    Legend().UpdateLayer(name);
    EXPECT_EQ(GroupTexts(name), (std::vector<std::string>{RootText(name, "dBm")}));
}

TEST_F(LegendTest, AnEventGroupShowsItsEventWithTheEventsPicture)
{
    const CString name = StreamLayerName("掉话", MapLayerEvent, "picture");
    ASSERT_TRUE(Manager().CreateLayer(name, MapLayerEvent));
    // The legend is set up again before the update, so the event's picture must be found through
    // the image list as it stands after Init.
    Legend().Init();
    Legend().UpdateLayer(name);
    HTREEITEM item = Legend().GetChildItem(Legend().FindLayerItem(name));
    ASSERT_NE(item, nullptr);
    int image = -1;
    int selectedImage = -1;
    // The item holds an index into the image list and not the picture itself, so the index is
    // fetched first and the picture is read from the list below.
    ASSERT_TRUE(Legend().GetItemImage(item, image, selectedImage));
    // Both pictures are converted to ARGB32, because images of different formats never compare
    // equal; this format also keeps the transparent parts in the comparison.
    const QImage expected =
        bitsym::DrawBitmapPicture(g_project->GetEventBmpID("掉话")).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(Legend().GetImageList(TVSIL_NORMAL)->GetImage(image).convertToFormat(QImage::Format_ARGB32), expected);
}

TEST_F(LegendTest, ASiteRadiusOnACellLayerWithoutSectorsIsRefusedWithAMessage)
{
    auto* layer = AddStyledLayer<SampleLayerOf<CCellLayer>>("地图窗口-Cell", MapLayerCell, RENDER_BY_COLOR, "CellGroup",
                                                            kRscp, {});
    ASSERT_NE(layer, nullptr);
    // The old radius is kept, because a refusal must leave it unchanged and not merely return
    // FALSE.
    const int before = layer->GetBSRadius();
    // Drops messages from adding the layer, so that the count of one below belongs to the refused
    // radius.
    boxes.clear();
    EXPECT_FALSE(layer->SetBSRadius(before + 100));
    ASSERT_EQ(boxes.size(), 1u);
    // Find returns -1 when the text is absent; just this part of the message is compared, so the
    // rest may vary.
    EXPECT_NE(boxes[0].Find("基站半径未改变"), -1);
    EXPECT_EQ(layer->GetBSRadius(), before);
}
