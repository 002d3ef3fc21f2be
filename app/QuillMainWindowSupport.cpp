/*
 * Turns failures into false with a reason, converts Qt string lists, holds map window names to a
 * byte limit and drains the event loop between windows. A caller passes one counter through its
 * BoundedName calls and then to ReportCutNames, which stays silent at zero.
 */
#include "QuillMainWindowSupport.h"

#include <QCoreApplication>

#include "QuillMainWindow.h"
#include "UserReport.h"
#include "afx/core/Utf8.h"
#include "afx/window/WindowTimer.h"

bool Refuse(CString* error, const CString& text)
{
    if (error)
        *error = text;
    return false;
}

bool RefuseLayer(CString* error, const CString& mapName, const CString& layerName)
{
    CString text;
    text.Format("地图窗口 %s 无法显示图层 %s", mapName.GetString(), layerName.GetString());
    return Refuse(error, text);
}

std::vector<CString> ToCStrings(const QStringList& list)
{
    std::vector<CString> result;
    for (const QString& text : list)
        result.push_back(CString::FromQString(text));
    return result;
}

CString BoundedName(const CString& name, int& cut)
{
    // A name exactly at the limit comes back unchanged and uncounted.
    if (static_cast<std::size_t>(name.GetLength()) <= QuillMainWindow::kMaxMapWindowNameBytes)
        return name;
    ++cut;
    return CString(afx::TruncateUtf8(name.str(), QuillMainWindow::kMaxMapWindowNameBytes));
}

void ReportCutNames(int cut)
{
    if (cut == 0)
        return;
    CString text;
    text.Format("%d 个地图窗口的名称超过 %d 字节，已截短", cut,
                static_cast<int>(QuillMainWindow::kMaxMapWindowNameBytes));
    UserReport::Details(text, {}, true);
}

void FinishPendingWork()
{
    const afx::WindowTimerHold viewsWait;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // processEvents does not run deletions queued by deleteLater from this level, so they need
    // this explicit pass.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
