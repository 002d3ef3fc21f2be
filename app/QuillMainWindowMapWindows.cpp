// The host's map windows: made through the plug-in's creator and handed the services, found by
// their title, the active one, closed together; the subjects the views ask for shown on them.
#include <QCoreApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <algorithm>

#include "GeopanePlugin.h"
#include "QuillMainWindow.h"
#include "QuillMainWindowSupport.h"
#include "QuillSession.h"
#include "UserReport.h"
#include "afx/core/Constants.h"
#include "afx/frames/CFrameWnd.h"
#include "afx/frames/CMDIChildWnd.h"
#include "afx/frames/CMDIFrameWnd.h"
#include "afx/frames/CView.h"
#include "afx/frames/MdiChildBatch.h"
#include "feedsource/CServiceManager.h"
#include "listenkit/IObserver.h"
#include "listenkit/ISubject.h"
#include "panehost/CViewBase.h"
#include "panehost/CViewCreator.h"

namespace {

// Map files the host opens go under what the window shows, in the order given (the first highest).
constexpr int kMapFilesAtBottom = 1;

}  // namespace

// Makes a new window without looking for one of the same title; ShowMapWindow is the entry that
// reuses an open one. The window is shown maximized only if AddMapWindow succeeded.
bool QuillMainWindow::OpenMapWindow(const CString& name, const std::vector<CString>& mapFiles, CString* error,
                                    MapFilesNotOpened* notOpened)
{
    int cut = 0;
    const CString title = BoundedName(name, cut);
    ReportCutNames(cut);
    CFrameWnd* frame = AddMapWindow(title, mapFiles, error, notOpened);
    // AddMapWindow appends to m_windows, so the last entry is the window just made.
    if (frame)
        m_windows.back().wrapper->ShowWindow(WND_MAXIMIZED);
    return frame != nullptr;
}

bool QuillMainWindow::ShowMapWindow(const CString& name, const std::vector<CString>& mapFiles, CString* error,
                                    MapFilesNotOpened* notOpened)
{
    int cut = 0;
    // Windows carry the bounded title, so the lookup must use it too; a name long enough to be cut
    // would otherwise miss its own window and open a second one.
    const CString title = BoundedName(name, cut);
    ReportCutNames(cut);
    MapWindow* window = FindMapWindow(title);
    if (!window)
        return OpenMapWindow(title, mapFiles, error, notOpened);
    if (!mapFiles.empty())
        m_plugin.OpenMap()(window->wrapper->GetView(), &mapFiles, kMapFilesAtBottom, notOpened);
    window->wrapper->ShowWindow(WND_MAXIMIZED);
    m_frame->MDIActivate(window->wrapper->GetFrame());
    return true;
}

// Registers a window but neither sizes nor activates it, which lets the project restore place it
// from its saved record. The returned frame is for immediate use; the entry in m_windows keeps the
// wrapper.
CFrameWnd* QuillMainWindow::AddMapWindow(const CString& title, const std::vector<CString>& mapFiles, CString* error,
                                         MapFilesNotOpened* notOpened)
{
    std::unique_ptr<CViewBase> wrapper(m_plugin.Creator().CreateView(title));
    if (!wrapper || !wrapper->GetView() || !wrapper->GetFrame()) {
        if (error)
            error->Format("地图窗口 %s 无法创建", title.GetString());
        return nullptr;
    }
    CView* view = wrapper->GetView();
    // The services go in before map files and zones are added, and a zero answer means the view is
    // not one of the plug-in's.
    if (!m_plugin.InitServiceMgr()(view, &m_session.Services())) {
        // The frame already exists at this point, so it is closed before the wrapper is dropped;
        // nothing has been added to m_windows yet.
        wrapper->GetFrame()->SendMessage(WM_CLOSE, 0, 0);
        if (error)
            error->Format("地图窗口 %s 不是地图插件的视图", title.GetString());
        return nullptr;
    }
    if (!mapFiles.empty())
        m_plugin.OpenMap()(view, &mapFiles, kMapFilesAtBottom, notOpened);
    CFrameWnd* frame = wrapper->GetFrame();
    // The window's zones (the host's geographic filters follow them by name) on the zone bar.
    m_plugin.CreateZoneLayer()(view);
    m_plugin.ShowZoneToolbar()(frame, 1);
    // The frame's handle is stored beside the wrapper because IsClosed needs both to tell whether
    // the frame still lives. The frame pointer was read out earlier, as the move empties wrapper.
    m_windows.push_back({std::move(wrapper), frame->m_hWnd, {}, {}});
    return frame;
}

void QuillMainWindow::OnNewMapWindow()
{
    if (!m_session.HasProject()) {
        UserReport::Error(QuillSession::kNoProject);
        return;
    }
    bool chosen = false;
    const QString name =
        QInputDialog::getText(this, QStringLiteral("新建地图窗口"), QStringLiteral("窗口名称："), QLineEdit::Normal,
                              QStringLiteral("地图%1").arg(m_nextWindowNumber), &chosen);
    if (!chosen || name.trimmed().isEmpty())
        return;
    CString error;
    // The number advances only when a window was made, so after a failure or a cancel the dialog
    // offers the same default name again.
    if (OpenMapWindow(CString::FromQString(name.trimmed()), {}, &error))
        ++m_nextWindowNumber;
    else
        UserReport::Error(error);
}

