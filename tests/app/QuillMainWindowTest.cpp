// The host's main window on the loaded plug-in: saving the project records the map windows
// open at that moment and nothing of windows the user has closed; reopening it brings them
// back at their places with one activation and with names cut to what a title takes; a
// subject shown on a map window is attached to that view's observer only; the data tree
// shows the loaded logs with their streams and parameters, an item of it opened makes its
// stream the current one, and a log opened twice stays as it was; a project whose database
// cannot be used opens with its windows and says why; the map menu exports the active window's
// picture; a saved layer of every kind shown again on the reopened project writes what its first
// showing wrote.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QInputDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "GeopanePlugin.h"
#include "MapAnalysisRuns.h"
#include "ProblemSegmentDock.h"
#include "ProjectLock.h"
#include "QuillMainWindow.h"
#include "QuillSession.h"
#include "StreamTreeDock.h"
#include "UserReport.h"
#include "afx/controls/list/CListCtrl.h"
#include "afx/core/CWinApp.h"
#include "afx/core/GlobalMemory.h"
#include "afx/core/IdleUpdate.h"
#include "afx/dialogs/CDialog.h"
#include "afx/dialogs/CFileDialog.h"
#include "afx/dialogs/DialogTesting.h"
#include "afx/dialogs/MessageBox.h"
#include "afx/frames/CBCGPToolBar.h"
#include "afx/frames/CMDIChildWnd.h"
#include "afx/frames/CMDIFrameWnd.h"
#include "afx/frames/CView.h"
#include "afx/gdi/GdiObjectData.h"
#include "afx/gdi/GdiQt.h"
#include "afx/transfer/COleDataObject.h"
#include "afx/transfer/Clipboard.h"
#include "afx/window/Keyboard.h"
#include "afx/window/Screenshot.h"
#include "basekit/SystemState.h"
#include "basekit/naming/LayerName.h"
#include "basekit/naming/ProtocolNames.h"
#include "basekit/progress/CProgressWnd.h"
#include "basekit/project/CProject.h"
#include "basekit/transfer/LegendDropRecord.h"
#include "coverage/CSingleCellCoverageLayer.h"
#include "feedsource/CServiceManager.h"
#include "feedsource/IDataStream.h"
#include "feedsource/analysis/AutoCoverageProducer.h"
#include "feedsource/analysis/CAutomaticCoverageAnalysisData.h"
#include "feedsource/analysis/CStatResult.h"
#include "forgeworks/CFactory.h"
#include "forgeworks/IDBMapper.h"
#include "forgeworks/mapper/CDBMapper.h"
#include "frame/CMapFrame.h"
#include "layers/CMapLayerBase.h"
#include "legend/CLegendView.h"
#include "listenkit/IObserver.h"
#include "listenkit/ISubject.h"
#include "make-project/SampleProject.h"
#include "mapmgr/CMapMgr.h"
#include "src/support/FileBytes.h"
#include "support/HeldFileLock.h"
#include "support/ImageInk.h"
#include "support/UnusableDatabases.h"
#include "view/CGeopane.h"
#include "view/MapCommandIds.h"

