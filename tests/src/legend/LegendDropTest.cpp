// Drops on the legend: the host's records shown as layers, malformed and foreign data refused, and
// groups reordered by dragging them within the legend.

#include "afx/transfer/COleDataSource.h"
#include "afx/transfer/DragDropHooks.h"
#include "basekit/transfer/LegendDropRecord.h"
#include "feedsource/CServiceManager.h"
#include "feedsource/log/ParametersColumnCatalog.h"
#include "support/LegendTestSupport.h"

#include <cstring>
#include <fstream>

#include <QTest>
#include <QTreeWidget>

namespace {

// Drops data on the legend and checks which layers the host is asked to show, or how a dragged
// group moves. SetUp opens a small log as stream UE1 and installs a handler that notes the
// requests and, when makeLayers is set, also creates the layer. DropBytes wraps raw bytes in a
// data source and simulates the drop, so damaged blocks take the same way as the good ones that
// Drop writes. Reordering does not use those bytes: it depends on the window set as drag source
// and on the selected group.
struct Shown {
    std::string layer;
    int type;
};

LegendDropRecord Record(int kind, const char* stream, const char* param, int key = 0)
{
    LegendDropRecord record;
    record.kind = kind;
    record.stream = stream;
    record.param = param;
    record.key = key;
    return record;
}

}  // namespace

class LegendDropTest : public LegendTest {
protected:
    void SetUp() override
    {
        LegendTest::SetUp();
        const QString logPath = projectDir.path() + "/drive.csv";
        // One message with a position and a PCCPCH_RSCP value is enough to give the stream
        // something to show; the log holds no events.
        std::ofstream(logPath.toStdString()) << "#StreamName=UE1\n#Network=TD-SCDMA\n"
                                                "MessageID,Longitude,Latitude,PCCPCH_RSCP\n1,116.1,39.9,-80\n";
        // Static, so the table is built once and shared by the tests of this fixture.
        static const CParameters table = MakeDefaultIETable();
        services =
            std::make_unique<CServiceManager>(std::make_shared<ParametersColumnCatalog>(table), EventList::EventIdOf{});
        std::vector<LogIssue> issues;
        ASSERT_NE(services->OpenLog(logPath.toStdString(), issues), nullptr);
        // The host has the window make each shown layer, as the real host does.
        services->SetShowSubjectHandler([this](const CString&, const CString& layer, int type, ISubject*) {
            shown.push_back({layer.GetString(), type});
            // With makeLayers off the request is noted but no layer appears, which is how a host
            // that fails to show something is played.
            if (makeLayers)
                Manager().CreateLayer(layer, static_cast<MapLayerTypeEnum>(type));
        });
        view->InitServiceMgr(services.get());
    }
    void TearDown() override
    {
        // The view lets go of the services before they are destroyed at the end, after the base
        // class has torn down its part. The drag source is static and would otherwise carry over
        // into the next test.
        view->InitServiceMgr(nullptr);
        CLegend::s_hDragSource = nullptr;
        LegendTest::TearDown();
        services.reset();
    }

    DROPEFFECT DropBytes(const std::vector<unsigned char>& bytes, UINT format = CF_HDROP, DWORD keys = 0)
    {
        HGLOBAL block = GlobalAlloc(GHND, bytes.size());
        // The data pointer of an empty vector may be null, which memcpy must not be given even for
        // zero bytes.
        if (!bytes.empty())
            std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
        GlobalUnlock(block);
        COleDataSource data;
        // As in MFC, the data source takes over the block, so it is not freed here.
        data.CacheGlobalData(static_cast<CLIPFORMAT>(format), block);
        return afx::SimulateDrop(&Legend(), data, keys, CPoint(5, 5));
    }
    DROPEFFECT Drop(const std::vector<LegendDropRecord>& records) { return DropBytes(WriteLegendDropBlock(records)); }

    std::string Name(const char* stream, const char* param, int type)
    {
        return ConstructLayerName(Title(), stream, param, type).GetString();
    }

    // IE layers in the map and the legend, the last on top.
    bool AddGroups(const std::vector<CString>& names)
    {
        // A new layer goes in at index 0, so the last name given ends up on top.
        for (const CString& name : names)
            if (!AddStyledLayer(name, MapLayerIE, RENDER_BY_COLOR, "PCCPCHRSCP", {"-80"}))
                return false;
        Legend().RebuildAll();
        QApplication::processEvents();
        return true;
    }

    std::unique_ptr<CServiceManager> services;
    std::vector<Shown> shown;
    bool makeLayers = false;
};

