// The layer manager's factory road and removals: layers made by type into their registries with
// their files, settings and observers; layers opened over existing files; names already on the
// map or unusable; the one neighbour advice layer; what unregistering a cell or neighbour
// optimisation layer ends; removal with and without files; the cell layers of one technology;
// the legend groups of layers removed together.
#include "support/MapMgrTestSupport.h"

#include "frame/CMapFrame.h"
#include "legend/CLegend.h"
#include "legend/CLegendView.h"
#include "mapctl/CMap1Ex.h"
#include "tools/CMoToolManager.h"
#include "view/MapCommandIds.h"

#include "../../support/SmallTmpfs.h"

#include <QFile>

#include <functional>
#include <set>

namespace {

// Makes, opens and removes layers through the manager and checks that the map, the registries, the
// project settings, the files in the map folder and the legend agree afterwards. A layer can be on
// the map without being registered: MakeLayer and OpenMap give such plain layers, AddLayer and
// CreateLayer registered ones, and many checks turn on that difference. Files outlive a layer that
// is only taken off the map, which is how the reopening tests prepare their input. Messages to the
// user gather in boxes, so an empty boxes means that a call succeeded or refused silently.
class MapMgrFactoryTest : public MapMgrTest {
protected:
    // The files of a layer's shapefile set in the map folder that exist.
    std::set<std::string> FilesOf(const char* name) const
    {
        std::set<std::string> found;
        for (const char* ext : {".shp", ".shx", ".dbf", ".prj", ".cpg"}) {
            // The path is held as UTF-8 text and converted explicitly, so that a folder name
            // outside ASCII is still found.
            if (QFile::exists(QString::fromUtf8((mapFolder + name + ext).GetString())))
                found.insert(ext);
        }
        return found;
    }
};

TEST_F(MapMgrFactoryTest, EveryTypeWithAClassIsMadeIntoItsRegistryWithItsFileSettingAndObserverUse)
{
    SampleFactoryMgr manager(view);
    // Runs over the plain numbers, so that types without a registry are covered too;
    // GetLayerRegistry decides what is expected of each.
    for (int value = 0; value <= 55; ++value) {
        const auto type = static_cast<MapLayerTypeEnum>(value);
        // A name of its own for each type, since CreateLayer leaves a name already on the map as
        // it is and would make nothing.
        const CString name = "type" + CString(std::to_string(value).c_str());
        const std::optional<LayerRegistryEnum> registry = GetLayerRegistry(type);
        EXPECT_EQ(manager.CreateLayer(name, type), registry ? TRUE : FALSE) << value;
        if (!registry) {
            // A refused type must not leave a half-made layer on the map under its name.
            EXPECT_FALSE(manager.IsLayerInMap(name)) << value;
            continue;
        }
        EXPECT_TRUE(manager.IsInRegistry(*registry, name)) << value;
        EXPECT_EQ(manager.GetObserver(name, type) != nullptr, HasLayerObserver(type)) << value;
        EXPECT_EQ(manager.GetLayerFilePath(name), mapFolder + name + ".shp") << value;
        EXPECT_TRUE(CMapMgr::ShapeFilesExist(manager.GetLayerFilePath(name))) << value;
        // An event layer's defaults need its event, an automatic coverage layer's its own class.
        const bool defaults = *registry != LayerRegistryEnum::Event && *registry != LayerRegistryEnum::AutoCover;
        EXPECT_EQ(g_project->GetMapLayerSettingByName(name) != nullptr, defaults) << value;
    }
    // The registry of one type does not answer for another type's name.
    EXPECT_EQ(manager.GetObserver("type0", MapLayerEvent), nullptr);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MapMgrFactoryTest, ANameOnTheMapAlreadyIsKeptAsItIsAndANameThatCannotNameFilesIsRefusedOnce)
{
    // On the map but not registered. CreateLayer answers TRUE for such a name, yet makes no object
    // and no observer, so a caller cannot take TRUE to mean that FindLayer will succeed.
    MakeLayer("background");
    EXPECT_TRUE(Manager().CreateLayer("background", MapLayerIE));
    EXPECT_EQ(Manager().FindLayer("background"), nullptr);
    EXPECT_EQ(Manager().GetObserver("background", MapLayerIE), nullptr);

    // Layer names become file names in the map folder, and this one would lead out of it. It is
    // refused with a single message, and the map keeps only what it had.
    EXPECT_FALSE(Manager().CreateLayer("../outside", MapLayerIE));
    EXPECT_EQ(boxes.size(), 1U);
    EXPECT_FALSE(Manager().IsLayerInMap("../outside"));
    EXPECT_EQ(Manager().GetMapLayerNames(), std::vector<CString>{"background"});
}

// A saved layer reopened where its files cannot be written (a read-only file system, which stops
// root too) cannot take new records: asking for it again is refused with the reason, and it stays
// as it was, whether a layer of its kind or a plain layer a new run would replace. A background
// map of that name is no layer the host feeds and is kept as ever.
TEST_F(MapMgrFactoryTest, ASavedLayerWhoseFilesCannotBeWrittenRefusesNewRecordsAndKeepsWhatItShows)
{
    // mapFolder ends in a separator, which is cut off here; the message expected below also names
    // the folder without it.
    const CString folder = mapFolder.Left(mapFolder.GetLength() - 1);
    // Mounted before any layer is written, because a mount hides what the folder held before.
    SmallTmpfs disk(folder.GetString(), 256 * 1024);
    if (!disk.IsMounted()) {
        GTEST_SKIP() << "mounting a tmpfs needs root";
    }
    // reopen brings the saved layer back in the way its row is about: as a registered layer, as a
    // plain layer with a stored setting, or as a plain layer without one. Only the last may be
    // kept without a refusal.
    struct Case {
        const char* name;
        MapLayerTypeEnum type;
        std::function<void(const CString& file)> reopen;
        bool refused;
    };
    // An ASSERT inside these lambdas leaves only the lambda, not the test, so a failed reopening
    // is reported but the loop goes on.
    const Case cases[] = {
        {"object", MapLayerIE,
         [&](const CString& file) { ASSERT_TRUE(Manager().CreateLayerFromFile("object", MapLayerIE, file)); }, true},
        {"plain", MapLayerLonelyCellVerify,
         [&](const CString& file) {
             g_project->AddMapLayerSetting(CMapLayerSetting("plain", MapLayerLonelyCellVerify));
             ASSERT_TRUE(view->OpenMap({file}, TRUE).empty());
         },
         true},
        {"background", MapLayerIE, [&](const CString& file) { ASSERT_TRUE(view->OpenMap({file}, TRUE).empty()); },
         false},
    };
    // The files have to be written while the disk still takes them. The layer then leaves the map,
    // so that its name is free for reopening.
    for (const Case& c : cases) {
        SampleLayer written(view);
        ASSERT_TRUE(written.SetLayerPathInMapFolder(c.name) && written.CreateMapLayer());
        AddPoints(&written, {{"116.30", "39.90"}, {"116.31", "39.91"}});
        written.RemoveFromMap();
    }
    ASSERT_TRUE(disk.MakeReadOnly());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each row, so that the single message counted below belongs to this row's
        // CreateLayer.
        boxes.clear();
        c.reopen(mapFolder + c.name + ".shp");
        ASSERT_TRUE(boxes.empty());
        EXPECT_EQ(Manager().CreateLayer(c.name, c.type), c.refused ? FALSE : TRUE);
        if (c.refused) {
            ASSERT_EQ(boxes.size(), 1u);
            const CString told = "\"的文件无法写入，图层保持原有内容，没有显示新的数据：\n地图文件夹不可写：" + folder;
            EXPECT_EQ(boxes[0], CString("图层\"") + c.name + told);
        }
        else {
            EXPECT_TRUE(boxes.empty());
        }
        // Both points are still there in all three rows: neither a refusal nor the keeping of a
        // background map emptied the layer.
        EXPECT_EQ(Manager().GetMapLayer(c.name).GetRecords().GetCount(), 2);
    }
    // The refusal changes no registration: "object" was registered when reopened and stays so,
    // "plain" was not and does not become so.
    EXPECT_NE(Manager().FindLayer("object"), nullptr);
    EXPECT_EQ(Manager().FindLayer("plain"), nullptr);
    // disk is a local and is destroyed before the fixture, so the layers with files in that folder
    // are closed while it still stands.
    Manager().CloseAllLayers(FALSE);
}

