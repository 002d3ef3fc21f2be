// The host's road to a cell of the code separation results: the map window centred on it.
#include <QInputDialog>

#include "CellIdentityText.h"
#include "GeopanePlugin.h"
#include "QuillMainWindow.h"
#include "UserReport.h"
#include "panehost/CViewBase.h"

// Centres a map window on one cell, known by its CI and, where given, its LAC. OnLocateCell takes
// the active window's title, parses the typed text and hands both numbers to LocateCell, which
// finds the window by that title and asks the plug-in. LocateCell only fills in error;
// OnLocateCell is the one that shows it.
bool QuillMainWindow::LocateCell(const CString& mapName, int ci, int lac, CString* error)
{
    MapWindow* window = FindMapWindow(mapName);
    if (!window) {
        if (error)
            error->Format("没有地图窗口 %s", mapName.GetString());
        return false;
    }
    if (!m_plugin.SynSameFreqCodeToMap()(window->wrapper->GetView(), ci, lac)) {
        if (error) {
            // -255 marks a missing LAC, so it is kept out of the text the user reads.
            if (lac == -255)
                error->Format("地图窗口 %s 中没有显示 CI %d 的小区", mapName.GetString(), ci);
            else
                error->Format("地图窗口 %s 中没有显示 CI %d LAC %d 的小区", mapName.GetString(), ci, lac);
        }
        return false;
    }
    return true;
}

void QuillMainWindow::OnLocateCell()
{
    CString title;
    // ActiveMapTitle has already told the user that no window is open.
    if (!ActiveMapTitle(title))
        return;
    bool chosen = false;
    const QString text = QInputDialog::getText(this, QStringLiteral("定位同频同码小区"),
                                               QStringLiteral("小区的 CI（GSM 小区为 CI:LAC）："), QLineEdit::Normal,
                                               QString(), &chosen)
                             .trimmed();
    // Cancelling and entering only spaces both end quietly, since the text was trimmed first.
    if (!chosen || text.isEmpty())
        return;
    const std::optional<std::pair<int, int>> cell = ParseCellIdentity(text.toStdString());
    CString error;
    if (!cell)
        UserReport::Error("小区 " + CString::FromQString(text) + " 应为 CI 或 CI:LAC（整数）");
    else if (!LocateCell(title, cell->first, cell->second, &error))
        UserReport::Error(error);
}
