// A map window saved with a layer of every kind the sample project makes comes back as it was
// when the project opens again without its logs: every layer listed in its legend place, shown or
// hidden as saved, drawn by the renderer and in the classes it had, and pictured as before but
// for what the README names as not kept.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GeopanePlugin.h"
#include "MapAnalysisRuns.h"
#include "QuillMainWindow.h"
#include "QuillSession.h"
#include "UserReport.h"
#include "afx/core/CWinApp.h"
#include "afx/dialogs/MessageBox.h"
#include "afx/frames/CMDIChildWnd.h"
#include "afx/frames/CMDIFrameWnd.h"
#include "basekit/naming/LayerName.h"
#include "basekit/project/CProject.h"
#include "feedsource/CServiceManager.h"
#include "feedsource/IDataStream.h"
#include "legend/CLegendView.h"
#include "make-project/SampleProject.h"
#include "mapctl/CMap1Ex.h"
#include "mapmgr/CMapMgr.h"
#include "mapmgr/LayerFactory.h"
#include "molib/render/CMoGroupRenderer.h"
#include "support/ImageInk.h"
#include "view/CGeopane.h"

namespace {

constexpr const char* kMap = "Map_1";
constexpr const char* kDrive = "TD-SCDMA_Drive";
constexpr const char* kScanner = "TD-SCDMA_Drive_Scanner";
constexpr int kFirstCell = 10001;
// The share of a picture's pixels that may differ: a pixel's worth of rounding here and there.
constexpr double kSmallShare = 0.0005;

// What the legend and the map say of one layer.
struct LayerLook {
    CString name;
    int type = -1;
    bool checked = false;
    std::vector<std::string> renderers;  // the renderer and, for a group, the kinds of its members
    std::vector<std::string> classes;  // each class item's text and swatch colour
    bool operator==(const LayerLook&) const = default;
};

std::ostream& operator<<(std::ostream& out, const LayerLook& look)
{
    out << look.name.GetString() << " type " << look.type << (look.checked ? " shown [" : " hidden [");
    for (const std::string& kind : look.renderers)
        out << kind << " ";
    out << "] {";
    for (const std::string& item : look.classes)
        out << item << "; ";
    return out << "}";
}

std::string RendererKind(LPDISPATCH renderer)
{
    return renderer ? std::string(renderer->GetProgID()) : std::string("none");
}

// The share of pixels that differ; all of them for pictures of different sizes.
double Difference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return 1.0;
    long differ = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differ += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return static_cast<double>(differ) / (static_cast<double>(a.width()) * a.height());
}

class ReopenedWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string loadError;
        plugin = GeopanePlugin::Load({GEOPANE_PLUGIN}, loadError);
        ASSERT_NE(plugin, nullptr) << loadError;
        SampleProjectOptions options;
        options.gsmLog = false;
        options.lteLog = false;
        project = CString::FromQString(folder.filePath("Sample"));
        SampleProject::Make(project.GetString(), options);
        window = std::make_unique<QuillMainWindow>(session, *plugin, *AfxGetApp());
        CString error;
        ASSERT_TRUE(window->Initialise(&error)) << error.GetString();
        UserReport::SetHeadless();
        afx::testing::SetMessageBoxHook([this](const afx::testing::MessageBoxRecord& box) {
            boxes.push_back(box.text);
            return IDOK;
        });
        window->resize(1280, 800);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        afx::testing::SetMessageBoxHook(nullptr);
        window->CloseMapWindows();
        window.reset();
        g_project->Close();
    }
    CGeopane& View() { return *dynamic_cast<CGeopane*>(window->MainFrame().MDIGetActive()->GetActiveView()); }
    // The layers as the legend lists them, top first.
    std::vector<LayerLook> Looks()
    {
        CGeopane& view = View();
        CLegend& legend = view.GetLegendViewPtr()->m_wndLegend;
        std::vector<LayerLook> looks;
        for (HTREEITEM root = legend.GetRootItem(); root; root = legend.GetNextSiblingItem(root)) {
            LayerLook look;
            look.name = legend.GetItemLayerName(root);
            CMapLayerSetting* setting = legend.GetItemLayerSetting(root);
            look.type = setting ? setting->GetLayerType() : -1;
            look.checked = legend.GetCheck(root) != FALSE;
            const LPDISPATCH renderer = view.GetMapMgr().GetMapLayer(look.name).GetRenderer();
            look.renderers.push_back(RendererKind(renderer));
            if (RendererKind(renderer) == "MapObjects2.GroupRenderer") {
                const moLib::CMoGroupRenderer group(renderer);
                for (short i = 0; i < group.GetCount(); ++i)
                    look.renderers.push_back(RendererKind(group.Item(i)));
            }
            for (HTREEITEM item = legend.GetChildItem(root); item; item = legend.GetNextSiblingItem(item)) {
                char colour[16];
                std::snprintf(colour, sizeof colour, " #%06X",
                              static_cast<unsigned>(legend.GetItemColor(item, setting)));
                look.classes.push_back(std::string(legend.GetItemText(item).GetString()) + colour);
            }
            looks.push_back(look);
        }
        return looks;
    }
    // The map at the extent of all its layers (the window keeps no extent of its own): with its
    // overlays, or its layers' features alone.
    QImage Picture(bool featuresAlone = false)
    {
        CGeopane& view = View();
        view.OnMapToolsGlobal();
        QApplication::processEvents();
        const QImage shown = view.GetMapWnd()->GetSafeHwnd()->grab().toImage();
        if (!featuresAlone)
            return shown;
        QImage features(shown.size(), QImage::Format_RGB32);
        QPainter painter(&features);
        view.GetMapPtr()->DrawBase(painter, shown.size());
        return features;
    }
    // Picture of the map showing one layer alone over the cells, both shown in their settings and
    // on the map; the window's visibility comes back afterwards.
    QImage PictureOf(const CString& shown, bool featuresAlone)
    {
        CMapMgr& layers = View().GetMapMgr();
        struct Kept {
            moLib::CMoMapLayer layer;
            CMapLayerSetting* setting;
            BOOL visible;
            int visibleInSetting;
        };
        std::vector<Kept> kept;
        for (const CString& name : layers.GetMapLayerNames()) {
            moLib::CMoMapLayer layer = layers.GetMapLayer(name);
            CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(name);
            if (layer.IsEmpty() || !setting)
                continue;
            kept.push_back({layer, setting, layer.GetVisible(), setting->GetLayerVisibility()});
            const BOOL visible = name == shown || name == kCells ? TRUE : FALSE;
            layer.SetVisible(visible);
            setting->SetLayerVisibility(visible);
        }
        const QImage picture = Picture(featuresAlone);
        for (Kept& layer : kept) {
            layer.layer.SetVisible(layer.visible);
            layer.setting->SetLayerVisibility(layer.visibleInSetting);
        }
        return picture;
    }

    static inline const CString kCells = ConstructLayerName(kMap, "Network", "", 3);
    std::unique_ptr<GeopanePlugin> plugin;
    QTemporaryDir folder;
    CString project;
    QuillSession session;
    std::unique_ptr<QuillMainWindow> window;
    std::vector<CString> boxes;
};