TEST_F(MapMgrFactoryTest, ALayerOpenedOverItsFilesTakesItsStoredOffsetAndIsIndexedOnItsFirstUpdate)
{
    // Both layers are written with one point and taken off the map, leaving their files behind to
    // be opened.
    for (const char* name : {"opened", "nodbf"}) {
        SampleLayer* made = MakeLayer(name);
        ASSERT_NE(made, nullptr);
        AddPoints(made, {{"116.30", "39.90"}});
        made->RemoveFromMap();
    }
    QFile::remove(QString::fromUtf8((mapFolder + "nodbf.dbf").GetString()));
    // The setting exists before the layer is opened; the offsets 5 and 7 differ, so that a swap of
    // x and y would show.
    CMapLayerSetting stored("opened", MapLayerIE);
    stored.SetOffsetX(5.0);
    stored.SetOffsetY(7.0);
    g_project->AddMapLayerSetting(stored);

    // The .shp is there but its .dbf is gone, and that is enough for a refusal, without a message.
    EXPECT_FALSE(Manager().CreateLayerFromFile("nodbf", MapLayerIE, mapFolder + "nodbf.shp"));
    // The files are good, but they are not opened under this type. The refusal must leave the name
    // free, as the same file is opened two lines further on.
    EXPECT_FALSE(Manager().CreateLayerFromFile("opened", MapLayerNeighbourCellQuery, mapFolder + "opened.shp"));
    EXPECT_FALSE(Manager().IsLayerInMap("opened"));
    ASSERT_TRUE(Manager().CreateLayerFromFile("opened", MapLayerIE, mapFolder + "opened.shp"));
    // The name is taken by now, so a second opening is refused, unlike CreateLayer, which answers
    // TRUE for a name on the map.
    EXPECT_FALSE(Manager().CreateLayerFromFile("opened", MapLayerIE, mapFolder + "opened.shp"));

    CMapLayerBase* layer = Manager().GetLayer("opened");
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(Manager().IsIELayer("opened"));
    double x = 0.0;
    double y = 0.0;
    layer->GetOffset(x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(5.0, 7.0));
    EXPECT_EQ(Manager().GetLayerFilePath("opened"), mapFolder + "opened.shp");
    EXPECT_EQ(Manager().GetMapLayer("opened").GetRecords().GetCount(), 1);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MapMgrFactoryTest, OneNeighbourAdviceLayerAtATimeAndItGoesWithTheNeighbourOptimisationLayer)
{
    // The second advice layer takes over the single place from the first, which loses its
    // registration but not its layer on the map.
    ASSERT_NE(AddLayer("advice1", MapLayerNeighborAdvice), nullptr);
    ASSERT_NE(AddLayer("advice2", MapLayerNeighborAdvice), nullptr);
    EXPECT_FALSE(Manager().IsNeighborAdviceLayer("advice1"));
    EXPECT_TRUE(Manager().IsNeighborAdviceLayer("advice2"));
    // The replaced layer stays on the map, as a plain layer.
    EXPECT_TRUE(Manager().IsLayerInMap("advice1"));
    EXPECT_FALSE(Manager().IsDataLayer("advice1"));

    ASSERT_NE(AddLayer("optimize", MapLayerNeighborOptimize), nullptr);
    // Given a setting so that its removal can be seen: "advice2" is never removed by name, it goes
    // along with "optimize".
    Manager().EnsureLayerSetting("advice2", MapLayerNeighborAdvice);
    Manager().RemoveLayer("optimize", FALSE);
    EXPECT_FALSE(Manager().HasNeighborAdviceLayer());
    EXPECT_FALSE(Manager().IsLayerInMap("advice2"));
    EXPECT_EQ(g_project->GetMapLayerSettingByName("advice2"), nullptr);
    // "advice1" was no longer the advice layer when "optimize" went, so it is left on the map.
    EXPECT_EQ(Manager().GetMapLayerNames(), std::vector<CString>{"advice1"});
}