namespace {

class QuillMainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string loadError;
        plugin = GeopanePlugin::Load({GEOPANE_PLUGIN}, loadError);
        ASSERT_NE(plugin, nullptr) << loadError;
        project = CString::FromQString(folder.filePath("Project"));
        CString error;
        ASSERT_TRUE(session.CreateProject(project, &error)) << error.GetString();
        // Linked in, the plug-in's application is the framework's one.
        window = std::make_unique<QuillMainWindow>(session, *plugin, *AfxGetApp());
        ASSERT_TRUE(window->Initialise(&error)) << error.GetString();
        UserReport::SetHeadless();
        afx::testing::SetMessageBoxHook([this](const afx::testing::MessageBoxRecord& box) {
            boxes.push_back(box.text);
            return IDOK;
        });
    }
    void TearDown() override
    {
        afx::testing::SetMessageBoxHook(nullptr);
        afx::testing::SetModalDriver(nullptr);
        window.reset();
        g_project->Close();
    }
    QString WriteFile(const char* name, const char* text)
    {
        QFile file(folder.filePath(QString::fromUtf8(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return file.fileName();
    }
    // Two GSM cells of one site in the project's database, and the map window Map_1 open.
    void OpenMapWindowOverTwoGsmCells()
    {
        const QString cells =
            WriteFile("cells.csv",
                      "SiteName,CellName,CI,LAC,BCCH,BSIC,CalCarrNum,CalCarrIn,Longitude,Latitude,Azimuth,BeamWidth\n"
                      "S1,S1-1,101,10,60,0,1,1,121.47,31.23,0,65\nS1,S1-2,102,10,62,3,1,1,121.47,31.23,120,65\n");
        ASSERT_TRUE(session.ImportCellTable(CString::FromQString(cells), QuillSession::CellNetworks()[1]).ok);
        CString error;
        ASSERT_TRUE(window->OpenMapWindow("Map_1", {}, &error)) << error.GetString();
    }
    std::vector<CString> SavedWindowNames()
    {
        CString error;
        EXPECT_TRUE(g_project->Open(project, &error)) << error.GetString();
        std::vector<CString> names;
        for (const struct_GEOPANESETTING& saved : g_project->GetGeopanes())
            names.push_back(saved.m_strName);
        return names;
    }

    std::unique_ptr<GeopanePlugin> plugin;
    QTemporaryDir folder;
    CString project;
    QuillSession session;
    std::unique_ptr<QuillMainWindow> window;
    std::vector<CString> boxes;
};

TEST_F(QuillMainWindowTest, SavingTheProjectRecordsTheOpenMapWindows)
{
    CString error;
    ASSERT_TRUE(window->OpenMapWindow("Map_1", {}, &error)) << error.GetString();
    ASSERT_TRUE(window->OpenMapWindow("Map_2", {}, &error)) << error.GetString();
    QApplication::processEvents();
    ASSERT_TRUE(window->SaveProject(&error)) << error.GetString();
    EXPECT_EQ(SavedWindowNames(), (std::vector<CString>{"Map_1", "Map_2"}));

    window->CloseMapWindows();
    QApplication::processEvents();
    EXPECT_EQ(window->MapWindowCount(), 0);
    ASSERT_TRUE(window->SaveProject(&error)) << error.GetString();
    EXPECT_TRUE(SavedWindowNames().empty());
}

TEST_F(QuillMainWindowTest, OpeningTheProjectBringsBackItsSavedWindowsAndTheActiveOne)
{
    CString error;
    ASSERT_TRUE(window->OpenMapWindow("Map_1", {}, &error)) << error.GetString();
    ASSERT_TRUE(window->OpenMapWindow("Map_2", {}, &error)) << error.GetString();
    QApplication::processEvents();
    ASSERT_TRUE(window->SaveProject(&error)) << error.GetString();

    ASSERT_TRUE(window->OpenProject(project, &error)) << error.GetString();
    QApplication::processEvents();
    EXPECT_EQ(window->MapWindowCount(), 2);
    auto activeTitle = [this] {
        CString title;
        window->MainFrame().MDIGetActive()->GetWindowText(title);
        return title;
    };
    EXPECT_EQ(activeTitle(), CString("Map_2"));
    // Asking for a window that is open makes it active and opens no second one.
    ASSERT_TRUE(window->ShowMapWindow("Map_1", {}, &error)) << error.GetString();
    EXPECT_EQ(window->MapWindowCount(), 2);
    EXPECT_EQ(activeTitle(), CString("Map_1"));
}

TEST_F(QuillMainWindowTest, OnlyTheActiveMapWindowIsSavedAsActive)
{
    CString error;
    ASSERT_TRUE(window->OpenMapWindow("Map_1", {}, &error)) << error.GetString();
    ASSERT_TRUE(window->OpenMapWindow("Map_2", {}, &error)) << error.GetString();
    ASSERT_TRUE(window->ShowMapWindow("Map_1", {}, &error)) << error.GetString();
    QApplication::processEvents();
    ASSERT_TRUE(window->SaveProject(&error)) << error.GetString();
    std::vector<std::pair<CString, bool>> active;
    for (const struct_GEOPANESETTING& saved : g_project->GetGeopanes())
        active.emplace_back(saved.m_strName, saved.m_bIsActiveView);
    EXPECT_EQ(active, (std::vector<std::pair<CString, bool>>{{"Map_1", true}, {"Map_2", false}}));
}

TEST_F(QuillMainWindowTest, AReopenedProjectBringsItsWindowsBackWithTheirLayersInOrder)
{
    // Copies: opening a shapefile may store its colour in the .shx.
    const QString mexico = QString::fromUtf8(std::getenv("GEOPANE_TESTDATA")) + "/shapefiles/mexico/";
    std::vector<CString> maps;
    for (const QString name : {"lakes", "cities", "drainage"}) {
        for (const char* part : {".shp", ".shx", ".dbf"})
            ASSERT_TRUE(QFile::copy(mexico + name + part, folder.filePath(name + part)));
        maps.push_back(CString::FromQString(folder.filePath(name + ".shp")));
    }
    CString error;
    ASSERT_TRUE(window->OpenMapWindow("Map_1", maps, &error)) << error.GetString();
    QApplication::processEvents();
    ASSERT_TRUE(window->SaveProject(&error)) << error.GetString();
    const std::list<CString> saved = g_project->GetGeopanes().at(0).m_lstLayerNames;
    ASSERT_EQ(saved.size(), 4u) << "the three files and the zone layer";

    ASSERT_TRUE(window->OpenProject(project, &error)) << error.GetString();
    QApplication::processEvents();
    ASSERT_TRUE(window->SaveProject(&error)) << error.GetString();
    ASSERT_EQ(g_project->GetGeopanes().size(), 1u);
    EXPECT_EQ(g_project->GetGeopanes()[0].m_lstLayerNames, saved);
}

// The layers a saved window showed come back as layers of their kinds: shown again, each takes
// its stream's subject and its points again, in the place it had (the log opened again: a project
// opens without logs).
TEST_F(QuillMainWindowTest, ALayerShownBeforeTheProjectReopenedIsShownAgainInItsPlace)
{
    const QString path = WriteFile("ue.csv", "#StreamName=UE1\n#Network=TD-SCDMA\nMessageID,Longitude,Latitude,"
                                             "UARFCN,CellParameterID,PCCPCH_RSCP\n1,121.47,31.23,10055,3,-70\n"
                                             "2,121.48,31.24,10055,3,-75\n");
    ASSERT_TRUE(window->OpenLogs({CString::FromQString(path)}));
    constexpr int kNeighbourOptimisation = 21;
    CString error;
    const auto show = [&] {
        EXPECT_TRUE(window->ShowParameter("Map_1", "UE1", "PCCPCH_RSCP", &error)) << error.GetString();
        EXPECT_TRUE(window->ShowAnalysis("Map_1", "UE1", kNeighbourOptimisation, &error)) << error.GetString();
        QApplication::processEvents();
    };
    ASSERT_TRUE(window->OpenMapWindow("Map_1", {}, &error)) << error.GetString();
    show();
    // The zone layer goes to the top of a window that opens.
    const auto savedLayers = [&] {
        EXPECT_TRUE(window->SaveProject(&error)) << error.GetString();
        std::list<CString> names = g_project->GetGeopanes().at(0).m_lstLayerNames;
        names.remove("ZoneLayer");
        return names;
    };
    const std::list<CString> saved = savedLayers();
    ASSERT_EQ(saved.size(), 2u);

    ASSERT_TRUE(window->OpenProject(project, &error)) << error.GetString();
    QApplication::processEvents();
    EXPECT_EQ(savedLayers(), saved);
    ASSERT_TRUE(window->OpenLogs({CString::FromQString(path)}));
    show();
    auto* view = dynamic_cast<CGeopane*>(window->MainFrame().MDIGetActive()->GetActiveView());
    ASSERT_NE(view, nullptr);
    IDataStream* stream = session.Services().GetDataStream("UE1");
    const CString ie = ConstructLayerName("Map_1", "UE1", "PCCPCH_RSCP", QuillMainWindow::kIELayerType);
    CMapLayerBase* layer = view->GetMapMgr().FindLayer(ie);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetObserver()->GetSubject(), stream->GetSubject(IDataStream::kStreamViewSubject));
    EXPECT_EQ(view->GetMapMgr().GetMapLayer(ie).GetRecords().GetCount(), 2);
    CMapLayerBase* analysis =
        view->GetMapMgr().FindLayer(ConstructLayerName("Map_1", "UE1", "", kNeighbourOptimisation));
    ASSERT_NE(analysis, nullptr);
    EXPECT_EQ(analysis->GetObserver()->GetSubject(), stream->GetSubject(kNeighbourOptimisation));
    EXPECT_EQ(boxes, std::vector<CString>{});
    window->CloseMapWindows();
}

// The project opens with its windows, its logs and no cells; the caller is told why.
TEST_F(QuillMainWindowTest, OpeningAProjectWhoseDatabaseCannotBeUsedSaysWhyAndKeepsItsWindows)
{
    CString error;
    ASSERT_TRUE(window->OpenMapWindow("Map_1", {}, &error)) << error.GetString();
    QApplication::processEvents();
    ASSERT_TRUE(window->SaveProject(&error)) << error.GetString();
    const std::filesystem::path database = g_project->GetDatabasePath().str();
    std::filesystem::remove(database);
    UnusableDatabases::PlainText(database);

    EXPECT_FALSE(window->OpenProject(project, &error));
    EXPECT_EQ(error, CString("项目数据库 ") + database.c_str() +
                         " 已损坏，无法读取（file is not a database）。文件保持原样，未被改写。");
    EXPECT_EQ(session.ProjectPath(), project);
    QApplication::processEvents();
    EXPECT_EQ(window->MapWindowCount(), 1);
}

// A project that would not open (another run holds it, its file is damaged, its folder is gone)
// is refused before the open project's windows close: they take their layers out of it as they
// close, and a save would then record none of them.
TEST_F(QuillMainWindowTest, AProjectThatWouldNotOpenIsRefusedAndTheOpenOneKeepsItsWindows)
{
    CString error;
    ASSERT_TRUE(window->OpenMapWindow("Map_1", {}, &error)) << error.GetString();
    QApplication::processEvents();
    const auto folderOf = [&](const char* name) {
        const CString path = CString::FromQString(folder.filePath(QString::fromUtf8(name)));
        EXPECT_TRUE(QDir().mkpath(path.ToQString()));
        return path;
    };
    const CString held = folderOf("Held");
    const HeldFileLock otherRun(held.str() + "/" + ProjectLock::kFileName);
    ASSERT_TRUE(otherRun.Held());
    const CString damaged = folderOf("Damaged");
    QFile damagedFile(damaged.ToQString() + "/project.json");
    ASSERT_TRUE(damagedFile.open(QIODevice::WriteOnly));
    damagedFile.write("{\"mapWindows\": [");
    damagedFile.close();
    const struct {
        CString folder;
        const char* says;
    } refusals[] = {{held, "已被另一个程序打开"},
                    {damaged, "已损坏，无法读取"},
                    {CString::FromQString(folder.filePath("Gone")), "不存在"}};
    for (const auto& refused : refusals) {
        EXPECT_FALSE(window->OpenProject(refused.folder, &error));
        EXPECT_NE(error.Find(refused.says), -1) << error.GetString();
        EXPECT_EQ(session.ProjectPath(), project);
        EXPECT_EQ(window->MapWindowCount(), 1) << refused.says;
    }
    ASSERT_TRUE(window->SaveProject(&error)) << error.GetString();
    EXPECT_EQ(SavedWindowNames(), std::vector<CString>{"Map_1"});
    window->CloseMapWindows();
}

TEST_F(QuillMainWindowTest, SavedWindowsComeBackPlacedWithOneActivationAndNamesCutToATitle)
{
    // Four windows, the second saved as active; two of them with names longer than a title takes.
    std::string longName;
    for (int i = 0; i < 300; ++i)
        longName += "长";
    const CString names[] = {"Map_1", "Map_2", CString(longName + "A"), CString(longName + "B")};
    for (int i = 0; i < 4; ++i) {
        struct_GEOPANESETTING saved;
        saved.m_strName = names[i];
        saved.m_nState = 1;
        saved.m_bIsActiveView = i == 1;
        saved.m_rcNormal.m_dLeft = 20 + 30 * i;
        saved.m_rcNormal.m_dTop = 10 + 20 * i;
        saved.m_rcNormal.m_dRight = saved.m_rcNormal.m_dLeft + 400;
        saved.m_rcNormal.m_dBottom = saved.m_rcNormal.m_dTop + 300;
        g_project->AddGeopane(saved);
    }
    CString error;
    ASSERT_TRUE(g_project->Save(&error)) << error.GetString();
    // As quill runs: the main window is shown before the project opens.
    window->show();
    QApplication::processEvents();

    int activations = 0;
    QObject::connect(window->MainFrame().MdiArea(), &QMdiArea::subWindowActivated, [&activations] { ++activations; });
    testing::internal::CaptureStderr();
    ASSERT_TRUE(window->OpenProject(project, &error)) << error.GetString();
    const std::string notices = testing::internal::GetCapturedStderr();
    QApplication::processEvents();

    // Activating each window as it came would walk all those before it: one activation only.
    EXPECT_EQ(activations, 1);
    CString active;
    window->MainFrame().MDIGetActive()->GetWindowText(active);
    EXPECT_EQ(active, CString("Map_2"));
    const QList<QMdiSubWindow*> subs = window->MainFrame().MdiArea()->subWindowList();
    ASSERT_EQ(subs.size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(subs[i]->isVisible() && subs[i]->isEnabled()) << i;
        EXPECT_EQ(subs[i]->geometry(), QRect(20 + 30 * i, 10 + 20 * i, 400, 300)) << i;
        const std::string title = subs[i]->widget()->windowTitle().toStdString();
        if (i < 2) {
            EXPECT_EQ(title, names[i].str());
            continue;
        }
        // Cut on a character boundary: 85 whole characters of three bytes.
        EXPECT_EQ(title, longName.substr(0, QuillMainWindow::kMaxMapWindowNameBytes / 3 * 3)) << i;
    }
    // One notice for both cut names, not one per window.
    EXPECT_NE(notices.find("2 个地图窗口的名称超过 256 字节，已截短"), std::string::npos) << notices;
    EXPECT_EQ(notices.find("已截短"), notices.rfind("已截短")) << notices;
    window->CloseMapWindows();
}

TEST_F(QuillMainWindowTest, ASubjectShownOnAMapWindowGoesToThatViewsObserver)
{
    const QString path = folder.filePath("drive.csv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#StreamName=UE1\n#Network=GSM\nMessageID,Longitude,Latitude,RxLev\n"
               "1,121.47,31.23,-70\n2,121.48,31.24,-75\n3,121.49,31.25,-80\n");
    file.close();
    ASSERT_TRUE(window->OpenLogs({CString::FromQString(path)}));
    CString error;
    const auto open = [&](const char* name) -> CGeopane* {
        EXPECT_TRUE(window->OpenMapWindow(name, {}, &error)) << error.GetString();
        QApplication::processEvents();
        return dynamic_cast<CGeopane*>(window->MainFrame().MDIGetActive()->GetActiveView());
    };
    CGeopane* first = open("Map_1");
    CGeopane* second = open("Map_2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ISubject* subject = session.Services().GetDataStream("UE1")->GetSubject(IDataStream::kStreamViewSubject);
    ASSERT_NE(subject, nullptr);

    ASSERT_TRUE(window->ShowParameter("Map_1", "UE1", "RxLev", &error)) << error.GetString();
    // The first window made the layer, which took the subject's points; the second made none.
    const CString name = ConstructLayerName("Map_1", "UE1", "RxLev", QuillMainWindow::kIELayerType);
    CMapLayerBase* layer = first->GetMapMgr().FindLayer(name);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(subject->GetObservers(), std::vector<IObserver*>{layer->GetObserver()});
    EXPECT_EQ(first->GetMapMgr().GetMapLayer(name).GetRecords().GetCount(), 3);
    EXPECT_EQ(second->GetMapMgr().FindLayer(ConstructLayerName("Map_2", "UE1", "RxLev", QuillMainWindow::kIELayerType)),
              nullptr);
    EXPECT_EQ(boxes, std::vector<CString>{});
    window->CloseMapWindows();
    // The closed window's layer let go of the subject.
    EXPECT_TRUE(subject->GetObservers().empty());
}

TEST_F(QuillMainWindowTest, TheDataTreeShowsLogsStreamsAndParametersAndALogOpensOnce)
{
    const QString path = folder.filePath("drive.csv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#StreamName=UE1\n#Network=GSM\nMessageID,Longitude,Latitude,RxLev\n"
               "1,121.47,31.23,-70\n2,121.48,31.24,-75\nthree,121.49,31.25,-80\n");
    file.close();
    const CString log = CString::FromQString(path);
    EXPECT_TRUE(window->OpenLogs({log}));
    EXPECT_TRUE(window->OpenLogs({log}));
    EXPECT_EQ(boxes, (std::vector<CString>{CString("日志 ") + log + " 已经打开"}));

    const QTreeWidget* tree = window->findChild<StreamTreeDock*>()->Tree();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    const QTreeWidgetItem* logItem = tree->topLevelItem(0);
    EXPECT_EQ(logItem->text(0), QStringLiteral("drive.csv"));
    ASSERT_EQ(logItem->childCount(), 1);
    const QTreeWidgetItem* stream = logItem->child(0);
    EXPECT_EQ(stream->text(0), QStringLiteral("UE1"));
    EXPECT_EQ(stream->text(1), QStringLiteral("GSM"));
    EXPECT_EQ(stream->text(2), QStringLiteral("2"));
    QStringList parameters;
    for (int i = 0; i < stream->childCount(); ++i)
        parameters << stream->child(i)->text(0);
    EXPECT_TRUE(parameters.contains(QStringLiteral("RxLev"))) << parameters.join(',').toStdString();
    EXPECT_TRUE(parameters.contains(QStringLiteral("Longitude"))) << parameters.join(',').toStdString();

    // A parameter and the events drag as the host's drop records, which the legend reads.
    const QTreeWidgetItem* rxlev = stream->child(static_cast<int>(parameters.indexOf(QStringLiteral("RxLev"))));
    const QTreeWidgetItem* events = stream->child(stream->childCount() - 1);
    EXPECT_EQ(events->text(0), QStringLiteral("事件"));
    // A name cut off in the narrow tree is read whole in the item's tooltip.
    EXPECT_EQ(stream->toolTip(0), QStringLiteral("UE1"));
    EXPECT_EQ(rxlev->toolTip(0), QStringLiteral("RxLev\n双击在当前地图窗口中显示"));
    std::unique_ptr<QMimeData> dragged(
        tree->model()->mimeData({tree->indexFromItem(const_cast<QTreeWidgetItem*>(rxlev)),
                                 tree->indexFromItem(const_cast<QTreeWidgetItem*>(events))}));
    ASSERT_NE(dragged, nullptr);
    COleDataObject offered;
    offered.Attach(dragged.get());
    HGLOBAL block = offered.GetGlobalData(CF_HDROP);
    ASSERT_NE(block, nullptr);
    const auto records = ReadLegendDropBlock(static_cast<const unsigned char*>(GlobalLock(block)), GlobalSize(block));
    GlobalUnlock(block);
    GlobalFree(block);
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 2u);
    const LegendDropRecord& parameter = (*records)[0].kind == 12 ? (*records)[0] : (*records)[1];
    const LegendDropRecord& eventList = (*records)[0].kind == 12 ? (*records)[1] : (*records)[0];
    EXPECT_EQ(parameter.kind, 12);
    EXPECT_EQ(parameter.stream, "UE1");
    EXPECT_EQ(parameter.param, "RxLev");
    EXPECT_EQ(eventList.kind, 15);
    EXPECT_EQ(eventList.stream, "UE1");

    // A file that holds no log is refused and leaves the loaded one in the tree.
    const QString empty = folder.filePath("empty.csv");
    QFile(empty).open(QIODevice::WriteOnly);
    EXPECT_FALSE(window->OpenLogs({CString::FromQString(empty)}));
    EXPECT_EQ(tree->topLevelItemCount(), 1);
}

TEST_F(QuillMainWindowTest, AParameterOpenedInTheDataTreeIsShownOnTheActiveMapWindow)
{
    const QString path = folder.filePath("drive.csv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "#StreamName=UE1\n#Network=GSM\nMessageID,Longitude,Latitude,RxLev\n1,121.47,31.23,-70\n2,121.48,31.24,-75\n");
    file.close();
    ASSERT_TRUE(window->OpenLogs({CString::FromQString(path)}));
    QTreeWidget* tree = window->findChild<StreamTreeDock*>()->Tree();
    QTreeWidgetItem* stream = tree->topLevelItem(0)->child(0);
    QTreeWidgetItem* rxLev = nullptr;
    for (int i = 0; i < stream->childCount(); ++i) {
        if (stream->child(i)->text(0) == QStringLiteral("RxLev"))
            rxLev = stream->child(i);
    }
    ASSERT_NE(rxLev, nullptr);

    // Without a map window the user is told to open one.
    emit tree->itemActivated(rxLev, 0);
    EXPECT_EQ(boxes, (std::vector<CString>{"请先打开一个地图窗口"}));

    CString error;
    ASSERT_TRUE(window->OpenMapWindow("Map_1", {}, &error)) << error.GetString();
    QApplication::processEvents();
    ISubject* subject = session.Services().GetDataStream("UE1")->GetSubject(IDataStream::kStreamViewSubject);
    ASSERT_TRUE(subject->GetObservers().empty());
    emit tree->itemActivated(rxLev, 0);
    EXPECT_EQ(subject->GetObservers().size(), 1u) << "the IE layer's observer";
    EXPECT_EQ(boxes.size(), 1u);
    // A stream item is no parameter.
    emit tree->itemActivated(stream, 0);
    EXPECT_EQ(subject->GetObservers().size(), 1u);
    window->CloseMapWindows();
}

QAction* ActionNamed(const QWidget& owner, const QString& text)
{
    for (QAction* action : owner.actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// The analysis menu lists each loaded stream with its two analyses; the pilot pollution of a
// handset's stream is greyed (asked for all the same, it is refused with the reason), a scanner's
// is offered, and the handset's neighbour optimisation shows its layer.
TEST_F(QuillMainWindowTest, TheAnalysisMenuRunsAStreamsAnalysesOnTheActiveMapWindow)
{
    const QString path = WriteFile("ue.csv", "#StreamName=UE1\n#Network=TD-SCDMA\nMessageID,Longitude,Latitude,"
                                             "UARFCN,CellParameterID,PCCPCH_RSCP\n1,121.47,31.23,10055,3,-70\n"
                                             "#StreamName=SC1\n#Network=TD-SCDMA\n#StreamType=11\n"
                                             "MessageID,Longitude,Latitude\n1,121.47,31.23\n");
    ASSERT_TRUE(window->OpenLogs({CString::FromQString(path)}));
    CString error;
    ASSERT_TRUE(window->OpenMapWindow("Map_1", {}, &error)) << error.GetString();
    QAction* menuAction = ActionNamed(*window->menuBar(), QStringLiteral("分析(&A)"));
    ASSERT_NE(menuAction, nullptr);
    QMenu* menu = menuAction->menu();
    emit menu->aboutToShow();
    ASSERT_EQ(menu->actions().size(), 2);
    const auto analysisOf = [menu](const QString& stream, const QString& analysis) -> QAction* {
        for (QAction* action : menu->actions())
            if (action->text() == stream && action->menu())
                return ActionNamed(*action->menu(), analysis);
        return nullptr;
    };
    QAction* pollution = analysisOf(QStringLiteral("UE1"), QStringLiteral("导频污染分析"));
    QAction* optimisation = analysisOf(QStringLiteral("UE1"), QStringLiteral("邻区优化分析"));
    QAction* scannerPollution = analysisOf(QStringLiteral("SC1"), QStringLiteral("导频污染分析"));
    ASSERT_NE(pollution, nullptr);
    ASSERT_NE(optimisation, nullptr);
    ASSERT_NE(scannerPollution, nullptr);
    EXPECT_FALSE(pollution->isEnabled());
    EXPECT_TRUE(optimisation->isEnabled());
    EXPECT_TRUE(scannerPollution->isEnabled());
    EXPECT_FALSE(window->ShowAnalysis("Map_1", "UE1", 16, &error));
    EXPECT_EQ(error, CString("数据流 UE1 不是扫频数据流，不能做导频污染分析"));
    optimisation->trigger();
    EXPECT_NE(session.Services().GetDataStream("UE1")->GetSubject(21), nullptr);
    EXPECT_EQ(boxes, std::vector<CString>{});
    window->CloseMapWindows();
}

// An analysis shown again is made again, and its layer loads it once: the stream tells the layer's
// observer, which goes over to the new analysis, and the host that shows it leaves it at that.
TEST_F(QuillMainWindowTest, AnAnalysisShownAgainLoadsItsLayerOnce)
{
    SampleProjectOptions options;
    options.gsmLog = false;
    options.lteLog = false;
    const QString sample = folder.filePath("Sample");
    SampleProject::Make(sample.toStdString(), options);
    const CString project = CString::FromQString(sample);
    CString error;
    ASSERT_TRUE(window->OpenProject(project, &error)) << error.GetString();
    ASSERT_TRUE(window->OpenLogs({project + "/Logs/TD-SCDMA_Drive.csv"}));
    ASSERT_TRUE(window->OpenMapWindow("Map_1", {}, &error)) << error.GetString();
    constexpr const char* kScanner = "TD-SCDMA_Drive_Scanner";
    IDataStream* stream = session.Services().GetDataStream(kScanner);
    ASSERT_NE(stream, nullptr);
    const std::pair<int, const char*> analyses[] = {{16, "初始化导频污染图层..."}, {21, "初始化邻区优化图层..."}};
    for (const auto& [type, caption] : analyses) {
        SCOPED_TRACE(type);
        // How often each showing brought up the layer's progress window (its load).
        std::vector<int> shown;
        for (int showing = 0; showing < 3; ++showing) {
            int seen = 0;
            basekit::testing::SetProgressSilent(true, [&](const CString& text) { seen += text == caption ? 1 : 0; });
            const bool done = window->ShowAnalysis("Map_1", kScanner, type, &error);
            basekit::testing::SetProgressSilent(false);
            ASSERT_TRUE(done) << error.GetString();
            shown.push_back(seen);
        }
        EXPECT_GT(shown[0], 0);
        EXPECT_EQ(shown, std::vector<int>(3, shown[0]));
        auto* view = dynamic_cast<CGeopane*>(window->MainFrame().MDIGetActive()->GetActiveView());
        ASSERT_NE(view, nullptr);
        CMapLayerBase* layer = view->GetMapMgr().FindLayer(ConstructLayerName("Map_1", kScanner, "", type));
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->GetObserver()->GetSubject(), stream->GetSubject(type));
        EXPECT_GT(view->GetMapMgr().GetMapLayer(layer->GetLayerName()).GetRecords().GetCount(), 0);
    }
    EXPECT_EQ(boxes, std::vector<CString>{});
    window->CloseMapWindows();
}

// The problem-segment list shows the active stream's automatic coverage analysis as soon as the
// map window made it; opening a segment chooses it in the analysis, makes its first sample the
// stream's current record and leaves the list as it was.
TEST_F(QuillMainWindowTest, TheProblemSegmentListChoosesASegmentOfTheAnalysis)
{
    // Message 1 is not weak: the segment begins at message 2.
    std::string rows = "#StreamName=UE1\n#Network=TD-SCDMA\nMessageID,Longitude,Latitude,CI,PCCPCH_RSCP\n"
                       "1,121.40,31.23,101,-70\n";
    for (int id = 2; id <= 5; ++id)
        rows += std::to_string(id) + ",121.4" + std::to_string(id) + ",31.23,101,-100\n";
    const QString path = WriteFile("weak.csv", rows.c_str());
    ASSERT_TRUE(window->OpenLogs({CString::FromQString(path)}));
    CString error;
    ASSERT_TRUE(window->OpenMapWindow("Map_1", {}, &error)) << error.GetString();
    ASSERT_TRUE(window->ActivateStream("Map_1", "UE1", &error)) << error.GetString();
    ASSERT_TRUE(window->SendMapCommand("Map_1", 33300));
    ProblemSegmentDock* dock = window->findChild<ProblemSegmentDock*>();
    ASSERT_NE(dock, nullptr);
    QTreeWidget* tree = dock->Tree();
    ASSERT_EQ(tree->topLevelItemCount(), 7);
    QTreeWidgetItem* weak = tree->topLevelItem(0);
    EXPECT_EQ(weak->text(0), QStringLiteral("弱覆盖"));
    ASSERT_EQ(weak->childCount(), 1);
    weak->setExpanded(true);
    emit tree->itemActivated(weak->child(0), 0);
    auto* analysis = dynamic_cast<CAutomaticCoverageAnalysisData*>(
        session.Services().GetDataStream("UE1")->GetSubject(AutoCoverageProducer::kSubjectSlot));
    ASSERT_NE(analysis, nullptr);
    int category = -1;
    unsigned short segment = 0;
    analysis->GetCurCategoryAndSegmentNO(category, segment);
    EXPECT_EQ(category, 0);
    EXPECT_EQ(segment, 1);
    ISubject* samples = session.Services().GetDataStream("UE1")->GetSubject(IDataStream::kStreamViewSubject);
    EXPECT_EQ(samples->GetCurMessageID(), 2);
    ASSERT_EQ(tree->topLevelItemCount(), 7);
    EXPECT_TRUE(tree->topLevelItem(0)->isExpanded()) << "the list was made again";
    window->CloseMapWindows();
}

// Each submenu of 地图 opened from the menu bar with the cursor resting on it (the map view's
// timer asks the window layer what lies under the cursor), closed with Esc, then an item of
// each picked, several times: the menus stay whole and on the bar, and the picks run.
TEST_F(QuillMainWindowTest, TheMapMenusSubmenusOpenCloseAndPickWithTheMapWindowOpen)
{
    ASSERT_NO_FATAL_FAILURE(OpenMapWindowOverTwoGsmCells());
    auto* view = dynamic_cast<CGeopane*>(window->MainFrame().MDIGetActive()->GetActiveView());
    ASSERT_NE(view, nullptr);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QMenuBar* bar = window->menuBar();
    QAction* mapAction = ActionNamed(*bar, QStringLiteral("地图(&M)"));
    ASSERT_NE(mapAction, nullptr);
    const QPointer<QMenu> mapMenu = mapAction->menu();
    ASSERT_FALSE(mapMenu.isNull());
    const qsizetype mapItems = mapMenu->actions().size();

    // Opens 地图 > the submenu of `item` and rests the cursor on it; answers the open submenu.
    const auto openSubmenu = [&](QAction* item) -> QMenu* {
        bar->setActiveAction(mapAction);
        if (!QTest::qWaitFor([&] { return mapMenu->isVisible(); }))
            return nullptr;
        mapMenu->setActiveAction(item);
        QTest::keyClick(mapMenu, Qt::Key_Right);
        QMenu* sub = item->menu();
        if (!QTest::qWaitFor([&] { return sub->isVisible(); }))
            return nullptr;
        QCursor::setPos(sub->geometry().center());
        QTest::qWait(250);
        return sub;
    };
    const auto menusStayWhole = [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !mapMenu.isNull() && bar->actions().contains(mapAction) && mapMenu->actions().size() == mapItems;
    };

    const QStringList submenus = {QStringLiteral("显示小区(&C)"), QStringLiteral("显示基站(&S)"),
                                  QStringLiteral("小区元素查询(&Q)")};
    for (int round = 0; round < 3; ++round) {
        for (const QString& name : submenus) {
            SCOPED_TRACE(name.toStdString());
            const QPointer<QMenu> sub = openSubmenu(ActionNamed(*mapMenu, name));
            ASSERT_FALSE(sub.isNull());
            QTest::keyClick(sub, Qt::Key_Escape);
            QTest::keyClick(mapMenu, Qt::Key_Escape);
            ASSERT_TRUE(menusStayWhole());
            ASSERT_FALSE(sub.isNull());
            EXPECT_EQ(sub->actions().size(), static_cast<qsizetype>(QuillSession::CellNetworks().size()));
        }
    }

    // GSM picked in each: its cells, its sites, and the cell query, whose question is answered
    // with a condition.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (auto* question = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
            question->setTextValue(QStringLiteral("CI = 101"));
            question->accept();
        }
    });
    answer.start(20);
    const int layersBefore = view->GetMapMgr().GetMapLayerCount();
    for (int round = 0; round < 2; ++round) {
        for (const QString& name : submenus) {
            SCOPED_TRACE(name.toStdString());
            QMenu* sub = openSubmenu(ActionNamed(*mapMenu, name));
            ASSERT_NE(sub, nullptr);
            const QRect gsm = sub->actionGeometry(sub->actions().at(1));
            QCursor::setPos(sub->mapToGlobal(gsm.center()));
            QTest::qWait(250);
            QTest::mouseClick(sub, Qt::LeftButton, {}, gsm.center());
            ASSERT_TRUE(menusStayWhole());
            EXPECT_FALSE(sub->isVisible());
        }
    }
    EXPECT_EQ(boxes, std::vector<CString>{});
    EXPECT_GT(view->GetMapMgr().GetMapLayerCount(), layersBefore);
    window->CloseMapWindows();
}