TEST_F(ReopenedWindowTest, AWindowOfEveryLayerKindReopensWithoutItsLogsAsItWasSaved)
{
    CString error;
    const CString log = project + "/Logs/TD-SCDMA_Drive.csv";
    ASSERT_TRUE(window->OpenProject(project, &error)) << error.GetString();
    ASSERT_TRUE(window->OpenLogs({log}));
    ASSERT_TRUE(window->OpenMapWindow(kMap, {}, &error)) << error.GetString();
    const CellNetwork& td = *QuillSession::CellNetworkOf(Protocol::kTdScdma);
    const CellNetwork& gsm = *QuillSession::CellNetworkOf(Protocol::kGsm);
    ASSERT_TRUE(window->ShowNetworkLayer(kMap, gsm, NetworkLayerKind::Cells, &error)) << error.GetString();
    ASSERT_TRUE(window->ShowNetworkLayer(kMap, td, NetworkLayerKind::Cells, &error)) << error.GetString();
    ASSERT_TRUE(window->ShowNetworkLayer(kMap, td, NetworkLayerKind::Sites, &error)) << error.GetString();
    ASSERT_TRUE(window->ShowParameter(kMap, kDrive, "PCCPCH_RSCP", &error)) << error.GetString();
    ASSERT_TRUE(window->ShowParameter(kMap, kScanner, "PCCPCH_RSCP_Scan_1", &error)) << error.GetString();
    ASSERT_TRUE(window->ShowEvents(kMap, kDrive, &error)) << error.GetString();
    ASSERT_TRUE(window->ShowTrace(kMap, log, &error)) << error.GetString();
    ISubject* samples = session.Services().GetDataStream(kDrive)->GetSubject(IDataStream::kStreamViewSubject);
    ASSERT_TRUE(window->ShowSubjectOnMap(kMap, ConstructLayerName(kMap, kDrive, "Mark", 35), 35, samples));
    const MapAnalysisRun runs[] = {
        {9, kDrive, 32671, kFirstCell},
        {10, kDrive, 32672, 0},
        {11, kDrive, 32673, 0},
        {12, kDrive, 32674, 0},
        {13, kDrive, 32675, 0},
        {14, kDrive, 32676, 0},
        {15, kDrive, 32677, 0},
        {8, kDrive, 32669, 0},
        {16, kScanner, kShowAnalysis, 0},
        {17, kScanner, 32717, kFirstCell},
        {18, kScanner, 32718, kFirstCell},
        {21, kScanner, kShowAnalysis, 0},
        {36, kScanner, 32740, kFirstCell},
        {39, kDrive, 33155, 0},
        {41, kDrive, 33156, kFirstCell},
        {24, "", 32726, kFirstCell},
        {25, "", 32728, 0},
        {26, "", 32727, 0},
        {27, "", 32729, 0},
        {28, "", 32730, kFirstCell},
        {29, "", 32732, kFirstCell},
        {30, "", 32731, 0},
        {31, "", 32734, 0},
        {32, "", 32733, kFirstCell},
        {33, "", 32735, 0},
        {34, "", 32736, kFirstCell},
        {46, "", 32743, kFirstCell},
        {47, "", 32744, 0},
        {48, kDrive, 33300, 0},
        {49, kDrive, 33301, 0},
        {50, kDrive, 33302, 0},
        {51, kDrive, 33303, 0},
        {52, kDrive, 33304, 0},
        {53, kDrive, 33305, 0},
        {54, kDrive, 33306, 0},
    };
    for (const MapAnalysisRun& run : runs)
        ASSERT_EQ(RunMapAnalysis(*window, kMap, run), CString()) << "layer type " << run.type;
    // The zones of the cells in a rectangle dragged with Shift held.
    ASSERT_TRUE(window->SendMapCommand(kMap, 33156));
    constexpr short kShift = 1;
    ASSERT_TRUE(window->DragOnMap(kMap, {121.40, 31.30, 121.55, 31.15}, kShift, &error)) << error.GetString();
    ASSERT_TRUE(window->ShowCellQuery(kMap, td, "CI < 10100", &error)) << error.GetString();
    QApplication::processEvents();

    const std::vector<LayerLook> saved = Looks();
    std::set<int> kinds;
    for (const LayerLook& look : saved)
        kinds.insert(look.type);
    // Every kind but the custom events, which only a drop of the host makes, and the zone types
    // that no command makes (42 to 44).
    std::set<int> made;
    for (int type = 0; type <= 54; ++type)
        if (GetLayerRegistry(static_cast<MapLayerTypeEnum>(type)) && type != 2 && (type < 42 || type > 44))
            made.insert(type);
    EXPECT_EQ(kinds, made);
    const CString current = View().GetMapMgr().GetCurLayerName();
    std::map<CString, QImage> features;
    std::map<CString, QImage> drawn;
    for (const LayerLook& look : saved) {
        features[look.name] = PictureOf(look.name, true);
        drawn[look.name] = PictureOf(look.name, false);
    }
    const QImage whole = Picture();
    ASSERT_TRUE(window->SaveProject(&error)) << error.GetString();
    std::list<CString> listed = g_project->GetGeopanes().at(0).m_lstLayerNames;
    listed.remove("ZoneLayer");  // the zone bar's layer, shown and hidden there

    ASSERT_TRUE(window->OpenProject(project, &error)) << error.GetString();
    QApplication::processEvents();
    ASSERT_TRUE(session.Services().GetLogFileList().empty()) << "the project opens without its logs";
    const std::vector<LayerLook> reopened = Looks();
    ASSERT_EQ(reopened.size(), saved.size());
    std::list<CString> legend;
    for (std::size_t i = 0; i < saved.size(); ++i) {
        EXPECT_EQ(reopened[i], saved[i]) << "legend place " << i;
        legend.push_back(reopened[i].name);
    }
    EXPECT_EQ(legend, listed);
    EXPECT_EQ(View().GetMapMgr().GetCurLayerName(), current);
    // Not kept: the check layers' relation lines and the advice's lines (the query's and the
    // optimisation's results), the begin and end marks of the current stream's drive.
    const std::set<int> overlaysNotKept = {0, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 36, 46, 47};
    for (const LayerLook& look : reopened) {
        SCOPED_TRACE(look.name.GetString());
        EXPECT_LE(Difference(PictureOf(look.name, true), features[look.name]), kSmallShare);
        if (!overlaysNotKept.contains(look.type)) {
            EXPECT_LE(Difference(PictureOf(look.name, false), drawn[look.name]), kSmallShare);
        }
    }
    EXPECT_LE(Difference(Picture(), whole), kSmallShare);

    // Every layer unchecked in the legend as the user unchecks it, the zone bar's layer hidden:
    // nothing is drawn.
    CMapMgr& layers = View().GetMapMgr();
    for (const LayerLook& look : reopened)
        layers.SetLayerVisible(look.name, FALSE, FALSE);
    layers.GetMapLayer("ZoneLayer").SetVisible(FALSE);
    EXPECT_EQ(InkPixels(Picture()), 0);
    EXPECT_EQ(boxes, std::vector<CString>{});
}

}  // namespace