TEST_F(MapMgrFactoryTest, TakingACellOrOptimisationLayerAwayEndsTheCellVerificationToolsThatUseIt)
{
    CMoToolManager* tools = view->GetMapPtr()->GetToolManager();
    auto* frame = dynamic_cast<CMapFrame*>(view->GetParentFrame());
    ASSERT_NE(frame, nullptr);
    // The tag is a null pointer that serves only to carry the tool's type to SelectTool; a generic
    // lambda is needed because each tool has a different one.
    const auto check = [&](auto* tag, MapLayerTypeEnum type, bool ended) {
        tools->SelectTool(tag, TRUE);
        AddLayer("advice", MapLayerNeighborAdvice);
        AddLayer("removed", type);
        // Set to 0 just before the removal, so that the arrow command's ID afterwards can only
        // come from RemoveLayer, and a remaining 0 means that the tool was left alone.
        frame->SetCurToolID(0);
        Manager().RemoveLayer("removed", FALSE);
        EXPECT_EQ(frame->GetCurToolID(), ended ? static_cast<int>(kCmdMapToolsArrow) : 0)
            << tools->GetCurToolName().GetString() << " type " << type;
        // Clears up for the next check. Where "removed" was the neighbour optimisation layer, the
        // advice layer has already gone with it, so the result is not looked at.
        Manager().RemoveLayer("advice", FALSE);
    };
    // ToolFCVerify ends only with the cell layer, ToolCellOptVerify with either the cell or the
    // optimisation layer; another tool, or the removal of an IE layer, changes nothing.
    check(static_cast<NamedTool<"ToolFCVerify">*>(nullptr), MapLayerCell, true);
    check(static_cast<NamedTool<"ToolCellOptVerify">*>(nullptr), MapLayerCell, true);
    check(static_cast<NamedTool<"ToolZoomIn">*>(nullptr), MapLayerCell, false);
    check(static_cast<NamedTool<"ToolCellOptVerify">*>(nullptr), MapLayerNeighborOptimize, true);
    check(static_cast<NamedTool<"ToolFCVerify">*>(nullptr), MapLayerNeighborOptimize, false);
    check(static_cast<NamedTool<"ToolCellOptVerify">*>(nullptr), MapLayerIE, false);
}