// 地图 > 导出地图 exports the active map window's picture as its own context menu does: the file
// its save dialog chooses, in that format, or the clipboard; a cancelled dialog writes nothing.
TEST_F(QuillMainWindowTest, TheMapMenuExportsTheActiveMapWindowsPicture)
{
    ASSERT_NO_FATAL_FAILURE(OpenMapWindowOverTwoGsmCells());
    CString error;
    ASSERT_TRUE(window->ShowNetworkLayer("Map_1", QuillSession::CellNetworks()[1], NetworkLayerKind::Cells, &error))
        << error.GetString();
    auto* view = dynamic_cast<CGeopane*>(window->MainFrame().MDIGetActive()->GetActiveView());
    ASSERT_NE(view, nullptr);
    QAction* mapAction = ActionNamed(*window->menuBar(), QStringLiteral("地图(&M)"));
    ASSERT_NE(mapAction, nullptr);
    QAction* exportAction = ActionNamed(*mapAction->menu(), QStringLiteral("导出地图(&E)"));
    ASSERT_NE(exportAction, nullptr);
    QMenu* pictures = exportAction->menu();
    ASSERT_NE(pictures, nullptr);
    const QImage drawn = view->GetMapWnd()->m_hWnd->grab().toImage().convertToFormat(QImage::Format_RGB32);

    std::optional<std::string> answer;
    afx::testing::SetFileDialogChooser([&answer](const afx::testing::FileDialogRequest& request) {
        EXPECT_FALSE(request.open);
        return answer ? std::optional<std::vector<std::string>>({*answer}) : std::nullopt;
    });
    const QString bmp = folder.filePath("地图.bmp");
    const QString jpg = folder.filePath("地图.jpg");
    const QString emf = folder.filePath("地图.emf");
    const std::pair<const char*, QString> files[] = {{"BMP(&B)...", bmp}, {"JPG(&J)...", jpg}, {"EMF(&E)...", emf}};
    for (const auto& [entry, path] : files) {
        SCOPED_TRACE(entry);
        QAction* item = ActionNamed(*pictures, QString::fromUtf8(entry));
        ASSERT_NE(item, nullptr);
        answer.reset();
        item->trigger();
        EXPECT_FALSE(QFile::exists(path));
        answer = path.toStdString();
        item->trigger();
        EXPECT_TRUE(QFile::exists(path));
    }
    afx::testing::SetFileDialogChooser(nullptr);
    EXPECT_EQ(QImage(bmp, "BMP").convertToFormat(QImage::Format_RGB32), drawn);
    EXPECT_EQ(QImage(jpg, "JPEG").size(), drawn.size());
    EXPECT_EQ(ReadFile(emf.toStdString()).substr(40, 4), " EMF");

    QAction* clipboard = ActionNamed(*pictures, QStringLiteral("输出到剪贴板(&C)"));
    ASSERT_NE(clipboard, nullptr);
    clipboard->trigger();
    ASSERT_TRUE(::OpenClipboard(nullptr));
    const auto* bitmap = static_cast<HBITMAP>(::GetClipboardData(CF_BITMAP));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->bitmap.convertToFormat(QImage::Format_RGB32), drawn);
    ::CloseClipboard();
    EXPECT_EQ(boxes, std::vector<CString>{});
    window->CloseMapWindows();
}

