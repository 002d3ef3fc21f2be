// The layer manager on the map control's side: layers found by name and index among vector and
// image layers of one name, visibility with its setting, one layer shown alone, first and last
// features, the zooms and the extent, the stored drawing order and the tracking layer's events.
#include "support/ImageLayerSupport.h"
#include "support/MapMgrTestSupport.h"

#include "molib/geometry/CMoRectangle.h"

#include <QFile>

namespace {

class MapMgrControlTest : public MapMgrTest {
protected:
    // An image layer of that name on top of the map, its picture in the project folder.
    moLib::CMoImageLayer AddImage(const char* name)
    {
        moLib::CMoImageLayer image = MakeImageLayer(projectDir.path(), name, 116.0, 40.0);
        image.SetName(name);
        EXPECT_TRUE(view->GetMapPtr()->GetLayers().Add(image.GetDispatch()));
        return image;
    }
    // A layer registered under type with a setting (visible) and one point.
    SampleLayer* SettledLayer(const CString& name, MapLayerTypeEnum type)
    {
        SampleLayer* layer = AddLayer(name, type);
        if (layer) {
            Manager().EnsureLayerSetting(name, type);
            AddPoints(layer, {{"116.30", "39.90"}});
        }
        return layer;
    }
    static std::vector<double> Sides(const moLib::CMoRectangle& rect)
    {
        return {rect.GetLeft(), rect.GetBottom(), rect.GetRight(), rect.GetTop()};
    }
};

TEST_F(MapMgrControlTest, VectorAndImageLayersOfOneNameAreFoundEachByItsKindAndTheHigherByIndex)
{
    MakeLayer("same");
    AddImage("same");
    MakeLayer("other");
    EXPECT_EQ(Manager().GetMapLayerCount(), 3);
    EXPECT_EQ(Manager().GetMapLayerIndex("same"), 1);
    EXPECT_EQ(Manager().GetMapLayerIndex("none"), -1);
    EXPECT_EQ(Manager().GetMapLayer("same").GetShapeType(), 21);
    EXPECT_FALSE(Manager().GetImageLayer("same").IsEmpty());
    EXPECT_TRUE(Manager().GetImageLayer("other").IsEmpty());
    EXPECT_EQ(Manager().GetMapLayerName(1), CString("same"));
    EXPECT_TRUE(Manager().GetMapLayerName(3).IsEmpty());
    EXPECT_TRUE(Manager().GetMapLayerName(-1).IsEmpty());

    // The image, higher on the map, goes first; the vector layer is still found.
    Manager().RemoveMapLayer("same");
    EXPECT_TRUE(Manager().GetImageLayer("same").IsEmpty());
    EXPECT_TRUE(Manager().IsMapLayerOnMap("same"));
    EXPECT_EQ(Manager().GetMapLayerIndex("same"), 1);
}

TEST_F(MapMgrControlTest, VisibilityGoesToTheLayerAndItsSettingAndAlwaysMarksTheProject)
{
    SettledLayer("shown", MapLayerIE);
    AddImage("picture");
    g_project->SetModifiedFlag(FALSE);
    Manager().SetLayerVisible("shown", FALSE, TRUE);
    Manager().SetLayerVisible("picture", FALSE, FALSE);
    EXPECT_FALSE(Manager().GetMapLayer("shown").GetVisible());
    EXPECT_FALSE(CMapMgr::IsLayerVisibleInSetting("shown"));
    EXPECT_FALSE(Manager().GetImageLayer("picture").GetVisible());
    EXPECT_TRUE(g_project->IsModified());

    g_project->SetModifiedFlag(FALSE);
    Manager().SetLayerVisible("nobody", TRUE, TRUE);
    EXPECT_TRUE(g_project->IsModified());
    EXPECT_FALSE(CMapMgr::IsLayerVisibleInSetting("nobody"));
}

TEST_F(MapMgrControlTest, OneLayerShownAloneLeavesTheCellAndSiteLayersAsTheyAre)
{
    SettledLayer("ie1", MapLayerIE);
    SettledLayer("ie2", MapLayerIE);
    SettledLayer("coverage", MapLayerStrongestCellCoverage);
    SettledLayer("cells", MapLayerCell);
    SettledLayer("sites", MapLayerSiteValue);
    Manager().SetLayerVisible("ie1", FALSE, FALSE);

    Manager().HideOtherLayers("ie1", TRUE);
    for (const auto& [name, visible] : std::vector<std::pair<CString, bool>>{
             {"ie1", true}, {"ie2", false}, {"coverage", false}, {"cells", true}, {"sites", true}}) {
        EXPECT_EQ(Manager().GetMapLayer(name).GetVisible() != FALSE, visible) << name.GetString();
        EXPECT_EQ(CMapMgr::IsLayerVisibleInSetting(name) != FALSE, visible) << name.GetString();
    }
}

TEST_F(MapMgrControlTest, TheFirstAndLastFeaturesOfDataAndCoverageLayersOnly)
{
    const std::vector<std::pair<const char*, const char*>> points = {
        {"116.10", "39.10"}, {"116.20", "39.20"}, {"116.30", "39.30"}};
    AddPoints(AddLayer("data", MapLayerIE), points);
    AddPoints(AddLayer("coverage", MapLayerValidCellCoverage), points);
    AddPoints(AddLayer("zones", MapLayerAllCellCoverZone), points);
    AddPoints(MakeLayer("plain"), points);
    AddLayer("empty", MapLayerIE);

    for (const char* name : {"data", "coverage"}) {
        float x = 0.0F;
        float y = 0.0F;
        ASSERT_TRUE(Manager().GetLayerAnchorPoint(name, x, y)) << name;
        EXPECT_FLOAT_EQ(x, 116.10F);
        EXPECT_FLOAT_EQ(y, 39.10F);
        ASSERT_TRUE(Manager().GetLayerEndPoint(name, x, y)) << name;
        EXPECT_FLOAT_EQ(x, 116.30F);
        EXPECT_FLOAT_EQ(y, 39.30F);
    }
    for (const char* name : {"zones", "plain", "empty", "none"}) {
        float x = -1.0F;
        float y = -1.0F;
        EXPECT_FALSE(Manager().GetLayerAnchorPoint(name, x, y)) << name;
        EXPECT_FALSE(Manager().GetLayerEndPoint(name, x, y)) << name;
        EXPECT_EQ(x, -1.0F);
    }
}

TEST_F(MapMgrControlTest, ZoomingToAnImageShowsItsPictureAndAPictureGoneTakesItsLayerAway)
{
    const moLib::CMoImageLayer image = AddImage("plan");
    view->GetMapPtr()->SetExtent(moLib::CMoRectangle::Make(100.0, 20.0, 101.0, 21.0));
    Manager().ZoomToLayer("plan");
    EXPECT_TRUE(MapShows(image.GetExtent()));
    EXPECT_TRUE(boxes.empty());

    ASSERT_TRUE(QFile::remove(projectDir.path() + "/plan.png"));
    Manager().ZoomToLayer("plan");
    EXPECT_EQ(boxes, std::vector<CString>{"图片已被删除!"});
    EXPECT_FALSE(Manager().IsLayerInMap("plan"));
}

TEST_F(MapMgrControlTest, TheExtentTakesTheLayerInOnlyWhileExtendingIsOn)
{
    SampleLayer* layer = AddLayer("far", MapLayerIE);
    AddPoints(layer, {{"100.00", "30.00"}, {"100.50", "30.50"}});
    moLib::CMap1Ex* map = view->GetMapPtr();
    map->SetExtent(moLib::CMoRectangle::Make(116.0, 39.0, 117.0, 40.0));
    const std::vector<double> before = Sides(map->GetExtent());

    Manager().SetExtendExtent(FALSE);
    Manager().ExtendExtentToLayer("far");
    EXPECT_EQ(Sides(map->GetExtent()), before);

    Manager().SetExtendExtent(TRUE);
    Manager().ExtendExtentToLayer("far");
    EXPECT_TRUE(MapShows(moLib::CMoRectangle::Make(100.0, 30.0, 117.0, 40.0)));
}

TEST_F(MapMgrControlTest, AnImageTakesItsTruePositionOnlyInTheSavedOrder)
{
    SettledLayer("bottom", MapLayerIE);
    AddImage("picture");
    g_project->AddMapLayerSetting(CMapLayerSetting("picture", MapLayerImage));
    SettledLayer("top", MapLayerIE);

    Manager().SaveAllLayerIndexes();
    EXPECT_EQ(g_project->GetMapLayerSettingByName("picture")->GetLayerIndex(), -1);
    EXPECT_EQ(g_project->GetMapLayerSettingByName("bottom")->GetLayerIndex(), 2);
    Manager().SaveLayerOrder();
    EXPECT_EQ(g_project->GetMapLayerSettingByName("picture")->GetLayerIndex(), 1);
    EXPECT_EQ(g_project->GetMapLayerSettingByName("top")->GetLayerIndex(), 0);
}

TEST_F(MapMgrControlTest, ATrackingEventIsRemovedByItsTag)
{
    moLib::CMoTrackingLayer& tracking = view->GetMapPtr()->GetTrackingLayer();
    for (const char* tag : {"keep", "drop", "drop"})
        tracking.AddEvent(moLib::CMoShape(moLib::CMoPoint::Make(116.0, 39.0)), 0).SetTag(tag);
    Manager().RemoveTrackingEvent("drop");
    Manager().RemoveTrackingEvent("absent");
    ASSERT_EQ(tracking.GetEventCount(), 2);
    EXPECT_EQ(tracking.GetEvent(0).GetTag(), CString("keep"));
    EXPECT_EQ(tracking.GetEvent(1).GetTag(), CString("drop"));
}

}  // namespace
