#pragma once
// A map window of the plug-in in a host main window, on a project (built-in IE and event tables)
// in a temporary folder, with message boxes printed instead of shown; and a log's streams read
// from generated text.

#include "afx/core/CWinApp.h"
#include "afx/dialogs/MessageBox.h"
#include "afx/frames/CMDIFrameWnd.h"
#include "basekit/project/CProject.h"
#include "basekit/project/DefaultEvents.h"
#include "basekit/project/DefaultIETable.h"
#include "feedsource/log/LogFileReader.h"
#include "feedsource/log/ParametersColumnCatalog.h"
#include "feedsource/stream/CLogFile.h"
#include "frame/CMapFrame.h"
#include "panehost/CViewBase.h"
#include "panehost/CViewCreator.h"
#include "view/CGeopane.h"

#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <string>

extern "C" CViewCreator* CreateViewCreator();

struct MapWindowScene {
    MapWindowScene(int width, int height)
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
        frame = dynamic_cast<CMapFrame*>(window->GetFrame());
        view = frame->GetGeopanePtr();
    }

    QTemporaryDir projectDir;
    CWinApp app;
    CMDIFrameWnd* mainFrame = nullptr;
    std::unique_ptr<CViewCreator> creator{CreateViewCreator()};
    std::unique_ptr<CViewBase> window;
    CMapFrame* frame = nullptr;
    CGeopane* view = nullptr;
};

// The streams of a log read from its text with the built-in IE table.
inline std::unique_ptr<CLogFile> ReadBenchLog(const std::string& text)
{
    static const CParameters table = MakeDefaultIETable();
    auto catalog = std::make_shared<ParametersColumnCatalog>(table);
    return CLogFile::FromResult("bench.csv", LogFileReader::ReadText(text, "bench.csv", *catalog), catalog, {});
}