TEST_F(MapMgrFactoryTest, RemovingALayerTakesItsSettingAndOnlyWhenAskedItsFiles)
{
    SampleFactoryMgr manager(view);
    ASSERT_TRUE(manager.CreateLayer("kept", MapLayerIE));
    ASSERT_TRUE(manager.CreateLayer("deleted", MapLayerIE));
    const std::set<std::string> all = {".shp", ".shx", ".dbf", ".prj", ".cpg"};
    // All five files must exist first, or finding none after the removal would prove nothing.
    ASSERT_EQ(FilesOf("deleted"), all);
    g_project->SetModifiedFlag(FALSE);

    EXPECT_TRUE(manager.RemoveLayer("kept", FALSE));
    EXPECT_TRUE(manager.RemoveLayer("deleted", TRUE));
    EXPECT_EQ(FilesOf("kept"), all);
    EXPECT_TRUE(FilesOf("deleted").empty());
    for (const char* name : {"kept", "deleted"}) {
        EXPECT_FALSE(manager.IsLayerInMap(name));
        EXPECT_EQ(manager.FindLayer(name), nullptr);
        EXPECT_EQ(g_project->GetMapLayerSettingByName(name), nullptr);
        // The path is forgotten for "kept" as well, although its files are still in the folder.
        EXPECT_TRUE(manager.GetLayerFilePath(name).IsEmpty());
    }
    EXPECT_TRUE(g_project->IsModified());
}

