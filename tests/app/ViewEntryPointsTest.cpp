// The plug-in as the host loads it: a library that is missing or lacks the entries is
// refused with the path and the reason; the view operations called through its C entries
// reach the map view the creator made and refuse any other view.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "GeopanePlugin.h"
#include "afx/core/CWinApp.h"
#include "afx/dialogs/MessageBox.h"
#include "afx/frames/CMDIFrameWnd.h"
#include "afx/frames/CView.h"
#include "feedsource/CServiceManager.h"
#include "panehost/CViewBase.h"
#include "panehost/CViewCreator.h"
#include "view/CGeopane.h"

namespace {

class PlainView : public CView {};

TEST(ViewEntryPointsTest, LibrariesWithoutThePluginsEntriesAreRefusedWithTheirPaths)
{
    std::string error;
    EXPECT_EQ(GeopanePlugin::Load({}, error), nullptr);
    EXPECT_FALSE(error.empty());
    // A real library without the entries, then one that does not exist.
    const std::string other = QT_LIBRARY_PATH;
    EXPECT_EQ(GeopanePlugin::Load({other, "/nonexistent/libgeopane.so"}, error), nullptr);
    EXPECT_NE(error.find(other + ": 缺少插件入口"), std::string::npos) << error;
    EXPECT_NE(error.find("/nonexistent/libgeopane.so: "), std::string::npos) << error;
}

TEST(ViewEntryPointsTest, ServicesReachTheMapViewAndOtherViewsAreRefused)
{
    std::string error;
    std::unique_ptr<GeopanePlugin> plugin = GeopanePlugin::Load({"/nonexistent/libgeopane.so", GEOPANE_PLUGIN}, error);
    ASSERT_NE(plugin, nullptr) << error;
    EXPECT_EQ(plugin->Path(), GEOPANE_PLUGIN);
    const InitServiceMgrFn initServiceMgr = plugin->InitServiceMgr();
    const OpenMapFn openMap = plugin->OpenMap();

    CWinApp app;
    auto* mainFrame = new CMDIFrameWnd;
    ASSERT_TRUE(mainFrame->Create(nullptr, "Halvane Quill", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1000, 700)));
    app.m_pMainWnd = mainFrame;
    // Linked in, the plug-in's own application came first and is the one the framework asks.
    AfxGetApp()->m_pMainWnd = mainFrame;
    ASSERT_TRUE(plugin->Creator().Register(&app));
    std::unique_ptr<CViewBase> window(plugin->Creator().CreateView("地图"));
    ASSERT_NE(window, nullptr);
    QApplication::processEvents();

    CServiceManager services(nullptr, {});
    EXPECT_EQ(initServiceMgr(window->GetView(), &services), 1);
    auto* view = dynamic_cast<CGeopane*>(window->GetView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetSevMgrPtr(), &services);
    const std::vector<CString> files;
    EXPECT_EQ(openMap(window->GetView(), &files, 0, nullptr), 1);
    // What did not open is added to what the host has gathered, each file told in a box.
    int told = 0;
    afx::testing::SetMessageBoxHook([&told](const afx::testing::MessageBoxRecord&) {
        ++told;
        return IDOK;
    });
    const std::vector<CString> missing{"/nonexistent/a.shp", "/nonexistent/b.tif"};
    MapFilesNotOpened notOpened{{"earlier.shp"}, {}};
    EXPECT_EQ(openMap(window->GetView(), &missing, 0, &notOpened), 1);
    afx::testing::SetMessageBoxHook(nullptr);
    EXPECT_EQ(notOpened.failed, (std::vector<CString>{"earlier.shp", missing[0], missing[1]}));
    EXPECT_TRUE(notOpened.nameTaken.empty());
    EXPECT_EQ(told, 2);

    // The neighbour changes the view logged are forgotten.
    view->GetMapMgr().LogNeighbourChange({101, -255, 102, -255, 1, 0});
    EXPECT_EQ(plugin->ClearNCellModifyContent()(window->GetView()), 1);
    EXPECT_TRUE(view->GetMapMgr().GetNCellModifyLog().empty());

    PlainView other;
    EXPECT_EQ(plugin->ClearNCellModifyContent()(&other), 0);
    EXPECT_EQ(initServiceMgr(&other, &services), 0);
    EXPECT_EQ(initServiceMgr(nullptr, &services), 0);
    EXPECT_EQ(openMap(&other, &files, 0, nullptr), 0);
    EXPECT_EQ(openMap(window->GetView(), nullptr, 0, nullptr), 0);
    EXPECT_EQ(plugin->PrintMap()(&other), 0);
    EXPECT_EQ(plugin->PrintMap()(nullptr), 0);
    EXPECT_EQ(plugin->ExportMap()(&other, kMapPictureClipboard), 0);
    EXPECT_EQ(plugin->ExportMap()(window->GetView(), kMapPictureEmf + 1), 0);
    EXPECT_EQ(view->GetSevMgrPtr(), &services);

    window.reset();
    mainFrame->DestroyWindow();
    app.m_pMainWnd = nullptr;
    AfxGetApp()->m_pMainWnd = nullptr;
}

}  // namespace