void QuillMainWindow::OnOpenMapFiles()
{
    MapWindow* window = ActiveMapWindow();
    if (!window)
        return;
    const QStringList files =
        QFileDialog::getOpenFileNames(this, QStringLiteral("打开地图文件"), m_session.ProjectPath().ToQString(),
                                      QStringLiteral("地图文件 (*.shp *.tab *.TAB *.bmp *.jpg);;所有文件 (*)"));
    if (files.isEmpty())
        return;
    const std::vector<CString> paths = ToCStrings(files);
    m_plugin.OpenMap()(window->wrapper->GetView(), &paths, kMapFilesAtBottom, nullptr);
}

// True means that the window was found and the command sent, not that the command had an effect. A
// cut name is not reported here, unlike when opening a window.
bool QuillMainWindow::SendMapCommand(const CString& name, UINT id)
{
    int cut = 0;
    MapWindow* window = FindMapWindow(BoundedName(name, cut));
    if (!window)
        return false;
    window->wrapper->GetFrame()->SendMessage(WM_COMMAND, id, 0);
    QCoreApplication::processEvents();
    return true;
}

bool QuillMainWindow::ShowSubjectOnMap(const CString& mapName, const CString& layerName, int layerType,
                                       ISubject* subject)
{
    if (!subject)
        return false;
    const MapWindow* window = FindMapWindow(mapName);
    if (!window)
        return false;
    // Without an observer for this layer the subject is left untouched, and the caller words the
    // refusal.
    IObserver* observer = m_plugin.GetObserver()(window->wrapper->GetView(), &layerName, layerType);
    if (!observer)
        return false;
    subject->Attach(observer);
    // Attaching covers later changes; this direct update draws what the subject holds now.
    observer->Update(subject);
    return true;
}

// Matches the frame's current title exactly and returns the first of any duplicates. It erases
// closed windows first, so it must not be called while looping over m_windows, and pointers from
// earlier lookups may no longer hold.
QuillMainWindow::MapWindow* QuillMainWindow::FindMapWindow(const CString& name)
{
    ForgetClosedWindows();
    for (MapWindow& window : m_windows) {
        CString title;
        window.wrapper->GetFrame()->GetWindowText(title);
        if (title == name)
            return &window;
    }
    return nullptr;
}

QuillMainWindow::MapWindow* QuillMainWindow::ActiveMapWindow()
{
    ForgetClosedWindows();
    const CMDIChildWnd* active = m_frame->MDIGetActive();
    // An active child that is not in m_windows is treated like no active child: the user is told
    // and null is returned.
    const auto window = std::find_if(m_windows.begin(), m_windows.end(),
                                     [&](const MapWindow& map) { return map.wrapper->GetFrame() == active; });
    if (window != m_windows.end())
        return &*window;
    UserReport::Error("请先打开一个地图窗口");
    return nullptr;
}

// Takes the title of whichever MDI child is active without checking that it is in m_windows; a
// later FindMapWindow on that title settles this.
bool QuillMainWindow::ActiveMapTitle(CString& title)
{
    CMDIChildWnd* active = m_frame->MDIGetActive();
    if (!active) {
        UserReport::Error("请先打开一个地图窗口");
        return false;
    }
    active->GetWindowText(title);
    return true;
}

// A window counts as closed once its widget is gone or its handle no longer leads to the wrapper's
// frame. The frame pointer is only compared, never followed, because the frame may already be
// deleted.
bool QuillMainWindow::IsClosed(const MapWindow& window)
{
    // A closed frame has deleted itself and left its widget, which may go later.
    return !window.frameWidget || CWnd::FromHandlePermanent(window.frameWidget) != window.wrapper->GetFrame();
}

void QuillMainWindow::ForgetClosedWindows()
{
    std::erase_if(m_windows, IsClosed);
}

int QuillMainWindow::MapWindowCount()
{
    ForgetClosedWindows();
    return static_cast<int>(m_windows.size());
}

bool QuillMainWindow::LayersWritten()
{
    ForgetClosedWindows();
    bool written = true;
    // The call stands left of && so that every window is asked even after one has failed: answers
    // 1, 0, 1 still make three calls and give false.
    for (const MapWindow& window : m_windows)
        written = m_plugin.LayersWritten()(window.wrapper->GetView()) != 0 && written;
    return written;
}

void QuillMainWindow::CloseMapWindows()
{
    // Each frame saves its drawings and closes its layers on WM_CLOSE; its widgets go before
    // the next frame closes, and the area activates none of those left while they close.
    ForgetClosedWindows();
    {
        MdiChildBatch batch(*m_frame);
        // Entries stay in m_windows while their frames close, since erasing them here would break
        // the loop.
        for (const MapWindow& window : m_windows) {
            window.wrapper->GetFrame()->SendMessage(WM_CLOSE, 0, 0);
            FinishPendingWork();
        }
    }
    // Runs after the batch has ended and drops the closed entries; a window that did not close
    // stays listed.
    ForgetClosedWindows();
}
