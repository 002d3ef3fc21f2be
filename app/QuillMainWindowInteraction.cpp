// What the host does on a map window on the user's behalf once it shows: the active stream it
// follows, clicks on its cells and drags over its map with the current tool.
#include <QCoreApplication>
#include <string>

#include "GeopanePlugin.h"
#include "QuillMainWindow.h"
#include "QuillMainWindowSupport.h"
#include "QuillSession.h"
#include "afx/frames/CFrameWnd.h"
#include "feedsource/CServiceManager.h"
#include "panehost/CViewBase.h"

// Passes stream changes and user-style input to the map views through the plug-in's functions.
// Clicks and drags first bring their window to the front through ActivateMapWindow, and the paths
// that succeed process pending events before they return, so queued results have been handled by
// then. Refusals come back as false or null, with the text in error for the caller to show.
void QuillMainWindow::FollowActiveStream(const CString& stream)
{
    // Closed windows are skipped here, not erased, so this loop leaves m_windows and pointers into
    // it as they are.
    for (const MapWindow& window : m_windows)
        if (!IsClosed(window))
            m_plugin.FollowActiveStream()(window.wrapper->GetView(), &stream);
    ShowProblemSegments();
}

bool QuillMainWindow::ActivateStream(const CString& mapName, const CString& stream, CString* error)
{
    if (!FindMapWindow(mapName))
        return Refuse(error, CString("没有地图窗口 ") + mapName);
    // Only a return of exactly 1 counts as activated; anything else is told as a stream that is
    // not open.
    if (m_session.Services().ActivateStream(stream, 1, 0) != 1)
        return Refuse(error, CString("没有打开的数据流 ") + stream);
    QCoreApplication::processEvents();
    return true;
}

// The result points into m_windows, so use it at once: adding a window or forgetting closed ones
// can invalidate it.
QuillMainWindow::MapWindow* QuillMainWindow::ActivateMapWindow(const CString& name, CString* error)
{
    MapWindow* window = FindMapWindow(name);
    if (!window) {
        Refuse(error, CString("没有地图窗口 ") + name);
        return nullptr;
    }
    // The map window a user works on is the active one.
    window->wrapper->GetFrame()->ActivateFrame();
    QCoreApplication::processEvents();
    return window;
}

bool QuillMainWindow::ClickCell(const CString& mapName, const CellNetwork& network, int ci, int lac, short keys,
                                CString* error)
{
    MapWindow* window = ActivateMapWindow(mapName, error);
    if (!window)
        return false;
    if (!m_plugin.ClickCell()(window->wrapper->GetView(), network.protocol, ci, lac, keys)) {
        if (error) {
            error->Format("地图窗口 %s 中没有显示 %s 小区 CI %d", mapName.GetString(), network.name, ci);
            // A lac of -255 means that no LAC was given, so the text names the CI alone; with lac
            // 10 it gains " LAC 10".
            if (lac != -255)
                *error += CString(" LAC ") + std::to_string(lac).c_str();
            *error += "，无法点击";
        }
        return false;
    }
    QCoreApplication::processEvents();
    return true;
}

bool QuillMainWindow::DragOnMap(const CString& mapName, const double (&corners)[4], short keys, CString* error)
{
    MapWindow* window = ActivateMapWindow(mapName, error);
    if (!window)
        return false;
    // The view's answer is not looked at, so true means only that the window was found and the
    // drag was sent.
    m_plugin.DragOnMap()(window->wrapper->GetView(), corners[0], corners[1], corners[2], corners[3], keys);
    QCoreApplication::processEvents();
    return true;
}
