// Zones in a real map window: naming a drawn zone (a table of names, the refused ones with their
// message), deleting and renaming by exact names (a name with % or _ must never reach another
// zone, as a LIKE condition would), the highlight and the host's filters following, zones that
// stay in the zone file for the next window, the zone layer kept on top without drawing the map
// over and over, and a zone drawn before the host asked for the zone layer.
#include "support/LayerTestSupport.h"

#include "../../support/FileSizeLimit.h"
#include "../../support/TestFiles.h"

#include "afx/controls/CComboBox.h"
#include "afx/dialogs/DialogTesting.h"
#include "feedsource/CServiceManager.h"
#include "feedsource/log/ParametersColumnCatalog.h"
#include "molib/control/TrackHook.h"
#include "molib/data/shapefile/FileFailure.h"
#include "molib/geometry/PathData.h"
#include "zones/CNamePolyDlg.h"
#include "zones/CZoneLayer.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QTest>

#include <cerrno>

namespace {

moLib::CMoPolygon Square(double x, double y)
{
    return moLib::CMoPolygon::Make(moLib::PathData({x, y, x + 1, y, x + 1, y + 1, x, y + 1}, {0}));
}

// Draws polygon with the zone tool of view, as the user does.
void DrawZonePolygon(CGeopane* view, const moLib::CMoPolygon& polygon)
{
    moLib::SetTrackHook([&](moLib::TrackKind) { return moLib::CMoShape(polygon); });
    view->OnMapToolsSelectZone();
    QTest::mousePress(view->GetMapPtr()->GetWidget(), Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseRelease(view->GetMapPtr()->GetWidget(), Qt::LeftButton, {}, QPoint(20, 20));
    moLib::SetTrackHook(nullptr);
}

// Paint events of a widget, counted from the filter's start.
struct PaintCounter : QObject {
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
    int paints = 0;
};

// The map's queued events handled, repaints included, and the paints they made.
int PaintsWhileSettling(CGeopane* view)
{
    PaintCounter counter(view->GetMapPtr()->GetWidget());
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    return counter.paints;
}

class ZoneCommandsTest : public LayerWindowTest {
protected:
    void SetUp() override
    {
        LayerWindowTest::SetUp();
        view->InitServiceMgr(&services);
        ASSERT_TRUE(view->CreateZoneLayer());
        combo = view->GetZoneListPtr();
        ASSERT_NE(combo, nullptr);
    }
    void TearDown() override
    {
        afx::testing::SetModalDriver(nullptr);
        moLib::SetTrackHook(nullptr);
        view->InitServiceMgr(nullptr);
        LayerWindowTest::TearDown();
    }

    // Draws a zone with the zone tool and names it in the naming dialog, as the user does;
    // whether the dialog accepted the name.
    bool DrawZone(const CString& name, const moLib::CMoPolygon& polygon)
    {
        bool shown = false;
        // A refused name keeps the dialog open; the driver's return then cancels it.
        afx::testing::SetModalDriver([&](CDialog& dialog) {
            shown = true;
            afx::testing::TypeText(dialog.GetDlgItem(3192), name);
            afx::testing::PressButton(dialog, IDOK);
        });
        const std::size_t before = RecordNames().size();
        DrawZonePolygon(view, polygon);
        afx::testing::SetModalDriver(nullptr);
        EXPECT_TRUE(shown);
        return RecordNames().size() == before + 1;
    }
    // The zone layer's names in record order.
    std::vector<CString> RecordNames() const
    {
        std::vector<CString> names;
        moLib::CMoRecordset records = view->GetZoneLayer()->GetMapLayer().GetRecords();
        const moLib::CMoField field = records.GetFields().Item(CZoneLayer::kZoneField);
        for (records.MoveFirst(); !records.GetEOF(); records.MoveNext())
            names.push_back(field.GetValueAsString());
        return names;
    }
    std::vector<CString> ComboNames() const
    {
        std::vector<CString> names(static_cast<std::size_t>(combo->GetCount()));
        for (int i = 0; i < combo->GetCount(); ++i)
            combo->GetLBText(i, names[static_cast<std::size_t>(i)]);
        return names;
    }
    void ChooseInCombo(const CString& name)
    {
        combo->SetCurSel(combo->FindStringExact(-1, name));
        view->OnMapToolsCBNSelPolygon();
    }

    const CParameters table = MakeDefaultIETable();
    CServiceManager services{std::make_shared<ParametersColumnCatalog>(table), {}};
    CComboBox* combo = nullptr;
};

TEST_F(ZoneCommandsTest, NamesAreAcceptedOrRefusedWithTheirMessage)
{
    const CString longName(std::string(300, 'z'));
    const struct {
        CString name;
        const char* refusal;  // null: accepted
    } cases[] = {
        {"O'Brien \"北区\"", nullptr},
        {"100%", nullptr},
        {"a_c", nullptr},
        {"abc", nullptr},
        {"区域/北\\南", nullptr},
        {"  ", "名称不能为空"},
        {"ABC", "名称已存在"},
        {longName, "名称过长（最多254个字节）"},
        {"北区\xF0\x9F\x98\x80", "名称中有区域文件无法保存的字符"},  // an emoji, which GBK has not
    };
    std::vector<CString> accepted;
    for (const auto& c : cases) {
        boxes.clear();
        EXPECT_EQ(DrawZone(c.name, Square(0, 0)), c.refusal == nullptr) << c.name;
        if (c.refusal) {
            ASSERT_EQ(boxes.size(), 1u) << c.name;
            EXPECT_EQ(boxes[0], c.refusal);
        }
        else {
            EXPECT_TRUE(boxes.empty()) << c.name;
            accepted.push_back(c.name);
        }
    }
    EXPECT_EQ(RecordNames(), accepted);
    // The combo sorts; the last zone drawn is the one shown and highlighted.
    std::vector<CString> sorted = ComboNames();
    EXPECT_EQ(sorted.size(), accepted.size());
    EXPECT_EQ(view->GetZoneLayer()->GetCurrentZone(), "区域/北\\南");
    for (std::size_t i = 0; i < sorted.size(); ++i)
        EXPECT_EQ((*view->GetZoneNamesPtr())[static_cast<int>(i)], sorted[i]);
}

TEST_F(ZoneCommandsTest, DeletingAndRenamingReachExactlyTheNamedZone)
{
    // "abc" comes before the names that would match it as patterns.
    for (const char* name : {"abc", "a_c", "a%", "x'y"})
        ASSERT_TRUE(DrawZone(name, Square(0, 0))) << name;
    services.AddZoneFilter("x'y", "filter of x'y");
    services.AddZoneFilter("abc", "filter of abc");

    combo->SetWindowText("a_c");
    view->OnMapToolsDeleteZone();
    EXPECT_EQ(RecordNames(), (std::vector<CString>{"abc", "a%", "x'y"}));

    // The typed text differs in case: the zone found is the one deleted, with its filters.
    combo->SetWindowText("X'Y");
    view->OnMapToolsDeleteZone();
    EXPECT_EQ(RecordNames(), (std::vector<CString>{"abc", "a%"}));
    EXPECT_FALSE(services.IsZoneUsedByFilter("x'y"));
    EXPECT_TRUE(services.IsZoneUsedByFilter("abc"));

    // Renaming "a%" leaves "abc" alone.
    const int item = combo->FindStringExact(-1, "a%");
    view->UpdateZoneName(item, "b%");
    EXPECT_EQ(RecordNames(), (std::vector<CString>{"abc", "b%"}));
    EXPECT_EQ(ComboNames(), (std::vector<CString>{"abc", "b%"}));
}

TEST_F(ZoneCommandsTest, RenamingKeepsTheHighlightRefusesClashesAndIgnoresAnUnchangedName)
{
    for (const char* name : {"东区", "西区"})
        ASSERT_TRUE(DrawZone(name, Square(0, 0)));
    services.AddZoneFilter("东区", "f");
    ChooseInCombo("东区");
    const int east = combo->FindStringExact(-1, "东区");
    boxes.clear();

    view->UpdateZoneName(east, "东区");
    EXPECT_TRUE(boxes.empty()) << "Enter with the name unchanged says nothing";

    view->UpdateZoneName(east, "西区");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "区域西区已存在");
    CString shown;
    combo->GetWindowText(shown);
    EXPECT_EQ(shown, "东区");

    view->UpdateZoneName(east, "东区一");
    EXPECT_EQ(view->GetZoneLayer()->GetCurrentZone(), "东区一");
    EXPECT_EQ(RecordNames(), (std::vector<CString>{"东区一", "西区"}));
    EXPECT_TRUE(services.IsZoneUsedByFilter("东区一"));
    EXPECT_FALSE(services.IsZoneUsedByFilter("东区"));

    // Only the letter case changes: that is no clash with itself.
    ASSERT_TRUE(DrawZone("north", Square(0, 0)));
    boxes.clear();
    view->UpdateZoneName(combo->FindStringExact(-1, "north"), "North");
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(RecordNames(), (std::vector<CString>{"东区一", "西区", "North"}));
}

TEST_F(ZoneCommandsTest, DeletingSelectsTheItemAboveAndZonesStayForTheNextWindow)
{
    for (const char* name : {"a", "b", "c"})
        ASSERT_TRUE(DrawZone(name, Square(0, 0)));
    combo->SetWindowText("b");
    view->OnMapToolsDeleteZone();
    CString shown;
    combo->GetWindowText(shown);
    EXPECT_EQ(shown, "a");
    EXPECT_EQ(view->GetZoneLayer()->GetCurrentZone(), "a");
    combo->SetWindowText("a");
    view->OnMapToolsDeleteZone();
    combo->GetWindowText(shown);
    EXPECT_EQ(shown, "c");

    CMapFrame* second = Open("第二个窗口");
    ASSERT_NE(second, nullptr);
    CGeopane* other = second->GetGeopanePtr();
    ASSERT_TRUE(other->CreateZoneLayer());
    ASSERT_NE(other->GetZoneLayer(), nullptr);
    const auto zones = other->GetZoneLayer()->ReadZones();
    ASSERT_EQ(zones.size(), 1u);
    EXPECT_EQ(zones.begin()->first, "c");
    EXPECT_EQ(other->GetZoneListPtr()->GetCount(), 1);
}

TEST_F(ZoneCommandsTest, ARewriteThatCannotFinishLeavesTheZoneFileAsItWas)
{
    ASSERT_TRUE(DrawZone("A", Square(0, 0)));
    ASSERT_TRUE(DrawZone("B", Square(2, 0)));
    const QString base = QString::fromUtf8((mapFolder + "ZoneLayer").GetString());
    const QByteArray shp = ReadTestFile(base + ".shp"), dbf = ReadTestFile(base + ".dbf");
    std::map<CString, moLib::CMoShape> many;
    for (int i = 0; i < 2000; ++i)
        many[CString("区域" + std::to_string(i))] = moLib::CMoShape(Square(i, 0));
    boxes.clear();
    {
        const FileSizeLimit limit(static_cast<rlim_t>(shp.size() + dbf.size()));
        view->GetZoneLayer()->WriteZones(many, true);
    }
    EXPECT_EQ(ReadTestFile(base + ".shp"), shp);
    EXPECT_EQ(ReadTestFile(base + ".dbf"), dbf);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Find("区域文件无法写入，原有文件保持不变：\n"), 0) << boxes[0];

