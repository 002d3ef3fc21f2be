#pragma once
// A map window of the plug-in in a host main window, on a project in a temporary folder, for the
// benchmarks that run the plug-in's own roads. Message boxes go to standard error, answered OK.

#include "afx/core/CWinApp.h"
#include "afx/dialogs/MessageBox.h"
#include "afx/frames/CMDIFrameWnd.h"
#include "basekit/project/CProject.h"
#include "basekit/project/DefaultEvents.h"
#include "basekit/project/DefaultIETable.h"
#include "frame/CMapFrame.h"
#include "panehost/CViewBase.h"
#include "panehost/CViewCreator.h"
#include "view/CGeopane.h"

#include <QTemporaryDir>

#include <cstdio>
#include <memory>

extern "C" CViewCreator* CreateViewCreator();

struct BenchMapWindow {
    // The main window of width x height pixels.
    BenchMapWindow(int width, int height)
    {
        afx::testing::SetMessageBoxHook([](const afx::testing::MessageBoxRecord& box) {
            std::fprintf(stderr, "message: %s\n", box.text.GetString());
            return IDOK;
        });
        CString error;
        g_project->Create(projectDir.path().toUtf8().constData(), &error);
        g_project->SetTables(MakeDefaultIETable(), MakeDefaultEvents());
        mainFrame = new CMDIFrameWnd;
        mainFrame->Create(nullptr, "Halvane Quill", WS_OVERLAPPEDWINDOW, CRect(0, 0, width, height));
        app.m_pMainWnd = mainFrame;
        creator->Register(&app);
        window.reset(creator->CreateView("地图窗口"));
        view = dynamic_cast<CMapFrame*>(window->GetFrame())->GetGeopanePtr();
    }

    QTemporaryDir projectDir;
    CWinApp app;
    CMDIFrameWnd* mainFrame = nullptr;  // deletes itself with its window
    std::unique_ptr<CViewCreator> creator{CreateViewCreator()};
    std::unique_ptr<CViewBase> window;
    CGeopane* view = nullptr;
};
