// The layer manager on the map control's side: layers found by name and index among vector and
// image layers of one name, visibility with its setting, one layer shown alone, first and last
// features, the zooms and the extent, the stored drawing order and the tracking layer's events.
#include "support/ImageLayerSupport.h"
#include "support/MapMgrTestSupport.h"

#include "molib/geometry/CMoRectangle.h"

#include <QFile>

#include <cmath>
#include <tuple>

namespace {

// Builds small maps of vector and image layers and checks what the layer manager does with them.
// The helpers put layers on the map, SettledLayer also giving them a stored setting; a test then
// calls Manager() and reads the outcome from the map, from the settings in g_project, or from
// boxes, which holds the message texts shown. Layers added later lie higher, and index 0 is the
// top one, so the order of the helper calls decides the expected indexes. Several tests clear a
// flag or move the view first, so that the state they read afterwards can only come from the call
// under test.
class MapMgrControlTest : public MapMgrTest {
protected:
    // An image layer of that name on top of the map, its picture (2 x 1 degrees, its upper left
    // corner at left, top) in the project folder.
    moLib::CMoImageLayer AddImage(const char* name, double left = 116.0, double top = 40.0)
    {
        moLib::CMoImageLayer image = MakeImageLayer(projectDir.path(), name, left, top);
        image.SetName(name);
        // EXPECT rather than ASSERT, because a gtest ASSERT returns without a value and so cannot
        // stand in a function that returns the image.
        EXPECT_TRUE(view->GetMapPtr()->GetLayers().Add(image.GetDispatch()));
        return image;
    }
    // A layer registered under type with a setting (visible) and one point.
    SampleLayer* SettledLayer(const CString& name, MapLayerTypeEnum type)
    {
        SampleLayer* layer = AddLayer(name, type);
        if (layer) {
            // AddLayer alone does not promise a setting, so it is asked for here; the visibility
            // and index tests read it back from the project.
            Manager().EnsureLayerSetting(name, type);
            AddPoints(layer, {{"116.30", "39.90"}});
        }
        return layer;
    }
    static std::vector<double> Sides(const moLib::CMoRectangle& rect)
    {
        // The order is left, bottom, right, top, the same as in Case::fit below. A vector lets
        // gtest compare and print the four sides in one go; the comparison is exact, without
        // tolerance.
        return {rect.GetLeft(), rect.GetBottom(), rect.GetRight(), rect.GetTop()};
    }
};

TEST_F(MapMgrControlTest, VectorAndImageLayersOfOneNameAreFoundEachByItsKindAndTheHigherByIndex)
{
    // From the top the map ends as "other" 0, the image "same" 1, the vector layer "same" 2. A
    // search by name alone therefore stops at the image, while the search by kind must pass over
    // it.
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
    // With three layers the valid indexes are 0 to 2, so 3 is the first one past the end; both
    // ends give an empty name.
    EXPECT_TRUE(Manager().GetMapLayerName(3).IsEmpty());
    EXPECT_TRUE(Manager().GetMapLayerName(-1).IsEmpty());

    // The image, higher on the map, goes first; the vector layer is still found.
    Manager().RemoveMapLayer("same");
    EXPECT_TRUE(Manager().GetImageLayer("same").IsEmpty());
    EXPECT_TRUE(Manager().IsMapLayerOnMap("same"));
    // Still 1, but now for the vector layer: with the image gone it moved up from 2 to 1, below
    // "other".
    EXPECT_EQ(Manager().GetMapLayerIndex("same"), 1);
}

TEST_F(MapMgrControlTest, VisibilityGoesToTheLayerAndItsSettingAndAlwaysMarksTheProject)
{
    SettledLayer("shown", MapLayerIE);
    AddImage("picture");
    // Adding the layers may have marked the project, so the flag is cleared for the later check to
    // speak of SetLayerVisible alone.
    g_project->SetModifiedFlag(FALSE);
    Manager().SetLayerVisible("shown", FALSE, TRUE);
    Manager().SetLayerVisible("picture", FALSE, FALSE);
    EXPECT_FALSE(Manager().GetMapLayer("shown").GetVisible());
    EXPECT_FALSE(CMapMgr::IsLayerVisibleInSetting("shown"));
    EXPECT_FALSE(Manager().GetImageLayer("picture").GetVisible());
    EXPECT_TRUE(g_project->IsModified());

    g_project->SetModifiedFlag(FALSE);
    // Neither a layer nor a setting has this name. The project is marked all the same, and the
    // unknown name counts as not visible instead of gaining a setting that says so.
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
    // Hidden beforehand, so that HideOtherLayers has to turn the chosen layer on and not merely
    // leave it alone.
    Manager().SetLayerVisible("ie1", FALSE, FALSE);

    Manager().HideOtherLayers("ie1", TRUE);
    // The coverage layer is hidden like the other data layer; only the cell and site layers keep
    // their state. The layer and its setting must agree for each row.
    for (const auto& [name, visible] : std::vector<std::pair<CString, bool>>{
             {"ie1", true}, {"ie2", false}, {"coverage", false}, {"cells", true}, {"sites", true}}) {
        // Comparing with FALSE turns the BOOL into a bool, so that a nonzero value other than 1
        // would still equal true.
        EXPECT_EQ(Manager().GetMapLayer(name).GetVisible() != FALSE, visible) << name.GetString();
        EXPECT_EQ(CMapMgr::IsLayerVisibleInSetting(name) != FALSE, visible) << name.GetString();
    }
}

TEST_F(MapMgrControlTest, TheFirstAndLastFeaturesOfDataAndCoverageLayersOnly)
{
    // Three different points, so that neither end can be mistaken for the middle one.
    const std::vector<std::pair<const char*, const char*>> points = {
        {"116.10", "39.10"}, {"116.20", "39.20"}, {"116.30", "39.30"}};
    AddPoints(AddLayer("data", MapLayerIE), points);
    AddPoints(AddLayer("coverage", MapLayerValidCellCoverage), points);
    // This layer is registered and has the same points, so its refusal below comes from its type;
    // "plain" is on the map but not registered, and "empty" has the right type but no feature.
    AddPoints(AddLayer("zones", MapLayerAllCellCoverZone), points);
    AddPoints(MakeLayer("plain"), points);
    AddLayer("empty", MapLayerIE);

    for (const char* name : {"data", "coverage"}) {
        float x = 0.0F;
        float y = 0.0F;
        ASSERT_TRUE(Manager().GetLayerAnchorPoint(name, x, y)) << name;
        // The coordinates come back as float, which cannot hold 116.10 exactly, hence the
        // comparison with float tolerance.
        EXPECT_FLOAT_EQ(x, 116.10F);
        EXPECT_FLOAT_EQ(y, 39.10F);
        ASSERT_TRUE(Manager().GetLayerEndPoint(name, x, y)) << name;
        EXPECT_FLOAT_EQ(x, 116.30F);
        EXPECT_FLOAT_EQ(y, 39.30F);
    }
    for (const char* name : {"zones", "plain", "empty", "none"}) {
        // A value no point here has: finding it unchanged after the failed calls shows that they
        // did not write to the caller's variable.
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
    // The picture covers 116 to 118 by 39 to 40, far outside this view, so it can only be shown
    // afterwards if the zoom moved there.
    view->GetMapPtr()->SetExtent(moLib::CMoRectangle::Make(100.0, 20.0, 101.0, 21.0));
    Manager().ZoomToLayer("plan");
    EXPECT_TRUE(MapShows(image.GetExtent()));
    EXPECT_TRUE(boxes.empty());

    // The layer is still on the map when its file goes; it is the next zoom that notices, tells
    // the user once and takes the layer off.
    ASSERT_TRUE(QFile::remove(projectDir.path() + "/plan.png"));
    Manager().ZoomToLayer("plan");
    EXPECT_EQ(boxes, std::vector<CString>{"图片已被删除!"});
    EXPECT_FALSE(Manager().IsLayerInMap("plan"));
}

TEST_F(MapMgrControlTest, ZoomsCentreOnTheLayerAndExtendingGrowsTheViewOnlyAsFarAsTheLayerNeeds)
{
    AddPoints(AddLayer("inside", MapLayerIE), {{"116.20", "39.20"}, {"116.40", "39.40"}});
    AddPoints(AddLayer("far", MapLayerIE), {{"100.00", "30.00"}, {"100.50", "30.50"}});
    AddPoints(AddLayer("large", MapLayerIE), {{"110.00", "20.00"}, {"120.00", "44.00"}});
    // Upper left corner at 90, 20 and 2 x 1 degrees in size: the picture covers 90 to 92 by 19 to
    // 20, with its centre at 91, 19.5.
    AddImage("picture", 90.0, 20.0);
    moLib::CMap1Ex* map = view->GetMapPtr();
    enum class Action { Extend, Zoom };
    enum class Shown {
        Unchanged,
        CentredKeepingSize,  // on (x, y)
        Fitting,  // the rectangle whole, centred on it, one of its sides exactly
    };
    // The defaults let an Unchanged row stop after shown. A Fitting row must give all four values
    // of fit, since the check reads them by index.
    struct Case {
        const char* what;
        const char* layer;
        Action action;
        bool extending;
        Shown shown;
        double x = 0, y = 0;
        std::vector<double> fit = {};  // left, bottom, right, top
    };
    // The margin is a tenth of the layer's longer side, added on all four sides. "large" spans 10
    // by 24, so 2.4 is added: 110 - 2.4 = 107.6 and 44 + 2.4 = 46.4. "far" spans 0.5 by 0.5, so
    // 0.05 is added: 100.00 - 0.05 = 99.95. Pictures get no margin.
    const Case cases[] = {
        {"extending switched off", "far", Action::Extend, false, Shown::Unchanged},
        {"a layer inside the view", "inside", Action::Extend, true, Shown::CentredKeepingSize, 116.3, 39.3},
        {"a layer far away", "far", Action::Extend, true, Shown::CentredKeepingSize, 100.25, 30.25},
        {"a layer larger than the view, with its margin",
         "large",
         Action::Extend,
         true,
         Shown::Fitting,
         0,
         0,
         {107.6, 17.6, 122.4, 46.4}},
        {"a picture larger than the view is only centred", "picture", Action::Extend, true, Shown::CentredKeepingSize,
         91.0, 19.5},
        {"a name the manager does not know", "nobody", Action::Extend, true, Shown::Unchanged},
        {"zoom to a layer: its features with the margin",
         "far",
         Action::Zoom,
         true,
         Shown::Fitting,
         0,
         0,
         {99.95, 29.95, 100.55, 30.55}},
        {"zoom to a picture", "picture", Action::Zoom, true, Shown::Fitting, 0, 0, {90.0, 19.0, 92.0, 20.0}},
        {"zoom to a name the manager does not know", "nobody", Action::Zoom, true, Shown::Unchanged},
    };
    constexpr double e = 1e-9;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts from the same view, so no row depends on where the one before it left
        // the map.
        map->SetExtent(moLib::CMoRectangle::Make(116.0, 39.0, 117.0, 40.0));
        // Read back from the map instead of reusing the rectangle asked for, because the map may
        // adjust it to the proportions of its window.
        const moLib::CMoRectangle before = map->GetExtent();
        // The switch stays set on the manager between rows, so it is set anew for each one.
        Manager().SetExtendExtent(c.extending);
        if (c.action == Action::Extend)
            Manager().ExtendExtentToLayer(c.layer);
        else
            Manager().ZoomToLayer(c.layer);
        const moLib::CMoRectangle shown = map->GetExtent();
        const double x = (shown.GetLeft() + shown.GetRight()) / 2.0;
        const double y = (shown.GetBottom() + shown.GetTop()) / 2.0;
        switch (c.shown) {
        case Shown::Unchanged: EXPECT_EQ(Sides(shown), Sides(before)); break;
        case Shown::CentredKeepingSize:
            EXPECT_NEAR(x, c.x, e);
            EXPECT_NEAR(y, c.y, e);
            EXPECT_NEAR(shown.GetWidth(), before.GetWidth(), e);
            EXPECT_NEAR(shown.GetHeight(), before.GetHeight(), e);
            break;
        case Shown::Fitting: {
            const auto [left, bottom, right, top] = std::tuple(c.fit[0], c.fit[1], c.fit[2], c.fit[3]);
            EXPECT_NEAR(x, (left + right) / 2.0, e);
            EXPECT_NEAR(y, (bottom + top) / 2.0, e);
            // These four bounds say that the whole rectangle is in view; together with the centre
            // they would still allow a view that is far too wide.
            EXPECT_LE(shown.GetLeft(), left + e);
            EXPECT_LE(shown.GetBottom(), bottom + e);
            EXPECT_GE(shown.GetRight(), right - e);
            EXPECT_GE(shown.GetTop(), top - e);
            // One side has to match exactly, which rules out a view wider than needed. The other
            // may be larger, as the window seldom has the rectangle's proportions.
            EXPECT_TRUE(std::abs(shown.GetWidth() - (right - left)) < e ||
                        std::abs(shown.GetHeight() - (top - bottom)) < e);
            break;
        }
        }
    }
    EXPECT_TRUE(boxes.empty());

    // No zoom fixed the map's full extent: a layer added afterwards still widens it.
    AddPoints(AddLayer("later", MapLayerIE), {{"80.00", "10.00"}});
    // The qualified name calls the base class's function even if CMap1Ex has one of its own. Until
    // now the picture at 90 was the leftmost layer, so 80 can only come from the point just added.
    EXPECT_EQ(map->moLib::CMap1::GetFullExtent().GetLeft(), 80.0);

    // A picture gone behind the program's back leaves the map with a message; the view stays.
    ASSERT_TRUE(QFile::remove(projectDir.path() + "/picture.png"));
    const std::vector<double> before = Sides(map->GetExtent());
    // Extending is still switched on from the last row; switched off, this call would leave the
    // view alone as in the first row.
    Manager().ExtendExtentToLayer("picture");
    EXPECT_EQ(boxes, std::vector<CString>{"图片已被删除!"});
    EXPECT_FALSE(Manager().IsLayerInMap("picture"));
    EXPECT_EQ(Sides(map->GetExtent()), before);
}

TEST_F(MapMgrControlTest, AnImageTakesItsTruePositionOnlyInTheSavedOrder)
{
    SettledLayer("bottom", MapLayerIE);
    AddImage("picture");
    // AddImage puts only the layer on the map, so the setting that is to receive the index is
    // added by hand.
    g_project->AddMapLayerSetting(CMapLayerSetting("picture", MapLayerImage));
    SettledLayer("top", MapLayerIE);

    // From the top the order is "top" 0, "picture" 1, "bottom" 2. This call leaves the image at -1
    // but still counts its place, so "bottom" gets 2 and not 1; SaveLayerOrder then writes the
    // image's own 1.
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
    // Two events share a tag, to show that one call removes one event and not every match: three
    // events become two, and the absent tag changes nothing.
    for (const char* tag : {"keep", "drop", "drop"})
        tracking.AddEvent(moLib::CMoShape(moLib::CMoPoint::Make(116.0, 39.0)), 0).SetTag(tag);
    Manager().RemoveTrackingEvent("drop");
    Manager().RemoveTrackingEvent("absent");
    // ASSERT, because the lines below read events 0 and 1 and must not run with fewer.
    ASSERT_EQ(tracking.GetEventCount(), 2);
    EXPECT_EQ(tracking.GetEvent(0).GetTag(), CString("keep"));
    EXPECT_EQ(tracking.GetEvent(1).GetTag(), CString("drop"));
}

}  // namespace