    // A zone drawn next, on a full disk, is told once more; the file stays as it was.
    boxes.clear();
    moLib::FailFileOperationsForTesting(0, ENOSPC);
    EXPECT_TRUE(DrawZone("C", Square(4, 0)));
    moLib::FailFileOperationsForTesting(0, 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(
        boxes[0].Find("图层\"ZoneLayer\"的文件无法写入，原有文件保持不变，保存项目时不会记录该图层：\n磁盘空间不足："),
        0)
        << boxes[0];
    EXPECT_EQ(ReadTestFile(base + ".shp"), shp);
    EXPECT_EQ(ReadTestFile(base + ".dbf"), dbf);
}

TEST_F(ZoneCommandsTest, TheZoneLayerIsPutOnTopOnceAndTheMapSettles)
{
    ASSERT_NE(MakeLayer("道路"), nullptr);
    moLib::CMap1Ex* map = view->GetMapPtr();
    const LPDISPATCH zones = view->GetZoneLayer()->GetMapLayer().GetDispatch();
    PaintsWhileSettling(view);
    ASSERT_EQ(map->GetLayerIndex(zones), 1) << "a layer added later lies above the zones";

    // The tracking layer's drawing moves the zones up and draws the layers again, once.
    map->RefreshTrackingLayer();
    EXPECT_EQ(PaintsWhileSettling(view), 2);
    EXPECT_EQ(map->GetLayerIndex(zones), 0);
    EXPECT_EQ(PaintsWhileSettling(view), 0) << "no drawing is left queued";

    // On top already: a redraw is one paint and changes no order.
    map->RefreshTrackingLayer();
    EXPECT_EQ(PaintsWhileSettling(view), 1);
    EXPECT_EQ(map->GetLayerIndex(zones), 0);
    EXPECT_EQ(map->GetLayers().GetCount(), 2);
}

// A layer the layer manager makes lies under the zones before the map is next drawn: that drawing
// (here after the layer's load) is the only one, not one that moves the zones up and then draws
// the map again.
TEST_F(ZoneCommandsTest, ALayerTheManagerMakesIsDrawnOnceUnderTheZones)
{
    moLib::CMap1Ex* map = view->GetMapPtr();
    const LPDISPATCH zones = view->GetZoneLayer()->GetMapLayer().GetDispatch();
    PaintsWhileSettling(view);
    ASSERT_TRUE(view->GetMapMgr().CreateLayer("道路", MapLayerMark));
    EXPECT_EQ(map->GetLayerIndex(zones), 0);
    map->Refresh();
    EXPECT_EQ(PaintsWhileSettling(view), 1);
    EXPECT_EQ(map->GetLayerIndex(zones), 0);
    EXPECT_EQ(map->GetLayers().GetCount(), 2);
}

// A window whose host has not asked for the zone layer yet.
class ZoneWithoutLayerTest : public LayerWindowTest {
protected:
    void TearDown() override
    {
        afx::testing::SetModalDriver(nullptr);
        LayerWindowTest::TearDown();
    }
    // Draws a zone and names it "北区" when the naming dialog shows; whether it showed.
    bool DrawNorthZone()
    {
        bool shown = false;
        afx::testing::SetModalDriver([&](CDialog& dialog) {
            shown = true;
            afx::testing::TypeText(dialog.GetDlgItem(3192), "北区");
            afx::testing::PressButton(dialog, IDOK);
        });
        DrawZonePolygon(view, Square(0, 0));
        return shown;
    }
};

TEST_F(ZoneWithoutLayerTest, ANamedZoneMakesTheZoneLayer)
{
    ASSERT_EQ(view->GetZoneLayer(), nullptr);
    EXPECT_TRUE(DrawNorthZone());
    ASSERT_NE(view->GetZoneLayer(), nullptr);
    const auto zones = view->GetZoneLayer()->ReadZones();
    ASSERT_EQ(zones.size(), 1u);
    EXPECT_EQ(zones.begin()->first, "北区");
    EXPECT_EQ(view->GetZoneListPtr()->GetCount(), 1);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ZoneWithoutLayerTest, AZoneThatCannotBeKeptIsRefusedBeforeItIsNamed)
{
    // A zone file that cannot be read: the zone layer cannot be made.
    for (const char* extension : {".shp", ".shx", ".dbf"}) {
        QFile file(QString::fromUtf8((mapFolder + "ZoneLayer" + extension).GetString()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a shapefile");
    }
    EXPECT_FALSE(DrawNorthZone());
    EXPECT_EQ(view->GetZoneLayer(), nullptr);
    EXPECT_EQ(view->GetZoneListPtr()->GetCount(), 0);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), "创建区域图层失败，区域未保存！");
}

}  // namespace
