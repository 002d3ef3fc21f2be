// The host's main window: its docks, its menus, the MDI main frame the plug-in registers its
// map windows with, and closing; the rest by role in the other QuillMainWindow<Role>.cpp files.
#include "QuillMainWindow.h"

#include <QCloseEvent>
#include <QMenuBar>

#include "GeopanePlugin.h"
#include "ProblemSegmentDock.h"
#include "QuillSession.h"
#include "StreamTreeDock.h"
#include "UserReport.h"
#include "afx/core/CWinApp.h"
#include "afx/core/Constants.h"
#include "afx/frames/CMDIFrameWnd.h"
#include "feedsource/CServiceManager.h"
#include "feedsource/analysis/AutoCoverageProducer.h"
#include "panehost/CViewBase.h"
#include "panehost/CViewCreator.h"

// Wires the docks and menus to the window's operations, hosts the MDI frame for the map windows
// and answers the services' callbacks. The constructor only connects signals and builds menus;
// m_frame stays null until Initialise creates the frame, so Initialise has to succeed before a map
// window is opened. Initialise then registers the plug-in and installs three handlers on the
// session's services, through which shown subjects, the active stream and new analyses come back
// here. Dock and menu slots turn a false result into a message to the user, while the operations
// they call only fill in the reason. The destructor undoes this in reverse.
QuillMainWindow::QuillMainWindow(QuillSession& session, GeopanePlugin& plugin, CWinApp& app)
    : m_session(session), m_plugin(plugin), m_app(app), m_streams(new StreamTreeDock(this)),
      m_segments(new ProblemSegmentDock(this))
{
    setWindowTitle(QString::fromUtf8(AfxGetAppName()));
    resize(1280, 800);
    addDockWidget(Qt::LeftDockWidgetArea, m_streams);
    addDockWidget(Qt::LeftDockWidgetArea, m_segments);
    connect(m_segments, &ProblemSegmentDock::RefreshChosen, this, &QuillMainWindow::ShowProblemSegments);
    // The dock's category and segment go on unchecked; SelectSegment checks the ranges and gives
    // the reason for a refusal.
    connect(m_segments, &ProblemSegmentDock::SegmentChosen, this, [this](int category, int segment) {
        CString error;
        if (!SelectSegment(category, segment, &error))
            UserReport::Error(error);
    });
    connect(m_streams, &StreamTreeDock::ParameterChosen, this, [this](const QString& stream, const QString& parameter) {
        OnShowTreeParameter(CString::FromQString(stream), CString::FromQString(parameter));
    });
    connect(m_streams, &StreamTreeDock::StreamChosen, this, [this](const QString& stream) {
        CString title;
        CString error;
        // ActiveMapTitle has already told the user when no map window is open, so the short
        // circuit leaves the error message to a failed ShowEvents alone.
        if (ActiveMapTitle(title) && !ShowEvents(title, CString::FromQString(stream), &error))
            UserReport::Error(error);
    });
    connect(m_streams, &StreamTreeDock::LogCloseChosen, this, [this](const QString& log) {
        CString error;
        if (!CloseLog(CString::FromQString(log), &error))
            UserReport::Error(error);
    });
    connect(m_streams, &StreamTreeDock::LogChosen, this, [this](const QString& log) {
        CString title;
        CString error;
        if (ActiveMapTitle(title) && !ShowTrace(title, CString::FromQString(log), &error))
            UserReport::Error(error);
    });
    BuildMenus();
}

QuillMainWindow::~QuillMainWindow()
{
    // The handlers capture this, and the session is only held by reference, so it can outlive the
    // window. They are cleared first, so that nothing set off while the frames are torn down calls
    // into a half-destroyed window.
    m_session.Services().SetShowSubjectHandler(nullptr);
    m_session.Services().SetActiveStreamHandler(nullptr);
    m_session.Services().SetAnalysisHandler(nullptr);
    // The wrappers point into the frames, which go with the main frame.
    m_windows.clear();
    if (m_frame) {
        // The application's pointer goes before the frame does: DestroyWindow makes the frame
        // delete itself, and m_pMainWnd would be left dangling. This also has to happen here,
        // before the QMainWindow base class deletes its child widgets, the central widget among
        // them.
        m_app.m_pMainWnd = nullptr;
        m_frame->DestroyWindow();
    }
}

bool QuillMainWindow::Initialise(CString* error)
{
    m_frame = new CMDIFrameWnd;
    if (!m_frame->Create(nullptr, AfxGetAppName(), WS_OVERLAPPEDWINDOW, CRect(0, 0, 1000, 700))) {
        m_frame = nullptr;  // a window that failed to create has deleted itself
        if (error)
            *error = "无法创建主窗口";
        return false;
    }
    // The frame's m_hWnd is a widget, and QMainWindow takes ownership of its central widget.
    setCentralWidget(m_frame->m_hWnd);
    m_frame->ShowWindow(SW_SHOW);
    m_app.m_pMainWnd = m_frame;
    // When registration fails the frame is already the central widget and the application's main
    // window. It stays so, with no handlers installed, until the destructor takes it down.
    if (!m_plugin.Creator().Register(&m_app)) {
        if (error)
            error->Format("地图插件 %s 无法注册地图窗口", m_plugin.Path().c_str());
        return false;
    }
    // The views ask for their subjects through the services, which the host answers here.
    m_session.Services().SetShowSubjectHandler(
        [this](const CString& mapName, const CString& layerName, int layerType, ISubject* subject) {
            // The handler has no result to hand back, so a false from ShowSubjectOnMap ends here.
            ShowSubjectOnMap(mapName, layerName, layerType, subject);
        });
    m_session.Services().SetActiveStreamHandler([this](const CString& stream) { FollowActiveStream(stream); });
    // The segment list shows an automatic coverage analysis as soon as it is made.
    m_session.Services().SetAnalysisHandler([this](const CString&, int type) {
        // Other analysis types leave the list as it is. The stream's name is ignored because
        // ShowProblemSegments reads the active stream, whichever stream the analysis was made for.
        if (type == AutoCoverageProducer::kSubjectSlot)
            ShowProblemSegments();
    });
    ShowProject();
    return true;
}

