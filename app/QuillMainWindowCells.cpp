// The network's cells: cell tables imported into the project database, shown on a map window as
// cells, sites or the cells a condition picks, and the TD-to-GSM neighbour data removed.
#include <QFileDialog>
#include <QInputDialog>

#include "GeopanePlugin.h"
#include "QuillMainWindow.h"
#include "QuillMainWindowSupport.h"
#include "QuillSession.h"
#include "UserReport.h"
#include "afx/window/Cursors.h"
#include "basekit/naming/LayerName.h"
#include "basekit/naming/ProtocolNames.h"
#include "listenkit/ISubject.h"
#include "panehost/CViewBase.h"

namespace {

// The host's cell and site layers have a stream part of their own.
constexpr const char* kCellStream = "Network";

}  // namespace

// Brings cell tables into the project database and shows the cells from there on map windows. The
// menu slots ask the user for what is needed and pass it to ImportCells, ShowNetworkLayer or
// ShowCellQuery, which can also be called without a dialog. Both ways of showing cells load them
// through LoadNetworkCells and refuse an empty result; a cell or site layer then goes through
// ShowSubjectOnMap under a constructed name, while a query goes to the plug-in's own function. A
// cell table can only be imported through the menu while a project is open.
void QuillMainWindow::OnImportCells(bool replace)
{
    if (!m_session.HasProject()) {
        UserReport::Error(QuillSession::kNoProject);
        return;
    }
    const QString caption = replace ? QStringLiteral("替换小区表") : QStringLiteral("导入小区表");
    const QString file = QFileDialog::getOpenFileName(this, caption, m_session.ProjectPath().ToQString(),
                                                      QStringLiteral("小区表 (*.csv);;所有文件 (*)"));
    if (file.isEmpty())
        return;
    // The names are listed in the order of CellNetworks(), so an index into one is an index into
    // the other: the third name chosen means CellNetworks()[2].
    QStringList names;
    for (const CellNetwork& network : QuillSession::CellNetworks())
        names << QString::fromUtf8(network.name);
    const CellNetwork* suggested = QuillSession::SuggestedCellNetwork(CString::FromQString(file));
    // Without a suggestion from the file, the first network is proposed.
    const int proposed = suggested ? names.indexOf(QString::fromUtf8(suggested->name)) : 0;
    bool chosen = false;
    const QString name = QInputDialog::getItem(
        this, caption, replace ? QStringLiteral("替换这个网络的全部小区：") : QStringLiteral("网络："), names, proposed,
        false, &chosen);
    if (!chosen)
        return;
    // The input dialog is not editable, so an accepted name is one of those listed and indexOf
    // finds it.
    ImportCells(CString::FromQString(file), QuillSession::CellNetworks()[static_cast<size_t>(names.indexOf(name))],
                replace);
}

bool QuillMainWindow::ImportCells(const CString& file, const CellNetwork& network, bool replace)
{
    CellImportOutcome outcome;
    {
        // The inner block ends the wait cursor before the outcome is reported to the user.
        CWaitCursor wait;
        outcome = m_session.ImportCellTable(file, network, replace);
    }
    // The windows' logs of neighbour changes name cells the new table may no longer hold.
    if (replace && outcome.ok) {
        // Windows the user has closed are dropped first, because their wrappers point into frames
        // that are gone and GetView below goes through each wrapper. An import that only adds
        // cells skips this step.
        ForgetClosedWindows();
        for (const MapWindow& window : m_windows)
            m_plugin.ClearNCellModifyContent()(window.wrapper->GetView());
    }
    // The last argument is true for a failed import and also for a successful one with refused
    // rows: with 3 rows refused and the rest imported it is true, and the method still returns
    // true.
    UserReport::Details(outcome.summary, outcome.refusedRows, !outcome.ok || !outcome.refusedRows.empty());
    return outcome.ok;
}

void QuillMainWindow::OnShowNetworkLayer(const CellNetwork& network, NetworkLayerKind kind)
{
    CString title;
    if (!ActiveMapTitle(title))
        return;
    CString error;
    CWaitCursor wait;
    if (!ShowNetworkLayer(title, network, kind, &error))
        UserReport::Error(error);
}

