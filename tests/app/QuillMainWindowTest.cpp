// The host's main window on the loaded plug-in: saving the project records the map windows
// open at that moment, and nothing of windows the user has closed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <memory>

#include "GeopanePlugin.h"
#include "QuillMainWindow.h"
#include "QuillSession.h"
#include "afx/CWinApp.h"
#include "basekit/project/CProject.h"

namespace {

std::vector<CString> SavedWindowNames(const CString& project)
{
    CString error;
    EXPECT_TRUE(g_project->Open(project, &error)) << error.GetString();
    std::vector<CString> names;
    for (const struct_GEOPANESETTING& window : g_project->GetGeopanes())
        names.push_back(window.m_strName);
    return names;
}

TEST(QuillMainWindowTest, SavingTheProjectRecordsTheOpenMapWindows)
{
    std::string loadError;
    std::unique_ptr<GeopanePlugin> plugin = GeopanePlugin::Load({GEOPANE_PLUGIN}, loadError);
    ASSERT_NE(plugin, nullptr) << loadError;
    QTemporaryDir folder;
    const CString project = CString::FromQString(folder.filePath("Project"));
    QuillSession session;
    CString error;
    ASSERT_TRUE(session.CreateProject(project, &error)) << error.GetString();
    {
        // Linked in, the plug-in's application is the framework's one.
        QuillMainWindow window(session, *plugin, *AfxGetApp());
        ASSERT_TRUE(window.Initialise(&error)) << error.GetString();
        ASSERT_TRUE(window.OpenMapWindow("Map_1", {}, &error)) << error.GetString();
        ASSERT_TRUE(window.OpenMapWindow("Map_2", {}, &error)) << error.GetString();
        QApplication::processEvents();
        ASSERT_TRUE(window.SaveProject(&error)) << error.GetString();
        EXPECT_EQ(SavedWindowNames(project), (std::vector<CString>{"Map_1", "Map_2"}));

        window.CloseMapWindows();
        QApplication::processEvents();
        EXPECT_EQ(window.MapWindowCount(), 0);
        ASSERT_TRUE(window.SaveProject(&error)) << error.GetString();
        EXPECT_TRUE(SavedWindowNames(project).empty());
    }
    g_project->Close();
}

}  // namespace
