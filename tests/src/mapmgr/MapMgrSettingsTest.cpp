// The layer settings the manager makes and applies: the defaults of every kind of layer and of
// images, a setting made once and kept, automatic offsets per stream, and a setting brought onto
// the map.
#include "support/ImageLayerSupport.h"
#include "support/MapMgrTestSupport.h"

#include "basekit/config/CSystemConfig.h"
#include "listenkit/IObserver.h"
#include "molib/symbols/CMoSymbol.h"

namespace {

// Each test puts layers on the map, has the manager make or apply their settings, and reads the
// result back from g_project by layer name. The layer goes onto the map first, because a name
// without a map layer gets no setting from the manager. Settings made by EnsureLayerSetting and
// those for images made by InitImageLayerSetting are checked separately, since their defaults
// differ. The switch and steps for automatic offsets live in the global g_systemConfig, so the
// fixture saves them when it is built and puts them back in TearDown.
class MapMgrSettingsTest : public MapMgrTest {
protected:
    void TearDown() override
    {
        // g_systemConfig outlives the test, so a step of 10 left switched on here would shift
        // layers made by later tests in the same process.
        g_systemConfig.SetAutoOffset(m_savedAutoOffset, m_savedStep.first, m_savedStep.second);
        MapMgrTest::TearDown();
    }
    void SetAutoOffset(bool on, double x, double y) { g_systemConfig.SetAutoOffset(on, x, y); }
    static CString MapName(const char* ie) { return g_project->GetMapNameByIEName(ie); }
    // A missing setting reads as (-1, -1), which no test here expects, so it can't pass for a
    // layer that stands at (0, 0).
    static std::pair<double, double> StoredOffset(const CString& name)
    {
        const CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(name);
        return setting ? std::make_pair(setting->GetOffsetX(), setting->GetOffsetY()) : std::make_pair(-1.0, -1.0);
    }

private:
    // Member initialisers run when the fixture is constructed, before the test body can call
    // SetAutoOffset, so these hold the values from before the test.
    bool m_savedAutoOffset = g_systemConfig.GetAutoOffset();
    std::pair<double, double> m_savedStep{g_systemConfig.GetXAutoOffset(), g_systemConfig.GetYAutoOffset()};
};

// The layer type alone does not settle the defaults. W-S-Cell and W-S-Cell_GSM are both
// MapLayerCell, yet the first is labelled by CellParameterID and the second by BSIC, so the name
// counts too.
TEST_F(MapMgrSettingsTest, EachKindOfLayerGetsItsOwnDefaults)
{
    struct Case {
        const char* name;
        std::optional<MapLayerTypeEnum> registered;  // none: a plain shapefile layer
        int renderType;
        CString colourField;
        CString sizeField;
        int labelled;
        CString labelField;
        std::vector<CString> customLabels;
        int size;
        int selectable;
        // Only the sign of the layer index is compared: zero or above means true here, and the log
        // trace is the one row that expects a negative index.
        bool savesIndex;
    };
    const CString rscp = MapName("PCCPCH_RSCP");
    const std::vector<Case> cases = {
        {"plain", std::nullopt, 0, "", "", 0, "", {}, 8, 0, true},
        {"W-S-NetLine", MapLayerNetLine, 1, "PCCPCHRSCP", "", 0, "", {}, 8, 0, true},
        {"W-S-LogTrace", MapLayerLogTrace, 0, "", "", 0, "", {}, 8, 1, false},
        {"W-S-Coverage", MapLayerSecondCellCoverage, 1, "Value", "Second", 0, "", {}, 8, 1, true},
        {"W-S-Zones", MapLayerRectCellCoverZone, 1, "Value", "Second", 0, "", {}, 8, 1, true},
        {"W-S-Optimize", MapLayerNeighborOptimize, 1, "Value", "Second", 0, "", {}, 8, 1, true},
        {"W-S-PCCPCH_RSCP", MapLayerIE, 1, rscp, rscp, 0, "", {}, 8, 1, true},
        {"W-S-Marks-PCCPCH_RSCP", MapLayerMark, 1, rscp, rscp, 1, "Mark", {}, 8, 1, true},
        {"W-S-掉话", MapLayerEvent, 0, "", "", 0, "", {}, 8, 1, true},
        {"W-S-Cell", MapLayerCell, 1, MapName("MNC"), "", 0, "CUST_LABEL", {MapName("CellParameterID")}, 8, 1, true},
        {"W-S-Cell_GSM", MapLayerCell, 1, MapName("MNC"), "", 0, "CUST_LABEL", {MapName("BSIC")}, 8, 1, true},
        {"W-S-Cell_LTE",
         MapLayerCellVariant,
         1,
         MapName("MNC"),
         "",
         0,
         "CUST_LABEL",
         {MapName("CellName")},
         8,
         1,
         true},
        {"W-S-SiteValue", MapLayerSiteValue, 1, "SiteName", "", 1, "CUST_LABEL", {MapName("SiteName")}, 7, 1, true},
        {"W-S-邻区核查", MapLayerFreqAndCPIVerify, 1, "主/副", "", 1, "CUST_LABEL", {MapName("CellName")}, 8, 1, true},
        {"W-S-Lonely_gsm",
         MapLayerLonelyCellVerify,
         1,
         MapName("MNC"),
         "",
         1,
         "CUST_LABEL",
         {MapName("BSIC")},
         8,
         1,
         true},
        {"W-S-TD小区的GSM邻区查询",
         MapLayerTDGSMNeighbourCellQuery,
         1,
         "CellGroup",
         "",
         1,
         "CUST_LABEL",
         {MapName("CellName")},
         8,
         1,
         true},
        {"W-S-Advice_gsm",
         MapLayerNeighborAdvice,
         1,
         MapName("BSIC"),
         "",
         1,
         "CUST_LABEL",
         {MapName("BSIC")},
         8,
         1,
         true},
    };
    // Names must differ between rows: a setting is found by name and kept once made, so a repeated
    // name would be checked against the first row's setting.
    for (const Case& c : cases) {
        if (c.registered) {
            SampleLayer* layer = AddLayer(c.name, *c.registered);
            ASSERT_NE(layer, nullptr) << c.name;
            // Set before the setting is made, because the Coverage, Zones and Optimize rows expect
            // exactly these two names as their colour and size fields.
            layer->m_strValueField = "Value";
            layer->m_strSecondField = "Second";
        }
        else {
            MakeLayer(c.name);
        }
        // The colour is read from the map layer before the setting exists, so the expected value
        // can't be one that making the setting has changed.
        const COLORREF symbolColour = moLib::CMoSymbol(Manager().GetMapLayer(c.name).GetSymbol()).GetColor();
        Manager().EnsureLayerSetting(c.name, c.registered.value_or(MapLayerShapefile));
        const CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(c.name);
        ASSERT_NE(setting, nullptr) << c.name;
        EXPECT_EQ(setting->GetLayerType(), c.registered.value_or(MapLayerShapefile)) << c.name;
        EXPECT_EQ(setting->GetRenderType(), c.renderType) << c.name;
        EXPECT_EQ(setting->GetColorRenderName(), c.colourField) << c.name;
        EXPECT_EQ(setting->GetSizeRenderName(), c.sizeField) << c.name;
        EXPECT_EQ(setting->GetIsLabeled(), c.labelled) << c.name;
        EXPECT_EQ(setting->GetLabelItemName(), c.labelField) << c.name;
        EXPECT_EQ(setting->GetCustomLabel(), c.customLabels) << c.name;
        EXPECT_EQ(setting->GetDefaultSize(), c.size) << c.name;
        EXPECT_EQ(setting->GetLayerSelected(), c.selectable) << c.name;
        EXPECT_EQ(setting->GetLayerIndex() >= 0, c.savesIndex) << c.name;
        EXPECT_EQ(setting->GetDefaultColor(), symbolColour) << c.name;
        EXPECT_EQ(setting->GetSymbol(), 35) << c.name;
        EXPECT_EQ(setting->GetFontName(), CString("ESRI Geometric Symbols")) << c.name;
        EXPECT_EQ(setting->GetLayerVisibility(), 1) << c.name;
    }
    // The event's name is the layer name without its "W-S-" prefix. The bitmap number is asked of
    // the project, so the test does not depend on how events are numbered.
    EXPECT_EQ(g_project->GetMapLayerSettingByName("W-S-掉话")->GetEvents(),
              (std::vector<CMapLayerSetting::EventEntry>{{"掉话", g_project->GetEventBmpID("掉话")}}));
    // 400 is the normal, non-bold weight of a LOGFONT.
    EXPECT_EQ(g_project->GetMapLayerSettingByName("W-S-SiteValue")->GetLabelLogFont().lfWeight, 400);
    EXPECT_EQ(g_project->GetMapLayerSettingByName("W-S-Cell")->GetBSRadius(), 100.0);
}

TEST_F(MapMgrSettingsTest, ASettingIsMadeOnceAndOnlyForALayerOnTheMapWhoseDefaultsCanBeKnown)
{
    AddLayer("W-S-PCCPCH_RSCP", MapLayerIE);
    Manager().EnsureLayerSetting("W-S-PCCPCH_RSCP", MapLayerIE);
    // "chosen" is no default, so a second EnsureLayerSetting that built the setting afresh would
    // overwrite it and show up below.
    g_project->GetMapLayerSettingByName("W-S-PCCPCH_RSCP")->SetColorRenderName("chosen");
    Manager().EnsureLayerSetting("W-S-PCCPCH_RSCP", MapLayerIE);
    EXPECT_EQ(g_project->GetMapLayerSettingByName("W-S-PCCPCH_RSCP")->GetColorRenderName(), CString("chosen"));

    // An event the project does not know, and a name on no map layer, get no setting.
    AddLayer("W-S-无此事件", MapLayerEvent);
    // This layer is on the map, so only its unknown event can keep the setting from being made;
    // "absent" is the other case, with no layer at all.
    Manager().EnsureLayerSetting("W-S-无此事件", MapLayerEvent);
    Manager().EnsureLayerSetting("absent", MapLayerShapefile);
    EXPECT_EQ(g_project->GetMapLayerSettingByName("W-S-无此事件"), nullptr);
    EXPECT_EQ(g_project->GetMapLayerSettingByName("absent"), nullptr);
}

// InitImageLayerSetting returns 1 only when it makes a setting. The zeros cover a layer that is no
// image, a name not on the map, and an image that already has its setting.
TEST_F(MapMgrSettingsTest, AnImageGetsItsOwnDefaultsOnceAndOnlyAnImageLayerGetsThem)
{
    moLib::CMoImageLayer image = MakeImageLayer(projectDir.path(), "plan", 116.0, 40.0);
    image.SetName("plan");
    // Hidden on purpose: the layers of the defaults table get visibility 1, so a 0 later shows
    // that the value was taken from the map.
    image.SetVisible(FALSE);
    ASSERT_TRUE(view->GetMapPtr()->GetLayers().Add(image.GetDispatch()));
    MakeLayer("roads");
    EXPECT_EQ(Manager().InitImageLayerSetting("roads", MapLayerImage), 0);
    EXPECT_EQ(Manager().InitImageLayerSetting("absent", MapLayerImage), 0);
    EXPECT_EQ(g_project->GetMapLayerSettingByName("roads"), nullptr);

    ASSERT_EQ(Manager().InitImageLayerSetting("plan", MapLayerImage), 1);
    CMapLayerSetting* setting = g_project->GetMapLayerSettingByName("plan");
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->GetLayerType(), MapLayerImage);
    EXPECT_EQ(setting->GetRenderType(), RENDER_NONE);
    EXPECT_EQ(setting->GetDefaultColor(), 0xFFFFFFu);
    EXPECT_EQ(setting->GetDefaultSize(), 8);
    EXPECT_EQ(setting->GetLayerVisibility(), 0);  // as the image stands on the map
    EXPECT_EQ(setting->GetLayerSelected(), 0);
    EXPECT_FALSE(setting->GetIsLabeled());
    EXPECT_LT(setting->GetLayerIndex(), 0);  // the image maker stores no indexes
    setting->SetDefaultColor(0x123456);
    EXPECT_EQ(Manager().InitImageLayerSetting("plan", MapLayerImage), 0);
    EXPECT_EQ(g_project->GetMapLayerSettingByName("plan")->GetDefaultColor(), 0x123456u);
}

