/*
 * SetUp loads the plug-in, takes its creator and a test switch by symbol name, then builds the
 * host app and main window that map windows need. Open asks the creator for a view and keeps the
 * wrapper, so TearDown can release the views before the main window and the creator. Message box
 * texts collect in boxes for a test to check or clear.
 */
#pragma once
// A host for map windows in tests: the plug-in loaded with dlopen, an MDI main window, the
// creator, message boxes recorded (answered OK), and Open() making one map window.

#include <gtest/gtest.h>

#include <QApplication>
#include <dlfcn.h>
#include <memory>
#include <vector>

#include "afx/core/CWinApp.h"
#include "afx/dialogs/MessageBox.h"
#include "afx/frames/CMDIFrameWnd.h"
#include "afx/window/CMenu.h"
#include "frame/CMapFrame.h"
#include "panehost/CViewBase.h"
#include "panehost/CViewCreator.h"

class MapWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        library = dlopen(GEOPANE_PLUGIN, RTLD_NOW);
        ASSERT_NE(library, nullptr) << dlerror();
        auto make = reinterpret_cast<CreateViewCreatorFn>(dlsym(library, kCreateViewCreatorSymbol));
        ASSERT_NE(make, nullptr);
        creator.reset(make());
        setMissing = reinterpret_cast<void (*)(int)>(dlsym(library, "GeopaneSetMapControlMissingForTesting"));
        ASSERT_NE(setMissing, nullptr);

        hostApp = std::make_unique<CWinApp>();
        mainFrame = new CMDIFrameWnd;
        ASSERT_TRUE(mainFrame->Create(nullptr, "Halvane Quill", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1200, 800)));
        hostApp->m_pMainWnd = mainFrame;
        AfxGetApp()->m_pMainWnd = mainFrame;
        mainFrame->ShowWindow(SW_SHOW);
        // The hook captures this fixture, so TearDown has to remove it before the fixture dies.
        afx::testing::SetMessageBoxHook([this](const afx::testing::MessageBoxRecord& box) {
            boxes.push_back(box.text);
            return IDOK;
        });
    }
    void TearDown() override
    {
        afx::testing::SetMessageBoxHook(nullptr);
        afx::testing::SetPopupMenuChooser(nullptr);
        // GoogleTest runs TearDown even after a failed assertion in SetUp, so the pointer can
        // still be null. The switch is reset because the library stays loaded and would carry its
        // state into the next test.
        if (setMissing)
            setMissing(0);
        wrappers.clear();
        if (mainFrame)
            mainFrame->DestroyWindow();
        AfxGetApp()->m_pMainWnd = nullptr;
        hostApp.reset();
        creator.reset();
        // The library stays loaded: the host application holds its template.
    }

    // Null when the creator makes no view or its frame is not a CMapFrame.
    CMapFrame* Open(const char* title)
    {
        CViewBase* wrapper = creator->CreateView(title);
        if (!wrapper)
            return nullptr;
        wrappers.emplace_back(wrapper);
        // Lets events queued during creation run before the test uses the frame.
        QApplication::processEvents();
        return dynamic_cast<CMapFrame*>(wrapper->GetFrame());
    }

    void* library = nullptr;
    std::unique_ptr<CViewCreator> creator;
    void (*setMissing)(int) = nullptr;
    std::unique_ptr<CWinApp> hostApp;
    CMDIFrameWnd* mainFrame = nullptr;
    std::vector<std::unique_ptr<CViewBase>> wrappers;
    std::vector<CString> boxes;
};