bool QuillMainWindow::ShowNetworkLayer(const CString& mapName, const CellNetwork& network, NetworkLayerKind kind,
                                       CString* error)
{
    // The window is looked up before the database is read, so an unknown title costs no loading.
    if (!FindMapWindow(mapName)) {
        if (error)
            error->Format("没有地图窗口 %s", mapName.GetString());
        return false;
    }
    // The enum's values are the layer types themselves, so Sites goes on as 5 to the loading, the
    // name and the layer alike. On null, LoadNetworkCells has been given error to fill in.
    ISubject* cells = m_session.LoadNetworkCells(mapName, network, static_cast<int>(kind), error);
    if (!cells)
        return false;
    // An empty result is refused here, so the map window gets no layer without cells.
    if (cells->IsEmpty()) {
        if (error)
            error->Format("项目数据库中没有%s小区", network.name);
        return false;
    }
    // The layer's name carries its technology; TD-SCDMA layers end in "-Cell" alone.
    const CString technology = network.protocol == Protocol::kTdScdma ? CString() : CString(network.name);
    const int type = static_cast<int>(kind);
    // For a window titled Map1 the name is Map1-Network-Cell for TD-SCDMA cells and
    // Map1-Network-Cell_GSM for GSM cells.
    const CString layerName = ConstructLayerName(mapName, kCellStream, technology, type);
    if (!ShowSubjectOnMap(mapName, layerName, type, cells))
        return RefuseLayer(error, mapName, layerName);
    return true;
}

void QuillMainWindow::OnCellQuery(const CellNetwork& network)
{
    CString title;
    if (!ActiveMapTitle(title))
        return;
    bool chosen = false;
    const QString condition = QInputDialog::getText(
        this, QStringLiteral("小区元素查询"),
        QStringLiteral("%1小区的条件（如 CI = 101 或 CellName LIKE 'A%'）：").arg(QString::fromUtf8(network.name)),
        QLineEdit::Normal, QString(), &chosen);
    // A cancelled dialog and a condition of nothing but spaces both end here without a message, so
    // a blank condition never turns into a query for all cells.
    if (!chosen || condition.trimmed().isEmpty())
        return;
    CString error;
    CWaitCursor wait;
    if (!ShowCellQuery(title, network, CString::FromQString(condition.trimmed()), &error))
        UserReport::Error(error);
}

bool QuillMainWindow::ShowCellQuery(const CString& mapName, const CellNetwork& network, const CString& condition,
                                    CString* error)
{
    // The window itself is kept, not just checked for, because the plug-in's function below needs
    // its view.
    MapWindow* window = FindMapWindow(mapName);
    if (!window) {
        if (error)
            error->Format("没有地图窗口 %s", mapName.GetString());
        return false;
    }
    // The condition narrows the cells while they are loaded, so the subject holds only those that
    // meet it.
    ISubject* cells =
        m_session.LoadNetworkCells(mapName, network, static_cast<int>(NetworkLayerKind::Query), error, condition);
    if (!cells)
        return false;
    if (cells->IsEmpty()) {
        if (error)
            error->Format("项目数据库中没有满足条件 %s 的%s小区", condition.GetString(), network.name);
        return false;
    }
    // No layer name is built here: the plug-in is given the network's protocol and the cells.
    if (!m_plugin.ShowCellQuery()(window->wrapper->GetView(), network.protocol, cells)) {
        if (error)
            error->Format("地图窗口 %s 无法显示小区查询的结果", mapName.GetString());
        return false;
    }
    return true;
}

bool QuillMainWindow::RemoveTDGSMData(const CString& mapName, CString* error)
{
    MapWindow* window = FindMapWindow(mapName);
    if (!window) {
        if (error)
            error->Format("没有地图窗口 %s", mapName.GetString());
        return false;
    }
    // The call's outcome is not looked at, so true means that the window was found, not that it
    // had neighbour data to remove.
    m_plugin.RemoveTDGSMDataFromMap()(window->wrapper->GetView());
    return true;
}