// The map pane of the main window's headless picture, as the screenshot writes it.
QImage MapPanePicture(QuillMainWindow& window, CGeopane& view, const QString& path)
{
    if (!afx::SaveWindowScreenshot(window.MainFrame(), CString::FromQString(path)))
        return {};
    const QWidget* map = view.GetMapWnd()->m_hWnd;
    return QImage(path).copy(QRect(map->mapTo(map->window(), QPoint(0, 0)), map->size()));
}

// Pixels that are not the map's background: in the whole pane, and in its outermost rows and
// columns.
std::pair<int, int> DrawnPixels(const QImage& pane, QRgb background, int edge)
{
    int drawn = 0;
    int atEdge = 0;
    for (int y = 0; y < pane.height(); ++y) {
        for (int x = 0; x < pane.width(); ++x) {
            if (pane.pixel(x, y) == background)
                continue;
            ++drawn;
            if (x < edge || y < edge || x >= pane.width() - edge || y >= pane.height() - edge)
                ++atEdge;
        }
    }
    return {drawn, atEdge};
}

// A map window on a background map alone, or on a drive alone, shows all of it with a margin
// in the headless picture, after the first layout and after the window is resized: nothing is
// drawn in the pane's outermost rows and columns.
TEST_F(QuillMainWindowTest, TheMapPaneShowsItsWholeMapWithAMarginAtEverySize)
{
    // The drive's corners are samples, whose symbols would be cut at the pane's edges.
    const QString drive = WriteFile("drive.csv", "#StreamName=UE1\n#Network=GSM\nMessageID,Longitude,Latitude,RxLev\n"
                                                 "1,121.40,31.20,-70\n2,121.50,31.20,-75\n3,121.50,31.26,-80\n"
                                                 "4,121.40,31.26,-85\n5,121.45,31.23,-90\n");
    // A copy: opening a shapefile may store its colour in the .shx.
    const QString mexico = QString::fromUtf8(std::getenv("GEOPANE_TESTDATA")) + "/shapefiles/mexico/states.";
    for (const char* part : {"shp", "shx", "dbf"})
        ASSERT_TRUE(QFile::copy(mexico + part, folder.filePath(QStringLiteral("states.") + part)));
    const CString states = CString::FromQString(folder.filePath("states.shp"));
    struct Case {
        const char* name;
        std::vector<CString> maps;
        bool showDrive;
    };
    for (const Case& c : {Case{"Mexico's states", {states}, false}, Case{"a drive by its level", {}, true}}) {
        SCOPED_TRACE(c.name);
        CString error;
        MapFilesNotOpened notOpened;
        ASSERT_TRUE(window->OpenMapWindow("Map_1", c.maps, &error, &notOpened)) << error.GetString();
        ASSERT_TRUE(notOpened.failed.empty() && notOpened.nameTaken.empty());
        auto* view = dynamic_cast<CGeopane*>(window->MainFrame().MDIGetActive()->GetActiveView());
        ASSERT_NE(view, nullptr);
        if (c.showDrive) {
            ASSERT_TRUE(window->OpenLogs({CString::FromQString(drive)}));
            ASSERT_TRUE(window->ShowParameter("Map_1", "UE1", "RxLev", &error)) << error.GetString();
        }
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        const QRgb background = afx::ToQColor(view->GetMapPtr()->GetBackColor()).rgb();
        for (const QSize size : {QSize(1280, 800), QSize(900, 800), QSize(1280, 520)}) {
            SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
            window->resize(size);
            const QImage pane = MapPanePicture(*window, *view, folder.filePath("shot.png"));
            ASSERT_FALSE(pane.isNull());
            const auto [drawn, atEdge] = DrawnPixels(pane, background, 3);
            EXPECT_GT(drawn, 100) << "the map is drawn";
            EXPECT_EQ(atEdge, 0);
        }
        window->CloseMapWindows();
        window->hide();
    }
}

// The Qt dialogs a menu command opens, answered as the user answers them: each modal dialog that
// shows goes to the next answer, which tells whether it was the dialog it expected. A dialog
// still open after ten seconds is rejected, so that a test fails instead of waiting for nobody.
void AnswerDialogs(std::vector<std::function<bool(QWidget*)>> answers)
{
    auto* timer = new QTimer;
    auto next = std::make_shared<std::size_t>(0);
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, next, started, answers = std::move(answers)] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible() && started->elapsed() > 10000) {
            ADD_FAILURE() << "no answer for " << dialog->metaObject()->className();
            dialog->reject();
        }
        else if (dialog && dialog->isVisible() && answers[*next](dialog) && ++*next == answers.size()) {
            timer->deleteLater();
        }
    });
    timer->start(10);
}

QAction* MenuAction(QMainWindow& window, const QString& text)
{
    for (QAction* action : window.findChildren<QAction*>())
        if (action->text() == text)
            return action;
    return nullptr;
}