// With a step of 10 along x, offset 0 is held by W-S-A and 20 by W-S-B. At 10 stand only a layer
// of another stream and a mark layer, neither of which counts, so 10 is the first free step for
// W-S-F.
TEST_F(MapMgrSettingsTest, AutomaticOffsetsTakeTheFirstFreeStepAmongTheStreamsIEAndCoverageLayers)
{
    const auto placed = [this](const CString& name, MapLayerTypeEnum type, double x) {
        AddLayer(name, type)->SetOffset(x, 0.0);
    };
    placed("W-S-A", MapLayerIE, 0.0);
    placed("W-S-B", MapLayerStrongestCellCoverage, 20.0);
    placed("W-Other-C", MapLayerIE, 10.0);
    placed("W-S-Marks-D", MapLayerMark, 10.0);

    // A layer's own offset does not count as taken.
    SetAutoOffset(true, 10.0, 0.0);
    // Starting from -1 shows that CalcAutoOffset writes both outputs even when the answer is zero.
    double x = -1.0;
    double y = -1.0;
    Manager().CalcAutoOffset("W-S-A", x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(0.0, 0.0));

    // The offset is settled while the setting is made, so SetAutoOffset has to come before this
    // call.
    const auto madeAt = [this](const CString& name) {
        AddLayer(name, MapLayerIE);
        Manager().EnsureLayerSetting(name, MapLayerIE);
        return StoredOffset(name);
    };
    // With the switch off, W-S-E lands on 0 although W-S-A already stands there.
    SetAutoOffset(false, 10.0, 0.0);
    EXPECT_EQ(madeAt("W-S-E"), std::make_pair(0.0, 0.0));
    SetAutoOffset(true, 10.0, 0.0);
    EXPECT_EQ(madeAt("W-S-F"), std::make_pair(10.0, 0.0));
}