TEST_F(MapMgrFactoryTest, TheCellLayersOfATechnologyAreToldByTheirNames)
{
    struct Case {
        ProtocolTypeEnum protocol;
        std::set<CString> removed;
    };
    // The plain "A-Cell" belongs to TDSCDMA, the other technologies are told by their suffix, and
    // DOUBLEPROTOCOL takes two of them. The value 6 matches no name and removes nothing;
    // "A-Cell_WCDMA" stays in every row.
    const std::vector<Case> cases = {
        {TDSCDMA, {"A-Cell"}},   {DOUBLEPROTOCOL, {"A-Cell", "A-Cell_GSM"}},
        {GSM, {"A-Cell_GSM"}},   {LTE, {"A-Cell_LTE"}},
        {CDMA, {"A-Cell_CDMA"}}, {static_cast<ProtocolTypeEnum>(6), {}},
    };
    const std::vector<CString> cells = {"A-Cell", "A-Cell_GSM", "A-Cell_LTE", "A-Cell_WCDMA", "A-Cell_CDMA"};
    for (const Case& c : cases) {
        // Empties the map for each row, so that the layers removed in the row before can be added
        // again under the same names.
        Manager().CloseAllLayers(FALSE);
        // A cell variant counts as a cell layer; an IE layer never does.
        for (const CString& name : cells)
            AddLayer(name, name == "A-Cell_LTE" ? MapLayerCellVariant : MapLayerCell);
        AddLayer("A-IE", MapLayerIE);
        Manager().RemoveAllBSAnalyMapLayers(c.protocol);
        // Starts with every name added and strikes out those still on the map, which leaves the
        // removed ones. For LTE six names less the five remaining give "A-Cell_LTE". An IE layer
        // removed by mistake would show up here too.
        std::set<CString> removed(cells.begin(), cells.end());
        removed.insert("A-IE");
        for (const CString& name : Manager().GetMapLayerNames())
            removed.erase(name);
        EXPECT_EQ(removed, c.removed) << c.protocol;
    }
}

TEST_F(MapMgrFactoryTest, RemovingEveryMapLayerKeepsTheSettingsAndFiles)
{
    SampleFactoryMgr manager(view);
    ASSERT_TRUE(manager.CreateLayer("ie", MapLayerIE));
    // Put on the map without this manager's registry, to show that RemoveAllMapLayers clears the
    // map itself and not only the layers it made.
    MakeLayer("plain");
    manager.RemoveAllMapLayers();
    EXPECT_EQ(manager.GetMapLayerCount(), 0);
    EXPECT_EQ(manager.FindLayer("ie"), nullptr);
    EXPECT_TRUE(manager.GetLayerFilePath("ie").IsEmpty());
    // Unlike RemoveLayer, which takes the setting too, clearing the map leaves the setting and the
    // files, so the layer can be opened again.
    EXPECT_NE(g_project->GetMapLayerSettingByName("ie"), nullptr);
    EXPECT_FALSE(FilesOf("ie").empty());
}

TEST_F(MapMgrFactoryTest, LayersRemovedTogetherLeaveTheLegend)
{
    const auto inLegend = [this](const CString& name) {
        return view->GetLegendViewPtr()->m_wndLegend.FindLayerItem(name) != nullptr;
    };
    // The loop variable is a CString, so the comparison with "A-IE" below compares text; with the
    // literals' own type it would compare pointers.
    for (const CString name : {"A-Cell", "A-Cell_GSM", "A-IE"}) {
        const MapLayerTypeEnum type = name == "A-IE" ? MapLayerIE : MapLayerCell;
        ASSERT_NE(AddLayer(name, type), nullptr);
        Manager().EnsureLayerSetting(name, type);
        view->UpdateLegend(name);
        // The entry has to be in the legend first, otherwise its absence after the removal would
        // say nothing.
        ASSERT_TRUE(inLegend(name)) << name;
    }
    // One technology's layer goes, and only its entry leaves the legend; the other two stay until
    // the whole map is cleared.
    Manager().RemoveAllBSAnalyMapLayers(GSM);
    EXPECT_FALSE(inLegend("A-Cell_GSM"));
    EXPECT_TRUE(inLegend("A-Cell"));
    EXPECT_TRUE(inLegend("A-IE"));
    Manager().RemoveAllMapLayers();
    EXPECT_FALSE(inLegend("A-Cell"));
    EXPECT_FALSE(inLegend("A-IE"));
}

}  // namespace