// A table of GSM cells imported under TD-SCDMA, as the import menu once proposed for every file,
// is put right through the menus: each proposes the network the chosen table's columns or name
// suggest, the import adds the GSM cells, and the replacement puts a TD-SCDMA table's cells in
// place of the wrong ones.
TEST_F(QuillMainWindowTest, TheCellMenusProposeTheTablesNetworkAndAReplacementPutsAWrongImportRight)
{
    const QString gsm = folder.filePath("cells.csv");
    const QString td = folder.filePath("TD-SCDMA小区.csv");
    for (const auto& [path, text] :
         {std::pair{gsm, "CI,LAC,BCCH,BSIC\n501,5000,60,7\n"}, std::pair{td, "CI,LAC\n101,10\n"}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    ASSERT_TRUE(window->ImportCells(CString::FromQString(gsm), QuillSession::CellNetworks().front()));
    ASSERT_EQ(QuillSession::CellNetworks().front().name, std::string("TD-SCDMA"));

    std::vector<QString> proposed;
    const auto choose = [&](const char* menu, const QString& file) {
        AnswerDialogs({[file](QWidget* dialog) {
                           auto* files = qobject_cast<QFileDialog*>(dialog);
                           if (files) {
                               // The file name field takes the choice only while the user is not typing in it.
                               if (QWidget* typing = files->focusWidget())
                                   typing->clearFocus();
                               files->selectFile(file);
                               static_cast<QDialog*>(files)->accept();  // QFileDialog's, which checks the choice
                           }
                           return files != nullptr;
                       },
                       [&proposed](QWidget* dialog) {
                           auto* input = qobject_cast<QInputDialog*>(dialog);
                           if (input) {
                               proposed.push_back(input->textValue());
                               input->accept();
                           }
                           return input != nullptr;
                       }});
        QAction* action = MenuAction(*window, QString::fromUtf8(menu));
        ASSERT_NE(action, nullptr) << menu;
        action->trigger();
    };
    choose("导入小区表(&C)...", gsm);
    choose("替换小区表(&R)...", td);
    EXPECT_EQ(proposed, (std::vector<QString>{"GSM", "TD-SCDMA"}));
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes.front().str());

    CDBMapper mapper(CFactory::DatabasePathOf(project));
    CellParamRecord cell;
    EXPECT_EQ(mapper.GetGsmCellByCIAndLAC(501, 5000, cell), 1);
    EXPECT_EQ(mapper.GetCellByCI(101, cell), 1);
    EXPECT_EQ(mapper.GetCellByCI(501, cell), 0) << "the GSM cell imported as TD-SCDMA is gone";
}

}  // namespace

namespace {

// A log closed from the data tree while its layers are selected: every map window first lets go
// of the layers that show it (map, legend, selection), a window left without layers closes, one
// with a background map stays; then the log leaves the tree.
TEST_F(QuillMainWindowTest, ClosingALogRemovesItsLayersFromEveryMapWindowAndClosesAnEmptiedOne)
{
    const QString path = WriteFile("drive.csv", "#StreamName=UE1\n#Network=GSM\nMessageID,Longitude,Latitude,RxLev\n"
                                                "1,121.47,31.23,-70\n2,121.48,31.24,-75\n3,121.49,31.25,-80\n");
    const QString other = WriteFile("other.csv", "#StreamName=UE2\n#Network=GSM\nMessageID,Longitude,Latitude,RxLev\n"
                                                 "1,121.47,31.23,-60\n");
    ASSERT_TRUE(window->OpenLogs({CString::FromQString(path), CString::FromQString(other)}));
    // A copy: opening a shapefile may store its colour in the .shx.
    const QString mexico = QString::fromUtf8(std::getenv("GEOPANE_TESTDATA")) + "/shapefiles/mexico/lakes";
    for (const char* part : {".shp", ".shx", ".dbf"})
        ASSERT_TRUE(QFile::copy(mexico + part, folder.filePath(QStringLiteral("lakes") + part)));
    const CString lakes = CString::FromQString(folder.filePath("lakes.shp"));
    CString error;
    const auto open = [&](const char* name, const std::vector<CString>& maps) -> CGeopane* {
        EXPECT_TRUE(window->OpenMapWindow(name, maps, &error)) << error.GetString();
        QApplication::processEvents();
        return dynamic_cast<CGeopane*>(window->MainFrame().MDIGetActive()->GetActiveView());
    };
    CGeopane* alone = open("Map_1", {});
    CGeopane* withMap = open("Map_2", {lakes});
    ASSERT_TRUE(alone && withMap);
    for (const char* map : {"Map_1", "Map_2"}) {
        ASSERT_TRUE(window->ShowParameter(map, "UE1", "RxLev", &error)) << error.GetString();
        ASSERT_TRUE(window->ShowTrace(map, CString::FromQString(path), &error)) << error.GetString();
    }
    ASSERT_TRUE(window->ShowParameter("Map_2", "UE2", "RxLev", &error)) << error.GetString();
    QApplication::processEvents();
    const QPointer<QWidget> aloneWidget = alone->GetParentFrame()->m_hWnd;

    // In each window the layer is the legend's selected one and all its points are selected.
    const CString shown = ConstructLayerName("Map_2", "UE1", "RxLev", QuillMainWindow::kIELayerType);
    for (CGeopane* view : {alone, withMap}) {
        CString title;
        view->GetParentFrame()->GetWindowText(title);
        const CString name = ConstructLayerName(title, "UE1", "RxLev", QuillMainWindow::kIELayerType);
        ASSERT_NE(view->GetMapMgr().FindLayer(name), nullptr) << title.GetString();
        view->GetLegendViewPtr()->m_wndLegend.SelectLayer(name);
        ASSERT_TRUE(
            view->GetMapMgr().SetSelectedRecords(name, view->GetMapMgr().GetMapLayer(name).GetRecords().GetDispatch()));
        view->GetMapMgr().SetCurLayerName(name);
        view->GetMapMgr().SetStreamName("UE1");
    }
    ISubject* subject = session.Services().GetDataStream("UE1")->GetSubject(IDataStream::kStreamViewSubject);
    ASSERT_EQ(subject->GetObservers().size(), 2u);
    ASSERT_TRUE(window->ActivateStream("Map_2", "UE1", &error)) << error.GetString();
    CComboBox& streams = dynamic_cast<CMapFrame*>(withMap->GetParentFrame())->GetCellCoverComboList();
    const auto streamChoices = [&streams] {
        std::vector<CString> names;
        for (int item = 0; item < streams.GetCount(); ++item) {
            CString text;
            streams.GetLBText(item, text);
            if (streams.GetItemDataPtr(item))
                names.push_back(text);
        }
        return names;
    };
    ASSERT_EQ(streamChoices(), (std::vector<CString>{"UE1", "UE2"}));

    StreamTreeDock* tree = window->findChild<StreamTreeDock*>();
    QTreeWidgetItem* log = nullptr;
    for (int i = 0; i < tree->Tree()->topLevelItemCount(); ++i)
        if (tree->Tree()->topLevelItem(i)->text(0) == QStringLiteral("drive.csv"))
            log = tree->Tree()->topLevelItem(i);
    ASSERT_NE(log, nullptr);
    EXPECT_FALSE(tree->CloseLogAction()->isEnabled());
    tree->Tree()->setCurrentItem(log->child(0));  // a stream of the log closes the log
    ASSERT_TRUE(tree->CloseLogAction()->isEnabled());
    tree->CloseLogAction()->trigger();
    QApplication::processEvents();

    EXPECT_EQ(boxes, std::vector<CString>{});
    EXPECT_TRUE(aloneWidget.isNull()) << "the window without other layers closed";
    EXPECT_EQ(window->MapWindowCount(), 1);
    CMapMgr& manager = withMap->GetMapMgr();
    EXPECT_EQ(manager.FindLayer(shown), nullptr);
    EXPECT_FALSE(manager.IsLayerInMap(shown));
    EXPECT_EQ(withMap->GetLegendViewPtr()->m_wndLegend.FindLayerItem(shown), nullptr);
    EXPECT_EQ(manager.GetSelectedRecords(shown, nullptr), nullptr);
    for (const CString& name : manager.GetDataLayerNames())
        EXPECT_EQ(name.Find("UE1"), -1) << name.GetString() << ": a layer of the closed log";
    const CString kept = ConstructLayerName("Map_2", "UE2", "RxLev", QuillMainWindow::kIELayerType);
    EXPECT_NE(manager.FindLayer(kept), nullptr);
    EXPECT_EQ(manager.GetStreamName(), CString("UE2"));
    EXPECT_EQ(session.Services().GetDataStream("UE1"), nullptr);
    // The closed stream is no longer offered, nor the host's active stream.
    EXPECT_EQ(streamChoices(), std::vector<CString>{"UE2"});
    EXPECT_EQ(streams.GetCurSel(), -1);
    EXPECT_TRUE(g_strActiveStreamName.IsEmpty());
    EXPECT_EQ(tree->Tree()->topLevelItemCount(), 1);
    // The window still draws, and a log that is not open is refused.
    withMap->GetParentFrame()->m_hWnd->grab();
    EXPECT_FALSE(window->CloseLog(CString::FromQString(path), &error));
    EXPECT_EQ(error, CString("没有打开的日志 ") + CString::FromQString(path));
    window->CloseMapWindows();
}

}  // namespace

namespace {

class NotAMapView : public CView {};

// Producers deleted, told through the plug-in's entry: the layers whose parameter is one of them,
// exactly, leave the window, and a window so emptied closes; other views are refused.
TEST_F(QuillMainWindowTest, DeletedProducersTakeTheLayersTheyFeedAndAnEmptiedWindowCloses)
{
    const QString path =
        WriteFile("drive.csv", "#StreamName=UE1\n#Network=GSM\nMessageID,Longitude,Latitude,RxLev,RxLev_Sub\n"
                               "1,121.47,31.23,-70,-71\n2,121.48,31.24,-75,-76\n");
    ASSERT_TRUE(window->OpenLogs({CString::FromQString(path)}));
    CString error;
    ASSERT_TRUE(window->OpenMapWindow("Map_1", {}, &error)) << error.GetString();
    QApplication::processEvents();
    auto* view = dynamic_cast<CGeopane*>(window->MainFrame().MDIGetActive()->GetActiveView());
    ASSERT_NE(view, nullptr);
    for (const char* parameter : {"RxLev", "RxLev_Sub"})
        ASSERT_TRUE(window->ShowParameter("Map_1", "UE1", parameter, &error)) << error.GetString();
    const CString rxLev = ConstructLayerName("Map_1", "UE1", "RxLev", QuillMainWindow::kIELayerType);
    const CString rxLevSub = ConstructLayerName("Map_1", "UE1", "RxLev_Sub", QuillMainWindow::kIELayerType);

    NotAMapView other;
    const std::vector<CString> rxLevOnly{"RxLev"};
    EXPECT_EQ(plugin->DoBeforeDeleteProducer()(&other, &rxLevOnly), 0);
    EXPECT_EQ(plugin->DoBeforeDeleteProducer()(view, nullptr), 0);
    EXPECT_EQ(plugin->DoBeforeCloseLogFile()(&other, &rxLevOnly), 0);
    EXPECT_EQ(plugin->DoBeforeDeleteProducer()(view, &rxLevOnly), 1);
    EXPECT_EQ(view->GetMapMgr().FindLayer(rxLev), nullptr);
    ASSERT_NE(view->GetMapMgr().FindLayer(rxLevSub), nullptr) << "a parameter that only begins with the name stays";

    const std::vector<CString> rxLevSubOnly{"RxLev_Sub"};
    EXPECT_EQ(plugin->DoBeforeDeleteProducer()(view, &rxLevSubOnly), 1);
    QApplication::processEvents();
    EXPECT_EQ(window->MapWindowCount(), 0);
    EXPECT_EQ(boxes, std::vector<CString>{});
}

}  // namespace

