// Labels from the stored setting: a plain layer's label placer is its renderer, a managed layer's
// goes on top of its renderer in a group and is never doubled; a placer that cannot be made; a
// managed layer rendered again.
#include "support/MapMgrTestSupport.h"

#include "molib/core/DispatchIds.h"
#include "molib/core/Factory.h"
#include "molib/render/CMoGroupRenderer.h"
#include "molib/render/CMoLabelPlacer.h"
#include "molib/render/CMoValueMapRenderer.h"

#include <cstring>

namespace {

// Tests here store a label setting in g_project, let the manager apply or render it, and then read
// the result back through the layer's renderer. RendererOf gives that renderer as a raw dispatch
// pointer for a plain layer, while GroupMembers looks inside the group that a managed layer gets.
// LabelledSetting supplies the known font and colour that the first test compares with the
// placer's symbol.
class MapMgrLabelsTest : public MapMgrTest {
protected:
    void TearDown() override
    {
        // A failure armed through Factory::FailCreation belongs to the factory, not to this
        // fixture. Without this call the next test would still be refused its label placer.
        moLib::Factory::ClearFailures();
        MapMgrTest::TearDown();
    }
    // The layer's setting, labelled by field "Note" in bold 12-point SimSun, red.
    CMapLayerSetting* LabelledSetting(const CString& name, MapLayerTypeEnum type)
    {
        // The setting must exist before the lookup, because the returned pointer is used
        // unchecked. It points at the project's stored entry, so tests can keep it and watch the
        // label flag change.
        Manager().EnsureLayerSetting(name, type);
        CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(name);
        setting->SetLabelItemName("Note");
        // The font is copied out, changed and stored back, so LOGFONT members not touched here
        // keep their stored values.
        LOGFONT font = setting->GetLabelLogFont();
        std::strcpy(font.lfFaceName, "SimSun");
        // A negative LOGFONT height means character height. The plain layer test expects -12 to
        // arrive as 12 points.
        font.lfHeight = -12;
        font.lfWeight = 700;
        setting->SetLabelLogFont(font);
        // Colours are laid out as 0x00BBGGRR, so the low byte is red.
        setting->SetLabelColor(0x0000FF);
        return setting;
    }
    LPDISPATCH RendererOf(const CString& name) { return Manager().GetMapLayer(name).GetRenderer(); }
    // How many members of the layer's group renderer are label placers, and how many others.
    std::pair<int, int> GroupMembers(const CString& name)
    {
        // If the wrapper is empty the loop never starts and the result is (0, 0). That is the same
        // answer as for a group without members.
        const moLib::CMoGroupRenderer group(RendererOf(name));
        std::pair<int, int> counts{0, 0};
        for (short index = 0; !group.IsEmpty() && index < group.GetCount(); ++index)
            ++(moLib::CMoLabelPlacer(group.Item(index)).IsEmpty() ? counts.second : counts.first);
        return counts;
    }
};

TEST_F(MapMgrLabelsTest, APlainLayerShowsEitherItsLabelsOrItsSymbol)
{
    MakeLayer("plain");
    const CMapLayerSetting* setting = LabelledSetting("plain", MapLayerShapefile);

    Manager().ApplyLabels("plain", TRUE, FALSE);
    const moLib::CMoLabelPlacer placer(RendererOf("plain"));
    // Stops the test here when no placer was set, since the checks below would read from an empty
    // wrapper.
    ASSERT_FALSE(placer.IsEmpty());
    EXPECT_EQ(setting->GetIsLabeled(), 1);
    EXPECT_EQ(placer.GetField(), CString("Note"));
    EXPECT_TRUE(placer.GetAllowDuplicates());
    EXPECT_TRUE(placer.GetMaskLabels());
    // The mask behind the text must match the map's background, so the expected value is read from
    // the map instead of being written out.
    EXPECT_EQ(placer.GetMaskColor(), view->GetMapPtr()->GetBackColor());
    EXPECT_TRUE(placer.GetPlaceOn());
    EXPECT_FALSE(placer.GetPlaceAbove());
    EXPECT_FALSE(placer.GetPlaceBelow());
    EXPECT_EQ(placer.GetProperty(moLib::kLabelPlacerKeptProperty8), 25);
    EXPECT_EQ(placer.GetProperty(moLib::kLabelPlacerKeptProperty9), 0);
    const moLib::CMoTextSymbol text = placer.GetDefaultSymbol();
    EXPECT_EQ(text.GetColor(), 0x0000FFU);
    EXPECT_EQ(text.GetFont().face, "SimSun");
    EXPECT_EQ(text.GetFont().points, 12);
    EXPECT_EQ(text.GetFont().weight, 700);
    EXPECT_EQ(text.GetHorizontalAlignment(), moLib::moAlignCenter);
    EXPECT_EQ(text.GetVerticalAlignment(), moLib::moAlignCenter);

    Manager().ApplyLabels("plain", FALSE, TRUE);
    // The placer was the layer's whole renderer, so switching labels off leaves none behind.
    EXPECT_EQ(RendererOf("plain"), nullptr);
    EXPECT_EQ(setting->GetIsLabeled(), 0);
}

TEST_F(MapMgrLabelsTest, AManagedLayerKeepsItsClassesUnderExactlyOneLabelPlacer)
{
    AddLayer("classed", MapLayerIE);
    AddLayer("bare", MapLayerIE);
    LabelledSetting("classed", MapLayerIE);
    LabelledSetting("bare", MapLayerIE);
    // "classed" starts with a value map renderer and "bare" with none, which covers a group built
    // around an existing renderer and one built from nothing.
    moLib::CMoValueMapRenderer classes;
    ASSERT_TRUE(classes.CreateDispatch("MapObjects2.ValueMapRenderer"));
    Manager().GetMapLayer("classed").SetRenderer(classes.GetDispatch());

    // The second pass is the real check: a placer added without taking out the earlier one would
    // give counts of (2, 1) and (2, 0).
    for (int times = 0; times < 2; ++times) {
        Manager().ApplyLabels("classed", TRUE, FALSE);
        Manager().ApplyLabels("bare", TRUE, FALSE);
    }
    EXPECT_EQ(GroupMembers("classed"), std::make_pair(1, 1));
    EXPECT_EQ(GroupMembers("bare"), std::make_pair(1, 0));
    // Removing the labels takes out the placer but keeps the group with the value map in it.
    // GroupMembers would report (0, 0) if the value map had been put back as the layer's direct
    // renderer.
    Manager().ApplyLabels("classed", FALSE, FALSE);
    EXPECT_EQ(GroupMembers("classed"), std::make_pair(0, 1));
}

TEST_F(MapMgrLabelsTest, APlacerThatCannotBeMadeIsToldAndTheFlagIsKept)
{
    MakeLayer("plain");
    const CMapLayerSetting* setting = LabelledSetting("plain", MapLayerShapefile);
    // Armed after the layer and setting are ready, so the refusal falls on the placer that
    // ApplyLabels asks for.
    moLib::Factory::FailCreation("MapObjects2.LabelPlacer");
    Manager().ApplyLabels("plain", TRUE, TRUE);
    // Comparing the whole list also proves that the user is told once. The flag is still stored as
    // 1, although the layer ends up without a renderer.
    EXPECT_EQ(boxes, std::vector<CString>{"创建LabelPlacer失败！请确认系统已正确安装"});
    EXPECT_EQ(setting->GetIsLabeled(), 1);
    EXPECT_EQ(RendererOf("plain"), nullptr);

    // Without a setting, or without a vector layer, nothing is stored.
    g_project->AddMapLayerSetting(CMapLayerSetting("picture", MapLayerImage));
    // "picture" has a setting but no layer in the map, so its flag must stay 0 even though labels
    // are asked for.
    Manager().ApplyLabels("picture", TRUE, FALSE);
    EXPECT_EQ(g_project->GetMapLayerSettingByName("picture")->GetIsLabeled(), 0);
}

TEST_F(MapMgrLabelsTest, RenderingAgainReachesManagedLayersOnly)
{
    SampleLayer* managed = AddLayer("managed", MapLayerStrongestCellCoverage);
    SampleLayer* plain = MakeLayer("plain");
    // The flag is written straight into the setting without ApplyLabels, so a placer found later
    // must come from RefreshLayerRenderer.
    LabelledSetting("managed", MapLayerStrongestCellCoverage)->SetIsLabeled(TRUE);
    Manager().RefreshLayerRenderer("managed");
    Manager().RefreshLayerRenderer("plain");
    EXPECT_EQ(managed->initRenderCalls, 1);
    EXPECT_EQ(plain->initRenderCalls, 0);
    // The layer has no other renderer here, yet its placer still sits in a group, as the count of
    // one shows.
    EXPECT_EQ(GroupMembers("managed"), std::make_pair(1, 0));
}

}  // namespace