TEST_F(MapMgrSettingsTest, ApplyingASettingMovesHidesAndReloadsTheLayerOnceForAChangedOffset)
{
    SampleLayer* layer = AddLayer("W-S-PCCPCH_RSCP", MapLayerIE);
    Manager().EnsureLayerSetting("W-S-PCCPCH_RSCP", MapLayerIE);
    TableSubject subject({{1, {{"Longitude", "116.3"}, {"Latitude", "39.9"}}}});
    layer->GetObserver()->Attach(&subject);
    CMapLayerSetting* setting = g_project->GetMapLayerSettingByName("W-S-PCCPCH_RSCP");
    setting->SetLayerVisibility(0);
    setting->SetOffsetX(3.0);
    setting->SetOffsetY(4.0);

    // The first call takes the layer from (0, 0) to (3, 4) and reloads it. The second finds the
    // offset already in place, so the count stays at 1.
    Manager().ApplyLayerSetting("W-S-PCCPCH_RSCP");
    Manager().ApplyLayerSetting("W-S-PCCPCH_RSCP");
    EXPECT_EQ(layer->initDataCalls, 1);
    double x = 0.0;
    double y = 0.0;
    layer->GetOffset(x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(3.0, 4.0));
    EXPECT_FALSE(Manager().GetMapLayer("W-S-PCCPCH_RSCP").GetVisible());
}

TEST_F(MapMgrSettingsTest, PlainImageAndNetworkLineLayersKeepTheirOffset)
{
    SampleLayer* lines = AddLayer("W-S-NetLine", MapLayerNetLine);
    Manager().EnsureLayerSetting("W-S-NetLine", MapLayerNetLine);
    MakeLayer("plain");
    Manager().EnsureLayerSetting("plain", MapLayerShapefile);
    // This setting is added by hand and no map layer named "picture" is made, so its type comes
    // from the setting and only the stored offset can be checked.
    g_project->AddMapLayerSetting(CMapLayerSetting("picture", MapLayerImage));
    for (const char* name : {"W-S-NetLine", "plain", "picture"}) {
        Manager().SetLayerOffset(name, 5.0, 6.0);
        EXPECT_EQ(StoredOffset(name), std::make_pair(0.0, 0.0)) << name;
    }
    double x = -1.0;
    double y = -1.0;
    // The layer keeps an offset of its own beside the stored one, so both must be seen to stay at
    // zero.
    lines->GetOffset(x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(0.0, 0.0));
}

}  // namespace