namespace {

// The TD-SCDMA cells of a sample project's first two sites, the first sector of each.
constexpr int kFirstCell = 10001;
constexpr int kSecondSiteCell = 10011;

// The host's active stream is every map window's current stream and its stream choice; a click on
// a cell acts with the window's current tool as the user's click does, Ctrl held when asked.
TEST_F(QuillMainWindowTest, MapWindowsFollowTheActiveStreamAndACellIsClickedWithTheCurrentTool)
{
    SampleProjectOptions options;
    options.sites = 4;
    options.messages = 200;
    options.gsmLog = false;
    const QString sample = folder.filePath("Sample");
    const SampleProjectResult made = SampleProject::Make(sample.toStdString(), options);
    CString error;
    ASSERT_TRUE(window->OpenProject(CString::FromQString(sample), &error)) << error.GetString();
    ASSERT_TRUE(window->OpenLogs({made.logs.begin(), made.logs.end()}));
    ASSERT_TRUE(window->OpenMapWindow("Map_1", {}, &error)) << error.GetString();
    QApplication::processEvents();
    auto* view = dynamic_cast<CGeopane*>(window->MainFrame().MDIGetActive()->GetActiveView());
    ASSERT_NE(view, nullptr);
    const CellNetwork& td = *QuillSession::CellNetworkOf(Protocol::kTdScdma);
    ASSERT_TRUE(window->ShowNetworkLayer("Map_1", td, NetworkLayerKind::Cells, &error)) << error.GetString();

    CComboBox& streams = dynamic_cast<CMapFrame*>(view->GetParentFrame())->GetCellCoverComboList();
    for (const char* stream : {"LTE_Drive", "TD-SCDMA_Drive"}) {
        ASSERT_TRUE(window->ActivateStream("Map_1", stream, &error)) << error.GetString();
        EXPECT_EQ(g_strActiveStreamName, CString(stream));
        EXPECT_EQ(view->GetMapMgr().GetStreamName(), CString(stream));
        CString chosen;
        ASSERT_GE(streams.GetCurSel(), 0) << stream;
        streams.GetLBText(streams.GetCurSel(), chosen);
        EXPECT_EQ(chosen, CString(stream));
    }
    EXPECT_FALSE(window->ActivateStream("Map_1", "Nobody", &error));
    EXPECT_EQ(error, CString("没有打开的数据流 Nobody"));
    EXPECT_EQ(g_strActiveStreamName, CString("TD-SCDMA_Drive"));
    EXPECT_FALSE(window->ActivateStream("Map_2", "TD-SCDMA_Drive", &error));
    EXPECT_EQ(error, CString("没有地图窗口 Map_2"));

    // The cell-cover tool: a click chooses the cell alone, a Ctrl-click adds one.
    ASSERT_TRUE(window->SendMapCommand("Map_1", 32671));
    const CString coverage = ConstructLayerName("Map_1", "TD-SCDMA_Drive", "", 9);
    const auto chosen = [&]() -> std::set<std::pair<int, int>> {
        auto* layer = dynamic_cast<CSingleCellCoverageLayer*>(view->GetMapMgr().GetCoverageLayer(coverage));
        return layer ? layer->GetCells() : std::set<std::pair<int, int>>{{-1, -1}};
    };
    constexpr short kCtrl = 2;
    constexpr short kShift = 1;
    const struct {
        int ci;
        short keys;
        std::set<std::pair<int, int>> cells;
    } clicks[] = {
        {kFirstCell, 0, {{kFirstCell, -255}}},
        {kSecondSiteCell, kCtrl, {{kFirstCell, -255}, {kSecondSiteCell, -255}}},
        {kSecondSiteCell, kShift, {{kSecondSiteCell, -255}}},
    };
    for (const auto& click : clicks) {
        ASSERT_TRUE(window->ClickCell("Map_1", td, click.ci, -255, click.keys, &error)) << error.GetString();
        EXPECT_EQ(chosen(), click.cells) << click.ci << " " << click.keys;
    }
    EXPECT_GE(GetKeyState(VK_CONTROL), 0) << "no key stays held after the click";
    EXPECT_FALSE(window->ClickCell("Map_1", td, 99, -255, 0, &error));
    EXPECT_EQ(error, CString("地图窗口 Map_1 中没有显示 TD-SCDMA 小区 CI 99，无法点击"));
    const CellNetwork& gsm = *QuillSession::CellNetworkOf(Protocol::kGsm);
    EXPECT_FALSE(window->ClickCell("Map_1", gsm, 20001, 5000, 0, &error));
    EXPECT_EQ(error, CString("地图窗口 Map_1 中没有显示 GSM 小区 CI 20001 LAC 5000，无法点击"));
    EXPECT_EQ(boxes, std::vector<CString>{});

    // The select tool's click picks the cell, whose lines then go to the samples it serves.
    ASSERT_TRUE(window->ShowParameter("Map_1", "TD-SCDMA_Drive", "PCCPCH_RSCP", &error)) << error.GetString();
    ASSERT_TRUE(window->SendMapCommand("Map_1", 32608));
    ASSERT_TRUE(window->ClickCell("Map_1", td, kFirstCell, -255, 0, &error)) << error.GetString();
    const CString cells = ConstructLayerName("Map_1", "Network", "", 3);
    EXPECT_NE(view->GetMapMgr().GetSelectedRecords(cells, nullptr), nullptr);
    view->GetParentFrame()->m_hWnd->grab();
    EXPECT_GT(view->GetMapMgr().FindLayer(cells)->GetServingLineList().size(), 0u);
    window->CloseMapWindows();
}

// A relation added with the neighbour tool while a neighbour advice shows: the host analyses the
// stream's neighbours again, and the optimisation layer drops the samples whose missing neighbour
// that was.
TEST_F(QuillMainWindowTest, ARelationAddedWhileTheAdviceShowsAnalysesTheNeighboursAgain)
{
    // 10001 lists 10002, which nothing hears; its samples hear 10003, which it does not list.
    const QString cells = WriteFile(
        "cells.csv",
        "SiteName,CellName,CI,LAC,UARFCN,CellParameterID,CalCarrNum,CalCarrIn,Longitude,Latitude,Azimuth,BeamWidth\n"
        "S1,S1_1,10001,4000,10055,1,1,1,121.470,31.230,0,65\n"
        "S2,S2_1,10002,4000,10063,2,1,1,121.480,31.230,0,65\n"
        "S3,S3_1,10003,4000,10071,3,1,1,121.470,31.240,0,65\n");
    const CellNetwork& td = *QuillSession::CellNetworkOf(Protocol::kTdScdma);
    ASSERT_TRUE(window->ImportCells(CString::FromQString(cells), td));
    ASSERT_EQ(CFactory::Instance()->CreateDBMapper()->AddNeighbourRelation(10001, 10002, -255, -255, 1, 21), 1);
    const QString log = WriteFile("ue.csv", "#StreamName=UE1\n#Network=TD-SCDMA\nMessageID,Longitude,Latitude,UARFCN,"
                                            "CellParameterID,PCCPCH_RSCP,NborUARFCN_0,NborCellParameterID_0,"
                                            "NborPCCPCHRSCP_0\n1,121.4700,31.2320,10055,1,-70,10071,3,-75\n"
                                            "2,121.4705,31.2325,10055,1,-72,10071,3,-76\n");
    ASSERT_TRUE(window->OpenLogs({CString::FromQString(log)}));
    CString error;
    ASSERT_TRUE(window->OpenMapWindow("Map_1", {}, &error)) << error.GetString();
    ASSERT_TRUE(window->ShowNetworkLayer("Map_1", td, NetworkLayerKind::Cells, &error)) << error.GetString();
    ASSERT_TRUE(window->ActivateStream("Map_1", "UE1", &error)) << error.GetString();
    ASSERT_TRUE(window->ShowAnalysis("Map_1", "UE1", 21, &error)) << error.GetString();
    auto* view = dynamic_cast<CGeopane*>(window->MainFrame().MDIGetActive()->GetActiveView());
    ASSERT_NE(view, nullptr);
    CMapLayerBase* optimisation =
        view->GetMapMgr().GetNeighborOptimizeLayer(ConstructLayerName("Map_1", "UE1", "", 21));
    ASSERT_NE(optimisation, nullptr);
    EXPECT_EQ(optimisation->GetMapLayer().GetRecords().GetCount(), 2);
    IDataStream* stream = session.Services().GetDataStream("UE1");
    // The advice for 10001's neighbours, as "CI:advice".
    const auto advice = [&] {
        std::vector<std::string> texts;
        const ISubject* analysis = stream->GetSubject(21);
        const CStatResult* statistics = analysis ? stream->GetStatResult(analysis->GetStatKey()) : nullptr;
        for (const CCellInfoStatResult& cell :
             statistics ? statistics->GetNCellOptStatResult() : std::vector<CCellInfoStatResult>{})
            for (const Struct_NeighborCellAdvice& one : cell.GetOptAdvice())
                if (cell.GetSCellCI() == 10001)
                    texts.push_back(std::to_string(one.nCI) + ":" + one.strAdvice.GetString());
        return texts;
    };
    EXPECT_EQ(advice(), (std::vector<std::string>{"10003:建立邻区关系", "10002:删除邻区关系"}));

    // 10001's advice shown by the optimisation tool, then the relation to 10003 added by the
    // neighbour tool's Shift-click.
    ASSERT_TRUE(window->SendMapCommand("Map_1", 32740));
    ASSERT_TRUE(window->ClickCell("Map_1", td, 10001, -255, 0, &error)) << error.GetString();
    ASSERT_TRUE(view->GetMapMgr().HasNeighborAdviceLayer());
    ASSERT_TRUE(window->SendMapCommand("Map_1", 32726));
    ASSERT_TRUE(window->ClickCell("Map_1", td, 10001, -255, 0, &error)) << error.GetString();
    constexpr short kShift = 1;
    ASSERT_TRUE(window->ClickCell("Map_1", td, 10003, -255, kShift, &error)) << error.GetString();
    EXPECT_EQ(advice(), (std::vector<std::string>{"10003:保持邻区关系", "10002:删除邻区关系"}));
    EXPECT_EQ(optimisation->GetObserver()->GetSubject(), stream->GetSubject(21));
    EXPECT_EQ(optimisation->GetMapLayer().GetRecords().GetCount(), 0);
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes.front().str());
    window->CloseMapWindows();
}