TEST_F(LegendDropTest, RecordsShowTheirItemsAndGoneStreamsAreSkipped)
{
    // The log has no events: its event record finds no subject and shows nothing.
    EXPECT_EQ(Drop({Record(12, "UE1", "PCCPCH_RSCP"), Record(12, "gone", "PCCPCH_RSCP"), Record(15, "UE1", "Event"),
                    Record(12, "UE1", "RSCP_Scan"), Record(12, "UE1", "Mark"), Record(99, "UE1", "PCCPCH_RSCP")}),
              DROPEFFECT_COPY);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].layer, Name("UE1", "PCCPCH_RSCP", 0));
    EXPECT_EQ(shown[0].type, 0);
    EXPECT_EQ(shown[1].layer, Name("UE1", "RSCP_Scan", 20));
    EXPECT_EQ(shown[1].type, 20);
    EXPECT_EQ(shown[2].type, 35);
    EXPECT_EQ(Manager().GetStreamName(), "UE1");
}

TEST_F(LegendDropTest, MalformedAndForeignDataShowNothing)
{
    std::vector<unsigned char> good = WriteLegendDropBlock({Record(12, "UE1", "PCCPCH_RSCP")});
    std::vector<unsigned char> truncated(good.begin(), good.begin() + 700);
    std::vector<unsigned char> unbounded = good;
    // A whole text's length is overwritten with 'a', so no terminating zero is left within it and
    // a reader that trusted one would run on into the bytes behind.
    std::memset(&unbounded[259], 'a', kLegendDropTextSize);
    EXPECT_EQ(DropBytes(truncated), DROPEFFECT_NONE);
    EXPECT_EQ(DropBytes(unbounded), DROPEFFECT_NONE);
    // One missing byte at the end is enough to refuse the whole block.
    EXPECT_EQ(DropBytes(std::vector<unsigned char>(good.begin(), good.end() - 1)), DROPEFFECT_NONE);
    EXPECT_EQ(DropBytes({'f', 'i', 'l', 'e', 0}, CF_TEXT), DROPEFFECT_NONE);
    // A single zero byte is accepted as a block without records: the drop succeeds and shows
    // nothing, unlike the refused ones above.
    EXPECT_EQ(DropBytes({0}), DROPEFFECT_COPY);
    EXPECT_TRUE(shown.empty());
    // The undamaged block comes last and is shown, so the refusals above were due to the changes
    // made to it.
    EXPECT_EQ(DropBytes(good), DROPEFFECT_COPY);
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(LegendDropTest, OutdoorDataOnAnIndoorWindowAsksAndShowsNothing)
{
    CMapFrame* indoor = Open("Map_Indoor一层");
    ASSERT_NE(indoor, nullptr);
    CLegend& legend = indoor->GetGeopanePtr()->GetLegendViewPtr()->m_wndLegend;
    // The indoor window has a legend of its own and needs the services too. DropBytes drops on the
    // fixture's legend, so the block is built by hand here.
    indoor->GetGeopanePtr()->InitServiceMgr(services.get());
    COleDataSource data;
    const std::vector<unsigned char> bytes = WriteLegendDropBlock({Record(12, "UE1", "PCCPCH_RSCP")});
    HGLOBAL block = GlobalAlloc(GHND, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    data.CacheGlobalData(CF_HDROP, block);
    EXPECT_EQ(afx::SimulateDrop(&legend, data, 0, CPoint(5, 5)), DROPEFFECT_NONE);
    EXPECT_EQ(boxes,
              (std::vector<CString>{"本窗口为室内地图窗口，不能显示室外测试数据，是否在新的室外地图窗口中显示？"}));
    EXPECT_TRUE(shown.empty());
    // Taken back before TearDown destroys the services, as that resets the fixture's own view and
    // not this one.
    indoor->GetGeopanePtr()->InitServiceMgr(nullptr);
}

TEST_F(LegendDropTest, ANewNeighbourOptimisationReplacesTheOldOnlyOnceShown)
{
    // While this object lives, layers of this type are made as sample layers.
    const ScopedLayerMakerForTesting sample(MapLayerNeighborOptimize,
                                            [](CGeopane* owner) { return std::make_unique<SampleLayer>(owner); });
    makeLayers = true;
    Drop({Record(30, "UE1", "Opt1", 1)});
    const CString first = Name("UE1", "Opt1", 21).c_str();
    ASSERT_TRUE(Manager().IsLayerInMap(first));

    // The host shows nothing for the next one: the old layer stays.
    makeLayers = false;
    // The request for Opt2 creates no layer. Had the old one been removed beforehand, the map
    // would now hold neither.
    Drop({Record(30, "UE1", "Opt2", 1)});
    EXPECT_TRUE(Manager().IsLayerInMap(first));

    makeLayers = true;
    Drop({Record(30, "UE1", "Opt3", 1)});
    EXPECT_TRUE(Manager().IsLayerInMap(Name("UE1", "Opt3", 21).c_str()));
    EXPECT_FALSE(Manager().IsLayerInMap(first));
}

TEST_F(LegendDropTest, DraggingAGroupOntoAnotherMovesItsLayerThereButShiftIsRefused)
{
    const CString a = StreamLayerName("PCCPCH_RSCP", MapLayerIE, "A");
    const CString b = StreamLayerName("PCCPCH_RSCP", MapLayerIE, "B");
    ASSERT_TRUE(AddGroups({a, b}));
    ASSERT_EQ(Manager().GetMapLayerIndex(b), 0);
    CRect target;
    // The drop aims at the middle of a's row, since the group under the pointer decides where the
    // dragged one goes.
    ASSERT_TRUE(Legend().GetItemRect(Legend().FindLayerItem(a), &target, TRUE));

    // The drag starts from b's group; dropping with Shift would delete it and is refused.
    Legend().SelectItem(Legend().FindLayerItem(b));
    // The data source stays empty: the legend knows its own drag by this window handle and takes
    // the selected group as the one being moved.
    CLegend::s_hDragSource = Legend().GetSafeHwnd();
    COleDataSource empty;
    EXPECT_EQ(afx::SimulateDrop(&Legend(), empty, MK_SHIFT, target.CenterPoint()), DROPEFFECT_NONE);
    EXPECT_TRUE(Manager().IsLayerInMap(b));
    EXPECT_EQ(Manager().GetMapLayerIndex(b), 0);

    EXPECT_EQ(afx::SimulateDrop(&Legend(), empty, 0, target.CenterPoint()), DROPEFFECT_COPY);
    // b takes the place of a: from index 0 to 1, which leaves a on top. The stored layer index has
    // to follow, or the setting would disagree with the map.
    EXPECT_EQ(Manager().GetMapLayerIndex(b), 1);
    EXPECT_EQ(Legend().GetItemLayerName(Legend().GetRootItem()), a);
    EXPECT_EQ(g_project->GetMapLayerSettingByName(b)->GetLayerIndex(), 1);

    // Another program's window is no drag source of this legend.
    CLegend::s_hDragSource = nullptr;
    EXPECT_EQ(afx::SimulateDrop(&Legend(), empty, 0, target.CenterPoint()), DROPEFFECT_NONE);
}

TEST_F(LegendDropTest, AGroupDraggedWithTheMouseMovesItsLayerAndALeafStartsNoDrag)
{
    const CString a = StreamLayerName("PCCPCH_RSCP", MapLayerIE, "A");
    const CString b = StreamLayerName("PCCPCH_RSCP", MapLayerIE, "B");
    ASSERT_TRUE(AddGroups({a, b}));
    CRect target;
    ASSERT_TRUE(Legend().GetItemRect(Legend().FindLayerItem(a), &target, TRUE));
    int drags = 0;
    // The hook replaces the modal drag loop, which would wait for real mouse input. It counts the
    // drags started and drops at once on a's row with the effects the legend allowed.
    afx::SetDragDropHook([&](const COleDataSource& data, DROPEFFECT allowed) {
        ++drags;
        return afx::SimulateDrop(&Legend(), data, 0, target.CenterPoint(), allowed);
    });
    QWidget* viewport = static_cast<QTreeWidget*>(Legend().GetWidget())->viewport();
    const auto drag = [&](HTREEITEM item) {
        CRect from;
        Legend().GetItemRect(item, &from, TRUE);
        // The item's rectangle is in the legend's coordinates, while the tree receives its mouse
        // events through the viewport.
        const QPoint start =
            viewport->mapFrom(Legend().GetWidget(), QPoint(from.CenterPoint().x, from.CenterPoint().y));
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, start);
        // A move of 30 pixels exceeds Qt's default distance for starting a drag; a shorter one
        // could pass for a click.
        QTest::mouseMove(viewport, start + QPoint(0, 30));
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, start + QPoint(0, 30));
    };
    // A class item under b is tried first, so the count of 1 at the end belongs to the group's
    // drag alone.
    drag(Legend().GetChildItem(Legend().FindLayerItem(b)));
    EXPECT_EQ(drags, 0);
    drag(Legend().FindLayerItem(b));
    afx::SetDragDropHook(nullptr);
    EXPECT_EQ(drags, 1);
    EXPECT_EQ(Manager().GetMapLayerIndex(b), 1);
    EXPECT_TRUE(Manager().IsLayerInMap(b));
}