void QuillMainWindow::BuildMenus()
{
    QMenu* project = menuBar()->addMenu(QStringLiteral("项目(&P)"));
    project->addAction(QStringLiteral("新建项目(&N)..."), this, &QuillMainWindow::OnCreateProject);
    project->addAction(QStringLiteral("打开项目(&O)..."), this, &QuillMainWindow::OnOpenProject);
    project->addAction(QStringLiteral("保存项目(&S)"), QKeySequence::Save, this, &QuillMainWindow::OnSaveProject);
    project->addSeparator();
    project->addAction(QStringLiteral("退出(&X)"), this, &QWidget::close);

    QMenu* data = menuBar()->addMenu(QStringLiteral("数据(&D)"));
    data->addAction(QStringLiteral("打开日志(&L)..."), this, &QuillMainWindow::OnOpenLogs);
    data->addAction(QStringLiteral("导入小区表(&C)..."), this, [this] { OnImportCells(false); });
    data->addAction(QStringLiteral("替换小区表(&R)..."), this, [this] { OnImportCells(true); });

    QMenu* map = menuBar()->addMenu(QStringLiteral("地图(&M)"));
    map->addAction(QStringLiteral("新建地图窗口(&W)..."), this, &QuillMainWindow::OnNewMapWindow);
    QMenu* cells = map->addMenu(QStringLiteral("显示小区(&C)"));
    QMenu* sites = map->addMenu(QStringLiteral("显示基站(&S)"));
    QMenu* query = map->addMenu(QStringLiteral("小区元素查询(&Q)"));
    // Each action captures the network entry by reference and uses it long after this loop, so the
    // entries CellNetworks() returns must live as long as the menus.
    for (const CellNetwork& network : QuillSession::CellNetworks()) {
        cells->addAction(QString::fromUtf8(network.name), this,
                         [this, &network] { OnShowNetworkLayer(network, NetworkLayerKind::Cells); });
        sites->addAction(QString::fromUtf8(network.name), this,
                         [this, &network] { OnShowNetworkLayer(network, NetworkLayerKind::Sites); });
        query->addAction(QString::fromUtf8(network.name) + QStringLiteral("..."), this,
                         [this, &network] { OnCellQuery(network); });
    }
    map->addAction(QStringLiteral("打开地图文件(&O)..."), this, &QuillMainWindow::OnOpenMapFiles);
    map->addAction(QStringLiteral("码间隔设置(&D)..."), this, &QuillMainWindow::OnCodeSeparation);
    map->addAction(QStringLiteral("定位同频同码小区(&L)..."), this, &QuillMainWindow::OnLocateCell);
    map->addAction(QStringLiteral("移除TD-GSM邻区数据(&G)"), this, [this] {
        // ActiveMapWindow tells the user when there is no window, so nothing more is said here.
        // RemoveTDGSMDataFromMap() yields the plug-in's function, which the second pair of
        // parentheses calls with the view.
        if (MapWindow* window = ActiveMapWindow())
            m_plugin.RemoveTDGSMDataFromMap()(window->wrapper->GetView());
    });
    map->addAction(QStringLiteral("打印地图(&P)..."), this, &QuillMainWindow::OnPrintMap);
    // The map window's pictures, in the order of its context menu's 导出地图.
    QMenu* pictures = map->addMenu(QStringLiteral("导出地图(&E)"));
    pictures->addAction(QStringLiteral("BMP(&B)..."), this, [this] { OnExportMap(kMapPictureBmp); });
    pictures->addAction(QStringLiteral("输出到剪贴板(&C)"), this, [this] { OnExportMap(kMapPictureClipboard); });
    pictures->addAction(QStringLiteral("JPG(&J)..."), this, [this] { OnExportMap(kMapPictureJpeg); });
    pictures->addAction(QStringLiteral("EMF(&E)..."), this, [this] { OnExportMap(kMapPictureEmf); });

    // One submenu per loaded stream, made when the menu opens.
    QMenu* analysis = menuBar()->addMenu(QStringLiteral("分析(&A)"));
    connect(analysis, &QMenu::aboutToShow, this, [this, analysis] { FillAnalysisMenu(*analysis); });
}

void QuillMainWindow::closeEvent(QCloseEvent* event)
{
    // The question comes before any map window closes, because saving the project stores the
    // states of the windows that are open. After CloseMapWindows there would be none left to
    // store, and a cancel could no longer leave the user's windows as they were.
    if (!ConfirmProjectClose()) {
        event->ignore();
        return;
    }
    // The map windows close while the session and the plug-in are still there, since each saves
    // its drawings and closes its layers on the way.
    CloseMapWindows();
    event->accept();
}