// The sample's TD-SCDMA drive advises deleting relations and creating others; on the advice of a
// serving cell a Shift-click withdraws the advice to delete a relation and another adds one by
// hand, and leaving the tool shows both rows of the log.
TEST_F(QuillMainWindowTest, TheSampleDrivesAdviceIsEditedByHandAndTheLogShowsTheEdits)
{
    SampleProjectOptions options;
    options.gsmLog = false;
    options.lteLog = false;
    const QString sample = folder.filePath("Sample");
    const SampleProjectResult made = SampleProject::Make(sample.toStdString(), options);
    CString error;
    ASSERT_TRUE(window->OpenProject(CString::FromQString(sample), &error)) << error.GetString();
    ASSERT_TRUE(window->OpenLogs({made.logs.begin(), made.logs.end()}));
    ASSERT_TRUE(window->OpenMapWindow("Map_1", {}, &error)) << error.GetString();
    const CellNetwork& td = *QuillSession::CellNetworkOf(Protocol::kTdScdma);
    ASSERT_TRUE(window->ShowNetworkLayer("Map_1", td, NetworkLayerKind::Cells, &error)) << error.GetString();
    ASSERT_TRUE(window->ActivateStream("Map_1", "TD-SCDMA_Drive", &error)) << error.GetString();
    ASSERT_TRUE(window->ShowAnalysis("Map_1", "TD-SCDMA_Drive", 21, &error)) << error.GetString();
    IDataStream* stream = session.Services().GetDataStream("TD-SCDMA_Drive");
    const CStatResult* statistics = stream->GetStatResult(stream->GetSubject(21)->GetStatKey());
    ASSERT_NE(statistics, nullptr);
    ASSERT_TRUE(window->SendMapCommand("Map_1", 32740));

    // The first serving cell advised to delete a relation and to create another whose cells can be
    // clicked: its advice shown, the advice to delete withdrawn, a cell without advice added.
    auto* view = dynamic_cast<CGeopane*>(window->MainFrame().MDIGetActive()->GetActiveView());
    ASSERT_NE(view, nullptr);
    constexpr short kShift = 1;
    std::vector<NCellModifyRecord> expected;
    for (const CCellInfoStatResult& cell : statistics->GetNCellOptStatResult()) {
        const std::vector<Struct_NeighborCellAdvice> advice = cell.GetOptAdvice();
        const auto advised = [&](const char* text) {
            return std::find_if(advice.begin(), advice.end(),
                                [text](const auto& one) { return one.strAdvice == text; }) != advice.end();
        };
        if (!advised("删除邻区关系") || !advised("建立邻区关系") ||
            !window->ClickCell("Map_1", td, cell.GetSCellCI(), -255, 0, &error))
            continue;
        for (const Struct_NeighborCellAdvice& one : advice)
            if (one.strAdvice == "删除邻区关系" && window->ClickCell("Map_1", td, one.nCI, -255, kShift, &error)) {
                expected.push_back({cell.GetSCellCI(), -255, one.nCI, -255, 1, 1});
                break;
            }
        // A site's own cells are advised on: the next site's first cell is not.
        for (int ci = cell.GetSCellCI() + 10; expected.size() == 1 && ci < cell.GetSCellCI() + 100; ci += 10)
            if (std::none_of(advice.begin(), advice.end(), [ci](const auto& one) { return one.nCI == ci; }) &&
                window->ClickCell("Map_1", td, ci, -255, kShift, &error))
                expected.push_back({cell.GetSCellCI(), -255, ci, -255, 1, 0});
        if (!expected.empty())
            break;
    }
    ASSERT_EQ(expected.size(), 2u) << "the sample's drive advises no relation to delete that can be clicked";
    EXPECT_EQ(view->GetMapMgr().GetNCellModifyLog(), expected);
    std::vector<CString> actions;
    afx::testing::SetModalDriver([&](CDialog& dialog) {
        auto* list = static_cast<CListCtrl*>(dialog.GetDlgItem(3204));
        for (int row = 0; list && row < list->GetItemCount(); ++row)
            actions.push_back(list->GetItemText(row, 12));
    });
    ASSERT_TRUE(window->SendMapCommand("Map_1", 32608));
    EXPECT_EQ(actions, (std::vector<CString>{"删除", "添加"}));
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes.front().str());
    window->CloseMapWindows();
}

// A double click as the window system delivers it: press, release, double click, release.
void DoubleClick(QWidget& widget, const QPoint& point)
{
    QTest::mouseClick(&widget, Qt::LeftButton, {}, point);
    const QPointF global = widget.mapToGlobal(QPointF(point));
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(point), global, Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(&widget, &twice);
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, point);
}

// Opening a stream's parameter or its events in the data tree shows them and makes that stream
// the current one, as dragging them onto the legend does: the window's stream choice shows it and
// the analysis, scanner and automatic-coverage toolbars can be used on it.
TEST_F(QuillMainWindowTest, OpeningAStreamsItemInTheDataTreeMakesThatStreamCurrent)
{
    SampleProjectOptions options;
    options.sites = 4;
    options.messages = 200;
    options.gsmLog = false;
    const QString sample = folder.filePath("Sample");
    const SampleProjectResult made = SampleProject::Make(sample.toStdString(), options);
    CString error;
    ASSERT_TRUE(window->OpenProject(CString::FromQString(sample), &error)) << error.GetString();
    ASSERT_TRUE(window->OpenLogs({made.logs.begin(), made.logs.end()}));
    ASSERT_TRUE(window->OpenMapWindow("Map_1", {}, &error)) << error.GetString();
    window->show();
    QApplication::processEvents();
    auto* view = dynamic_cast<CGeopane*>(window->MainFrame().MDIGetActive()->GetActiveView());
    ASSERT_NE(view, nullptr);
    for (int protocol : {Protocol::kTdScdma, Protocol::kLte})
        ASSERT_TRUE(
            window->ShowNetworkLayer("Map_1", *QuillSession::CellNetworkOf(protocol), NetworkLayerKind::Cells, &error))
            << error.GetString();
    auto* frame = dynamic_cast<CMapFrame*>(view->GetParentFrame());
    ASSERT_NE(frame, nullptr);
    const auto usable = [&](CBCGPToolBar& bar, UINT id) {
        afx::RunIdleUpdates();
        const int index = bar.CommandToIndex(id);
        return index >= 0 && (bar.GetButtonStyle(index) & TBBS_DISABLED) == 0;
    };
    const auto toolbarsUsable = [&] {
        return std::vector<bool>{usable(frame->m_wndGISAnalyseBar, kCmdMapToolsFirstCellCover),
                                 usable(frame->m_wndScannerBar, kCmdMapToolsScannerCellCoverage),
                                 usable(frame->m_wndAutoCoverBar, kCmdMapToolAutoCoverFirst)};
    };
    ASSERT_EQ(toolbarsUsable(), std::vector<bool>(3, false)) << "no stream is current yet";

    StreamTreeDock* tree = window->findChild<StreamTreeDock*>();
    const auto itemOf = [&](const QString& stream, const QString& text) -> QTreeWidgetItem* {
        for (QTreeWidgetItem* item : tree->Tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive))
            if (item->parent() && item->parent()->text(0) == stream)
                return item;
        return nullptr;
    };
    CComboBox& streams = frame->GetCellCoverComboList();
    const struct {
        const char* stream;
        const char* item;
        CString layer;
    } cases[] = {
        {"TD-SCDMA_Drive", "PCCPCH_RSCP",
         ConstructLayerName("Map_1", "TD-SCDMA_Drive", "PCCPCH_RSCP", QuillMainWindow::kIELayerType)},
        {"LTE_Drive", "事件", CString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stream);
        QTreeWidgetItem* item = itemOf(QString::fromUtf8(c.stream), QString::fromUtf8(c.item));
        ASSERT_NE(item, nullptr);
        tree->Tree()->scrollToItem(item);
        DoubleClick(*tree->Tree()->viewport(), tree->Tree()->visualItemRect(item).center());
        QApplication::processEvents();
        EXPECT_EQ(boxes, std::vector<CString>{});
        if (!c.layer.IsEmpty())
            EXPECT_NE(view->GetMapMgr().FindLayer(c.layer), nullptr);
        else
            EXPECT_TRUE(view->GetMapMgr().HasEventLayer());
        EXPECT_EQ(g_strActiveStreamName, CString(c.stream));
        EXPECT_EQ(view->GetMapMgr().GetStreamName(), CString(c.stream));
        CString chosen;
        ASSERT_GE(streams.GetCurSel(), 0);
        streams.GetLBText(streams.GetCurSel(), chosen);
        EXPECT_EQ(chosen, CString(c.stream));
        EXPECT_EQ(toolbarsUsable(), std::vector<bool>(3, true));
    }
    window->CloseMapWindows();
}

// The stream box of the cell-cover bar shows the window's current stream. After the analysis of the
// scanner stream made that one current, choosing the handset's stream in the box, as the user does,
// makes it current again, and the handset coverage commands work on it; a header chosen changes
// nothing of it.
TEST_F(QuillMainWindowTest, AStreamChosenInTheStreamBoxBecomesTheCurrentStream)
{
    SampleProjectOptions options;
    options.sites = 4;
    options.messages = 200;
    options.gsmLog = false;
    options.lteLog = false;
    const QString sample = folder.filePath("Sample");
    const SampleProjectResult made = SampleProject::Make(sample.toStdString(), options);
    CString error;
    ASSERT_TRUE(window->OpenProject(CString::FromQString(sample), &error)) << error.GetString();
    ASSERT_TRUE(window->OpenLogs({made.logs.begin(), made.logs.end()}));
    ASSERT_TRUE(window->OpenMapWindow("Map_1", {}, &error)) << error.GetString();
    auto* view = dynamic_cast<CGeopane*>(window->MainFrame().MDIGetActive()->GetActiveView());
    ASSERT_NE(view, nullptr);
    const CellNetwork& td = *QuillSession::CellNetworkOf(Protocol::kTdScdma);
    ASSERT_TRUE(window->ShowNetworkLayer("Map_1", td, NetworkLayerKind::Cells, &error)) << error.GetString();
    ASSERT_TRUE(window->ShowParameter("Map_1", "TD-SCDMA_Drive", "PCCPCH_RSCP", &error)) << error.GetString();
    ASSERT_TRUE(window->ShowAnalysis("Map_1", "TD-SCDMA_Drive_Scanner", 16, &error)) << error.GetString();
    ASSERT_EQ(view->GetMapMgr().GetStreamName(), CString("TD-SCDMA_Drive_Scanner"));

    auto* box = qobject_cast<QComboBox*>(
        dynamic_cast<CMapFrame*>(view->GetParentFrame())->GetCellCoverComboList().GetSafeHwnd());
    ASSERT_NE(box, nullptr);
    const auto choose = [box](int item) {
        box->setCurrentIndex(item);
        emit box->activated(item);
        QApplication::processEvents();
    };
    const int handset = box->findText(QStringLiteral("TD-SCDMA_Drive"));
    ASSERT_GT(handset, 0);
    choose(handset);
    EXPECT_EQ(g_strActiveStreamName, CString("TD-SCDMA_Drive"));
    EXPECT_EQ(view->GetMapMgr().GetStreamName(), CString("TD-SCDMA_Drive"));
    EXPECT_EQ(box->currentText(), QStringLiteral("TD-SCDMA_Drive"));
    ASSERT_TRUE(window->SendMapCommand("Map_1", kCmdMapToolsFirstCellCover));
    EXPECT_EQ(boxes, std::vector<CString>{});
    EXPECT_NE(view->GetMapMgr().GetCoverageLayer(ConstructLayerName("Map_1", "TD-SCDMA_Drive", "", 10)), nullptr);

    choose(0);
    EXPECT_EQ(view->GetCurCoverStream(), nullptr);
    EXPECT_EQ(view->GetMapMgr().GetStreamName(), CString("TD-SCDMA_Drive"));
    EXPECT_EQ(g_strActiveStreamName, CString("TD-SCDMA_Drive"));
    window->CloseMapWindows();
}

// The name of the layer of that type on the view's map; empty when there is none.
CString LayerOfType(CGeopane& view, int type)
{
    for (const CString& name : view.GetMapMgr().GetMapLayerNames()) {
        const CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(name);
        if (setting && setting->GetLayerType() == type)
            return name;
    }
    return CString();
}

// The pixels the map of the view draws with only the named layer shown (none: every layer
// hidden), its overlays included.
int InkOfLayerAlone(CGeopane& view, const CString& shown)
{
    CMapMgr& layers = view.GetMapMgr();
    std::vector<moLib::CMoMapLayer> hidden;
    for (const CString& name : layers.GetMapLayerNames()) {
        moLib::CMoMapLayer layer = layers.GetMapLayer(name);
        if (name != shown && !layer.IsEmpty() && layer.GetVisible()) {
            layer.SetVisible(FALSE);
            hidden.push_back(layer);
        }
    }
    view.OnMapToolsRefresh();
    QApplication::processEvents();
    const QImage picture = view.GetMapWnd()->GetSafeHwnd()->grab().toImage();
    for (moLib::CMoMapLayer& layer : hidden)
        layer.SetVisible(TRUE);
    return InkPixels(picture);
}

// An analysis layer of every kind, saved with its window, is drawn when the project opens again,
// and a new run of its analysis on the reopened project (the log opened again: a project opens
// without logs) draws it anew.
TEST_F(QuillMainWindowTest, ASavedAnalysisLayerOfEveryKindReopensDrawnAndARunAgainDrawsIt)
{
    // The sample's drive has segments of every problem category.
    SampleProjectOptions options;
    options.gsmLog = false;
    options.lteLog = false;
    const QString sample = folder.filePath("Sample");
    SampleProject::Make(sample.toStdString(), options);
    window->resize(1280, 800);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    constexpr const char* kDrive = "TD-SCDMA_Drive";
    constexpr const char* kScanner = "TD-SCDMA_Drive_Scanner";
    constexpr UINT kAnalysis = kShowAnalysis;
    const MapAnalysisRun runs[] = {
        {9, kDrive, 32671, kFirstCell},
        {10, kDrive, 32672, 0},
        {11, kDrive, 32673, 0},
        {12, kDrive, 32674, 0},
        {13, kDrive, 32675, 0},
        {14, kDrive, 32676, 0},
        {15, kDrive, 32677, 0},
        {16, kScanner, kAnalysis, 0},
        {17, kScanner, 32717, kFirstCell},
        {18, kScanner, 32718, kFirstCell},
        {21, kScanner, kAnalysis, 0},
        {39, kDrive, 33155, 0},
        {41, kDrive, 33156, kFirstCell},
        {25, "", 32728, 0},
        {27, "", 32729, 0},
        {28, "", 32730, kFirstCell},
        {48, kDrive, 33300, 0},
        {52, kDrive, 33304, 0},
        {54, kDrive, 33306, 0},
    };
    const CellNetwork& td = *QuillSession::CellNetworkOf(Protocol::kTdScdma);
    CString error;
    for (const auto& run : runs) {
        SCOPED_TRACE(testing::Message() << "layer type " << run.type);
        const QString copy = folder.filePath(QString("Run%1").arg(run.type));
        std::filesystem::copy(sample.toStdString(), copy.toStdString(), std::filesystem::copy_options::recursive);
        const CString project = CString::FromQString(copy);
        const std::vector<CString> logs{project + "/Logs/TD-SCDMA_Drive.csv"};
        const auto analyse = [&] {
            ASSERT_TRUE(window->OpenLogs(logs));
            ASSERT_EQ(RunMapAnalysis(*window, "Map_1", run), CString());
        };
        // ofItsKind: the layer is one of its kind, which follows its data, not a plain map layer.
        const auto drawn = [&](const char* when, bool ofItsKind) {
            auto* view = dynamic_cast<CGeopane*>(window->MainFrame().MDIGetActive()->GetActiveView());
            ASSERT_NE(view, nullptr) << when;
            const CString name = LayerOfType(*view, run.type);
            ASSERT_FALSE(name.IsEmpty()) << when;
            EXPECT_GT(InkOfLayerAlone(*view, name) - InkOfLayerAlone(*view, ""), 20) << when;
            if (ofItsKind) {
                EXPECT_NE(view->GetMapMgr().FindLayer(name), nullptr) << when;
            }
        };
        ASSERT_TRUE(window->OpenProject(project, &error)) << error.GetString();
        ASSERT_TRUE(window->OpenMapWindow("Map_1", {}, &error)) << error.GetString();
        ASSERT_TRUE(window->ShowNetworkLayer("Map_1", td, NetworkLayerKind::Cells, &error)) << error.GetString();
        analyse();
        drawn("when made", true);
        ASSERT_TRUE(window->SaveProject(&error)) << error.GetString();
        ASSERT_TRUE(window->OpenProject(project, &error)) << error.GetString();
        QApplication::processEvents();
        drawn("reopened", false);
        analyse();
        drawn("run again", true);
        window->CloseMapWindows();
    }
    EXPECT_EQ(boxes, std::vector<CString>{});
}

// A file of a shapefile set (.shp, .shx, .dbf): its bytes and when it was last written.
struct ShapefilePart {
    std::string bytes;
    std::filesystem::file_time_type written;
};

// The files of the shapefile sets in the folder, by file name.
std::map<std::string, ShapefilePart> ShapefileParts(const std::filesystem::path& folder)
{
    std::map<std::string, ShapefilePart> parts;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string extension = entry.path().extension().string();
        if (extension == ".shp" || extension == ".shx" || extension == ".dbf")
            parts[entry.path().filename().string()] = {ReadFile(entry.path().string()), entry.last_write_time()};
    }
    return parts;
}

// A saved layer of every kind a project reopens, shown again once its log is open again, writes
// the very bytes its first showing wrote: a layer reopened before its stream was open describes
// its table for that stream when it loads (an LTE or TD-SCDMA parameter layer kept its file's
// columns of cell, code and channel empty). The cell layer every run shows is among them.
TEST_F(QuillMainWindowTest, ALayerOfEveryKindShownAgainOnTheReopenedProjectWritesWhatItsFirstShowingWrote)
{
    SampleProjectOptions options;
    options.gsmLog = false;
    options.messages = 1000;
    const QString sample = folder.filePath("Sample");
    SampleProject::Make(sample.toStdString(), options);
    constexpr const char* kTd = "TD-SCDMA_Drive";
    constexpr const char* kLte = "LTE_Drive";
    constexpr const char* kScanner = "TD-SCDMA_Drive_Scanner";
    constexpr int kCustomEvent = 2;
    const CellNetwork& td = *QuillSession::CellNetworkOf(Protocol::kTdScdma);
    CString error;
    const auto showParameter = [&](const char* stream, const char* parameter) {
        return [=, this, &error] {
            EXPECT_TRUE(window->ShowParameter("Map_1", stream, parameter, &error)) << error.GetString();
        };
    };
    const auto runCommand = [&](const char* stream, UINT command, int clicked = 0) {
        return [=, this, &error] {
            ASSERT_TRUE(window->ActivateStream("Map_1", stream, &error)) << error.GetString();
            ASSERT_TRUE(window->SendMapCommand("Map_1", command));
            if (clicked) {
                EXPECT_TRUE(window->ClickCell("Map_1", td, clicked, -255, 0, &error)) << error.GetString();
            }
        };
    };
    const auto runAnalysis = [&](int type) {
        return [=, this, &error] {
            EXPECT_TRUE(window->ShowAnalysis("Map_1", kScanner, type, &error)) << error.GetString();
        };
    };
    const struct {
        const char* kind;
        std::function<void()> show;
    } runs[] = {
        {"LTE parameter", showParameter(kLte, "PBCH_RSRP")},
        {"TD-SCDMA parameter", showParameter(kTd, "PCCPCH_RSCP")},
        {"scanned parameter", showParameter(kScanner, "PCCPCH_RSCP_Scan_1")},
        {"events", [&] { EXPECT_TRUE(window->ShowEvents("Map_1", kLte, &error)) << error.GetString(); }},
        {"custom event",
         [&] {
             const CString name = ConstructLayerName("Map_1", kLte, "小区重选", QuillMainWindow::kEventLayerType);
             ISubject* subject = session.Services().GetDataStream(kLte)->GetSubject(IDataStream::kStreamViewSubject);
             EXPECT_TRUE(window->ShowSubjectOnMap("Map_1", name, kCustomEvent, subject));
         }},
        {"sites",
         [&] {
             EXPECT_TRUE(window->ShowNetworkLayer("Map_1", td, NetworkLayerKind::Sites, &error)) << error.GetString();
         }},
        {"network-wide lines",
         [&] {
             showParameter(kTd, "PCCPCH_RSCP")();
             auto* view = dynamic_cast<CGeopane*>(window->MainFrame().MDIGetActive()->GetActiveView());
             ASSERT_NE(view, nullptr);
             view->RefreshLineCellLayer();
         }},
        {"single cell coverage", runCommand(kTd, 32671, kFirstCell)},
        {"strongest cell coverage", runCommand(kTd, 32672)},
        {"second cell coverage", runCommand(kTd, 32673)},
        {"valid cell coverage", runCommand(kTd, 32674)},
        {"over-angle coverage", runCommand(kTd, 32675)},
        {"over-distance coverage", runCommand(kTd, 32676)},
        {"no dominant cell coverage", runCommand(kTd, 32677)},
        {"pilot pollution", runAnalysis(16)},
        {"scanner cell coverage", runCommand(kScanner, 32717, kFirstCell)},
        {"scanner cell over-coverage", runCommand(kScanner, 32718, kFirstCell)},
        {"neighbour optimisation", runAnalysis(21)},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.kind);
        const QString copy = folder.filePath(QString("Run_") + run.kind);
        std::filesystem::copy(sample.toStdString(), copy.toStdString(), std::filesystem::copy_options::recursive);
        const CString project = CString::FromQString(copy);
        const std::vector<CString> logs{project + "/Logs/TD-SCDMA_Drive.csv", project + "/Logs/LTE_Drive.csv"};
        const auto show = [&] {
            ASSERT_TRUE(window->OpenLogs(logs));
            ASSERT_TRUE(window->ShowNetworkLayer("Map_1", td, NetworkLayerKind::Cells, &error)) << error.GetString();
            run.show();
            QApplication::processEvents();
            ASSERT_TRUE(window->LayersWritten());
        };
        ASSERT_TRUE(window->OpenProject(project, &error)) << error.GetString();
        ASSERT_TRUE(window->OpenMapWindow("Map_1", {}, &error)) << error.GetString();
        show();
        const std::map<std::string, ShapefilePart> first = ShapefileParts(copy.toStdString() + "/Map");
        ASSERT_TRUE(window->SaveProject(&error)) << error.GetString();
        ASSERT_TRUE(window->OpenProject(project, &error)) << error.GetString();
        show();
        const std::map<std::string, ShapefilePart> again = ShapefileParts(copy.toStdString() + "/Map");
        EXPECT_GT(first.size(), 6u) << "the zones, the cells and what the run shows";
        EXPECT_EQ(again.size(), first.size());
        for (const auto& [name, part] : first) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(again.contains(name));
            EXPECT_TRUE(again.at(name).bytes == part.bytes);
            // Every layer but the zones, which the run does not show, was written again.
            if (!name.starts_with("ZoneLayer.")) {
                EXPECT_NE(again.at(name).written, part.written);
            }
        }
        window->CloseMapWindows();
    }
    EXPECT_EQ(boxes, std::vector<CString>{});
}

}  // namespace
