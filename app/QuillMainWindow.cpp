#include "QuillMainWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenuBar>
#include <QStatusBar>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "CodeSeparationDialog.h"
#include "CodeSeparationFields.h"
#include "GeopanePlugin.h"
#include "KeptLayers.h"
#include "ProblemSegmentDock.h"
#include "QuillSession.h"
#include "StreamTreeDock.h"
#include "UserReport.h"
#include "afx/core/CWinApp.h"
#include "afx/core/Constants.h"
#include "afx/core/FileKind.h"
#include "afx/core/Utf8.h"
#include "afx/dialogs/MessageBox.h"
#include "afx/frames/CFrameWnd.h"
#include "afx/frames/CMDIChildWnd.h"
#include "afx/frames/CMDIFrameWnd.h"
#include "afx/frames/CView.h"
#include "afx/frames/MdiChildBatch.h"
#include "afx/frames/Printing.h"
#include "afx/window/Cursors.h"
#include "basekit/config/CSystemConfig.h"
#include "basekit/naming/LayerName.h"
#include "basekit/naming/ProtocolNames.h"
#include "basekit/project/CProject.h"
#include "feedsource/CServiceManager.h"
#include "feedsource/IDataStream.h"
#include "feedsource/ILogFile.h"
#include "feedsource/stream/CDataStream.h"
#include "feedsource/stream/EventList.h"
#include "listenkit/IObserver.h"
#include "listenkit/ISubject.h"
#include "panehost/CViewBase.h"
#include "panehost/CViewCreator.h"

namespace {

// Refusals of the operations that say why: the reason for the caller, and false.
bool Refuse(CString* error, const CString& text)
{
    if (error)
        *error = text;
    return false;
}

// A layer the map window would not make: its view has told why, this says what was not shown.
bool RefuseLayer(CString* error, const CString& mapName, const CString& layerName)
{
    CString text;
    text.Format("地图窗口 %s 无法显示图层 %s", mapName.GetString(), layerName.GetString());
    return Refuse(error, text);
}

// The host's cell and site layers have a stream part of their own.
constexpr const char* kCellStream = "Network";

std::vector<CString> ToCStrings(const QStringList& list)
{
    std::vector<CString> result;
    for (const QString& text : list)
        result.push_back(CString::FromQString(text));
    return result;
}

// name within QuillMainWindow::kMaxMapWindowNameBytes; cut counts the names that were longer.
CString BoundedName(const CString& name, int& cut)
{
    if (static_cast<std::size_t>(name.GetLength()) <= QuillMainWindow::kMaxMapWindowNameBytes)
        return name;
    ++cut;
    return CString(afx::TruncateUtf8(name.str(), QuillMainWindow::kMaxMapWindowNameBytes));
}

// What making or closing a window left for the event loop, done before the next one: posted
// events and deferred deletions pile up while the loop does not run, and Qt compares each new
// one, and each widget that goes, with the whole pile. Input waits, and so do timers (the
// views poll on theirs, which would tick for every window made so far).
void FinishPendingWork()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// One notice for every name cut by one operation, however many windows it opened.
void ReportCutNames(int cut)
{
    if (cut == 0)
        return;
    CString text;
    text.Format("%d 个地图窗口的名称超过 %d 字节，已截短", cut,
                static_cast<int>(QuillMainWindow::kMaxMapWindowNameBytes));
    UserReport::Details(text, {}, true);
}

struct SavedLayer {
    CString name;
    CString file;
    int type;
};

// The layers of a saved window that the project keeps a file of, top layer first, as the window
// lists them.
std::vector<SavedLayer> SavedLayerFiles(const struct_GEOPANESETTING& record)
{
    std::vector<SavedLayer> layers;
    for (const CString& name : record.m_lstLayerNames) {
        const CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(name);
        if (setting && !setting->GetFilePath().IsEmpty())
            layers.push_back({name, setting->GetFilePath(), setting->GetLayerType()});
    }
    return layers;
}

// One notice for every layer of the opened project whose file is not there.
void ReportMissingLayerFiles(const std::vector<CString>& lines)
{
    if (lines.empty())
        return;
    CString text;
    text.Format("%d 个图层的文件找不到，没有打开；这些图层仍保留在项目中：", static_cast<int>(lines.size()));
    UserReport::Details(text, lines, true);
}

// The key of the loaded log that log names: its path as given or made absolute, or its file
// name; empty when no loaded log has that name.
CString LoadedLogPath(IServiceManager& services, const CString& log)
{
    const QString given = QFileInfo(log.ToQString()).absoluteFilePath();
    for (const auto& [path, file] : services.GetLogFileList()) {
        if (path == log || file->GetDisplayName() == log || QFileInfo(path.ToQString()).absoluteFilePath() == given)
            return path;
    }
    return CString();
}

// Map files the host opens go under what the window shows, in the order given (the first highest).
constexpr int kMapFilesAtBottom = 1;

}  // namespace

QuillMainWindow::QuillMainWindow(QuillSession& session, GeopanePlugin& plugin, CWinApp& app)
    : m_session(session), m_plugin(plugin), m_app(app), m_streams(new StreamTreeDock(this)),
      m_segments(new ProblemSegmentDock(this))
{
    setWindowTitle(QString::fromUtf8(AfxGetAppName()));
    resize(1280, 800);
    addDockWidget(Qt::LeftDockWidgetArea, m_streams);
    addDockWidget(Qt::LeftDockWidgetArea, m_segments);
    connect(m_segments, &ProblemSegmentDock::RefreshChosen, this, &QuillMainWindow::ShowProblemSegments);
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
    m_session.Services().SetShowSubjectHandler(nullptr);
    m_session.Services().SetActiveStreamHandler(nullptr);
    // The wrappers point into the frames, which go with the main frame.
    m_windows.clear();
    if (m_frame) {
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
    setCentralWidget(m_frame->m_hWnd);
    m_frame->ShowWindow(SW_SHOW);
    m_app.m_pMainWnd = m_frame;
    if (!m_plugin.Creator().Register(&m_app)) {
        if (error)
            error->Format("地图插件 %s 无法注册地图窗口", m_plugin.Path().c_str());
        return false;
    }
    // The views ask for their subjects through the services, which the host answers here.
    m_session.Services().SetShowSubjectHandler(
        [this](const CString& mapName, const CString& layerName, int layerType, ISubject* subject) {
            ShowSubjectOnMap(mapName, layerName, layerType, subject);
        });
    m_session.Services().SetActiveStreamHandler([this](const CString& stream) { FollowActiveStream(stream); });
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
        if (MapWindow* window = ActiveMapWindow())
            m_plugin.RemoveTDGSMDataFromMap()(window->wrapper->GetView());
    });
    map->addAction(QStringLiteral("打印地图(&P)..."), this, &QuillMainWindow::OnPrintMap);

    // One submenu per loaded stream, made when the menu opens.
    QMenu* analysis = menuBar()->addMenu(QStringLiteral("分析(&A)"));
    connect(analysis, &QMenu::aboutToShow, this, [this, analysis] { FillAnalysisMenu(*analysis); });
}

bool QuillMainWindow::OpenMapWindow(const CString& name, const std::vector<CString>& mapFiles, CString* error,
                                    std::vector<CString>* notOpened)
{
    int cut = 0;
    const CString title = BoundedName(name, cut);
    ReportCutNames(cut);
    CFrameWnd* frame = AddMapWindow(title, mapFiles, error, notOpened);
    if (frame)
        m_windows.back().wrapper->ShowWindow(WND_MAXIMIZED);
    return frame != nullptr;
}

CFrameWnd* QuillMainWindow::AddMapWindow(const CString& title, const std::vector<CString>& mapFiles, CString* error,
                                         std::vector<CString>* notOpened)
{
    std::unique_ptr<CViewBase> wrapper(m_plugin.Creator().CreateView(title));
    if (!wrapper || !wrapper->GetView() || !wrapper->GetFrame()) {
        if (error)
            error->Format("地图窗口 %s 无法创建", title.GetString());
        return nullptr;
    }
    CView* view = wrapper->GetView();
    if (!m_plugin.InitServiceMgr()(view, &m_session.Services())) {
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
    m_windows.push_back({std::move(wrapper), frame->m_hWnd, {}, {}});
    return frame;
}

bool QuillMainWindow::ShowSubjectOnMap(const CString& mapName, const CString& layerName, int layerType,
                                       ISubject* subject)
{
    if (!subject)
        return false;
    const MapWindow* window = FindMapWindow(mapName);
    if (!window)
        return false;
    IObserver* observer = m_plugin.GetObserver()(window->wrapper->GetView(), &layerName, layerType);
    if (!observer)
        return false;
    subject->Attach(observer);
    observer->Update(subject);
    return true;
}

bool QuillMainWindow::ShowParameter(const CString& mapName, const CString& stream, const CString& parameter,
                                    CString* error)
{
    const auto fail = [error](const CString& text) { return Refuse(error, text); };
    if (!FindMapWindow(mapName))
        return fail(CString("没有地图窗口 ") + mapName);
    IDataStream* data = m_session.Services().GetDataStream(stream);
    if (!data)
        return fail(CString("没有打开的数据流 ") + stream);
    const auto* columns = dynamic_cast<const CDataStream*>(data);
    if (columns && !columns->Data().ColumnByName(parameter.str()))
        return fail(CString("数据流 ") + stream + " 中没有参数 " + parameter);
    if (!g_project->GetIEByName(parameter))
        return fail(CString("参数 ") + parameter + " 在项目中没有定义");
    ISubject* subject = data->GetSubject(IDataStream::kStreamViewSubject);
    if (!subject)
        return fail(CString("数据流 ") + stream + " 没有采样点");
    // A scanned parameter is shown with its lines to every scanned cell.
    const int type = parameter.Find("_Scan") >= 0 ? kScannerBestCellLineType : kIELayerType;
    const CString layerName = ConstructLayerName(mapName, stream, parameter, type);
    if (!ShowSubjectOnMap(mapName, layerName, type, subject))
        return RefuseLayer(error, mapName, layerName);
    return true;
}

bool QuillMainWindow::ShowEvents(const CString& mapName, const CString& stream, CString* error)
{
    const auto fail = [error](const CString& text) { return Refuse(error, text); };
    if (!FindMapWindow(mapName))
        return fail(CString("没有地图窗口 ") + mapName);
    IDataStream* data = m_session.Services().GetDataStream(stream);
    if (!data)
        return fail(CString("没有打开的数据流 ") + stream);
    ISubject* subject = data->GetSubject(IDataStream::kStreamViewSubject);
    const auto* columns = dynamic_cast<const CDataStream*>(data);
    const LogColumn* events = columns ? columns->Data().ColumnByName(EventList::kColumn) : nullptr;
    if (!subject || !events)
        return fail(CString("数据流 ") + stream + " 没有事件");
    // Every event name once, in the order the drive met them.
    std::vector<std::string> names;
    for (size_t row = 0; row < columns->Data().RowCount(); ++row) {
        const std::string_view text = events->Text(row);
        for (size_t i = 0;; ++i) {
            const std::string_view name = EventList::At(text, i);
            if (name.empty())
                break;
            if (std::find(names.begin(), names.end(), name) == names.end())
                names.emplace_back(name);
        }
    }
    if (names.empty())
        return fail(CString("数据流 ") + stream + " 没有事件");
    // Every event is tried; the first layer that could not be shown is the one told.
    CString refused;
    for (const std::string& name : names) {
        const CString layerName = ConstructLayerName(mapName, stream, CString(name), kEventLayerType);
        if (!ShowSubjectOnMap(mapName, layerName, kEventLayerType, subject) && refused.IsEmpty())
            refused = layerName;
    }
    return refused.IsEmpty() || RefuseLayer(error, mapName, refused);
}

bool QuillMainWindow::ShowTrace(const CString& mapName, const CString& log, CString* error)
{
    const auto fail = [error](const CString& text) { return Refuse(error, text); };
    MapWindow* window = FindMapWindow(mapName);
    if (!window)
        return fail(CString("没有地图窗口 ") + mapName);
    const CString path = LoadedLogPath(m_session.Services(), log);
    if (path.IsEmpty())
        return fail(CString("没有打开的日志 ") + log);
    if (!m_plugin.ShowLogTrace()(window->wrapper->GetView(), m_session.Services().GetLogFileList().at(path)))
        return fail(CString("无法显示日志 ") + log + " 的路测轨迹");
    return true;
}

bool QuillMainWindow::CloseLog(const CString& log, CString* error)
{
    const CString path = LoadedLogPath(m_session.Services(), log);
    if (path.IsEmpty())
        return Refuse(error, CString("没有打开的日志 ") + log);
    // The views know a log by its path and the streams of its layers by their names.
    std::vector<CString> names{path};
    for (const auto& [name, stream] : m_session.Services().GetLogFileList().at(path)->GetStreams())
        names.push_back(name);
    ForgetClosedWindows();
    // A window that the notice leaves empty closes: its widgets go before the next one is told.
    for (const MapWindow& window : m_windows) {
        m_plugin.DoBeforeCloseLogFile()(window.wrapper->GetView(), &names);
        FinishPendingWork();
    }
    ForgetClosedWindows();
    m_session.Services().CloseLog(path);
    m_streams->Show(m_session.Services());
    // The windows' stream choices and the problem segments lose the closed streams.
    for (const MapWindow& window : m_windows)
        m_plugin.InitStreamList()(window.wrapper->GetView());
    ShowProblemSegments();
    return true;
}

bool QuillMainWindow::ShowRoute(const CString& mapName, const RouteSpread& route, CString* error)
{
    MapWindow* window = FindMapWindow(mapName);
    if (!window)
        return Refuse(error, CString("没有地图窗口 ") + mapName);
    IDataStream* data = m_session.Services().GetDataStream(route.stream);
    if (!data)
        return Refuse(error, CString("没有打开的数据流 ") + route.stream);
    const CString pointFile = CString::FromQString(QFileInfo(route.pointFile.ToQString()).absoluteFilePath());
    const CString lineFile = CString::FromQString(QFileInfo(route.lineFile.ToQString()).absoluteFilePath());
    if (!m_plugin.ShowRoute()(window->wrapper->GetView(), &pointFile, &lineFile, data))
        return Refuse(error, CString("无法打开预定义测试路线 ") + route.pointFile);
    return true;
}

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

void QuillMainWindow::OnShowTreeParameter(const CString& stream, const CString& parameter)
{
    CString title;
    if (!ActiveMapTitle(title))
        return;
    CString error;
    if (!title.IsEmpty() && !ShowParameter(title, stream, parameter, &error))
        UserReport::Error(error);
}

bool QuillMainWindow::ShowNetworkLayer(const CString& mapName, const CellNetwork& network, NetworkLayerKind kind,
                                       CString* error)
{
    if (!FindMapWindow(mapName)) {
        if (error)
            error->Format("没有地图窗口 %s", mapName.GetString());
        return false;
    }
    ISubject* cells = m_session.LoadNetworkCells(mapName, network, static_cast<int>(kind), error);
    if (!cells)
        return false;
    if (cells->IsEmpty()) {
        if (error)
            error->Format("项目数据库中没有%s小区", network.name);
        return false;
    }
    // The layer's name carries its technology; TD-SCDMA layers end in "-Cell" alone.
    const CString technology = network.protocol == Protocol::kTdScdma ? CString() : CString(network.name);
    const int type = static_cast<int>(kind);
    const CString layerName = ConstructLayerName(mapName, kCellStream, technology, type);
    if (!ShowSubjectOnMap(mapName, layerName, type, cells))
        return RefuseLayer(error, mapName, layerName);
    return true;
}

bool QuillMainWindow::ShowCellQuery(const CString& mapName, const CellNetwork& network, const CString& condition,
                                    CString* error)
{
    MapWindow* window = FindMapWindow(mapName);
    if (!window) {
        if (error)
            error->Format("没有地图窗口 %s", mapName.GetString());
        return false;
    }
    ISubject* cells =
        m_session.LoadNetworkCells(mapName, network, static_cast<int>(NetworkLayerKind::Query), error, condition);
    if (!cells)
        return false;
    if (cells->IsEmpty()) {
        if (error)
            error->Format("项目数据库中没有满足条件 %s 的%s小区", condition.GetString(), network.name);
        return false;
    }
    if (!m_plugin.ShowCellQuery()(window->wrapper->GetView(), network.protocol, cells)) {
        if (error)
            error->Format("地图窗口 %s 无法显示小区查询的结果", mapName.GetString());
        return false;
    }
    return true;
}

void QuillMainWindow::SetCodeSeparation(const struct_CodeSeparateSetting& setting)
{
    const int changed = ChangedCodeSeparationChecks(g_systemConfig.GetCodeSeparateSetting(), setting);
    g_systemConfig.SetCodeSeparateSetting(setting);
    if (changed == 0)
        return;
    ForgetClosedWindows();
    for (const MapWindow& window : m_windows)
        m_plugin.RespondOptionForFreqCodeLayer()(window.wrapper->GetView(), changed);
}

void QuillMainWindow::OnCodeSeparation()
{
    CodeSeparationDialog dialog(g_systemConfig.GetCodeSeparateSetting(), this);
    if (dialog.exec() == QDialog::Accepted)
        SetCodeSeparation(dialog.Setting());
}

bool QuillMainWindow::RemoveTDGSMData(const CString& mapName, CString* error)
{
    MapWindow* window = FindMapWindow(mapName);
    if (!window) {
        if (error)
            error->Format("没有地图窗口 %s", mapName.GetString());
        return false;
    }
    m_plugin.RemoveTDGSMDataFromMap()(window->wrapper->GetView());
    return true;
}

bool QuillMainWindow::LayersWritten()
{
    ForgetClosedWindows();
    bool written = true;
    for (const MapWindow& window : m_windows)
        written = m_plugin.LayersWritten()(window.wrapper->GetView()) != 0 && written;
    return written;
}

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

bool QuillMainWindow::ShowMapWindow(const CString& name, const std::vector<CString>& mapFiles, CString* error,
                                    std::vector<CString>* notOpened)
{
    int cut = 0;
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

bool QuillMainWindow::PrintMapWindow(const CString& name, const CString& pdf, CString* error)
{
    int cut = 0;
    const MapWindow* window = FindMapWindow(BoundedName(name, cut));
    if (!window) {
        if (error)
            error->Format("没有地图窗口 %s", name.GetString());
        return false;
    }
    // Only a regular file is replaced (removing a device node or a FIFO would be no better).
    if (const std::string problem = afx::OutputTargetProblem(pdf.str()); !problem.empty()) {
        if (error)
            *error = problem.c_str();
        return false;
    }
    // An old file goes first, so that only a file this print writes counts as printed; what
    // cannot be removed (a folder, a file in a folder we may not change) is not printed over.
    const QFileInfo target(pdf.ToQString());
    if ((target.exists() || target.isSymLink()) && !QFile::remove(pdf.ToQString())) {
        if (error)
            error->Format("地图窗口 %s 无法打印到 %s：%s", name.GetString(), pdf.GetString(),
                          target.isDir() ? "这是一个文件夹" : "原有的文件无法替换");
        return false;
    }
    // The print dialog's answer: the PDF file, as a user would choose it.
    afx::SetPrintDialogHook([path = pdf.str()](const CPrintInfo&) {
        afx::PrintDialogAnswer answer;
        answer.pdfFile = path;
        return answer;
    });
    m_plugin.PrintMap()(window->wrapper->GetView());
    afx::SetPrintDialogHook({});
    const QFileInfo printed(pdf.ToQString());
    if (printed.isFile() && printed.size() > 0)
        return true;
    if (error)
        error->Format("地图窗口 %s 无法打印到 %s", name.GetString(), pdf.GetString());
    return false;
}

void QuillMainWindow::RestoreMapWindows()
{
    const std::vector<struct_GEOPANESETTING> saved = g_project->GetGeopanes();
    int cut = 0;
    std::vector<CString> missing;
    {
        // Every window is made and placed first and one is activated at the end: activating
        // each as it comes (the creator asks for it) would walk all windows opened before it.
        MdiChildBatch batch(*m_frame);
        bool activeSaved = false;
        for (const struct_GEOPANESETTING& record : saved) {
            CString error;
            CFrameWnd* frame = AddMapWindow(BoundedName(record.m_strName, cut), {}, &error, nullptr);
            if (!frame) {
                UserReport::Error(error);
                continue;
            }
            WINDOWPLACEMENT placement;
            placement.showCmd = static_cast<UINT>(record.m_nState);
            const auto pixel = [](double coordinate) { return static_cast<LONG>(std::lround(coordinate)); };
            placement.rcNormalPosition = {pixel(record.m_rcNormal.m_dLeft), pixel(record.m_rcNormal.m_dTop),
                                          pixel(record.m_rcNormal.m_dRight), pixel(record.m_rcNormal.m_dBottom)};
            frame->SetWindowPlacement(&placement);
            // One at a time, each under those before it (a batch would sort them by kind). A layer
            // that does not open stays in the window's list.
            MapWindow& window = m_windows.back();
            window.openedLayers = record.m_lstLayerNames;
            for (const SavedLayer& layer : SavedLayerFiles(record)) {
                std::error_code unreadable;
                if (!std::filesystem::exists(layer.file.str(), unreadable)) {  // by its bytes: GBK names too
                    window.keptLayers.insert(layer.name);
                    missing.push_back(record.m_strName + " / " + layer.name + "：" + layer.file);
                    continue;
                }
                // A data or analysis layer comes back as a layer of its type, which a show attaches
                // to its stream again.
                if (!m_plugin.ReopenLayer()(window.wrapper->GetView(), &layer.name, &layer.file, layer.type))
                    window.keptLayers.insert(layer.name);
            }
            // The one saved as active, else the last one, as when each was activated in turn.
            if (record.m_bIsActiveView || !activeSaved)
                batch.ActivateAtEnd(frame);
            activeSaved = activeSaved || record.m_bIsActiveView;
            FinishPendingWork();
        }
    }
    ReportMissingLayerFiles(missing);
    ReportCutNames(cut);
}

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

bool QuillMainWindow::OpenLogs(const std::vector<CString>& paths)
{
    bool allRead = true;
    for (const CString& given : paths) {
        // Logs are known by their absolute path; one already open stays as the views use it.
        const CString path = CString::FromQString(QFileInfo(given.ToQString()).absoluteFilePath());
        if (m_session.Services().GetLogFileList().contains(path)) {
            CString text;
            text.Format("日志 %s 已经打开", path.GetString());
            UserReport::Error(text);
            continue;
        }
        LogOpenOutcome outcome;
        {
            CWaitCursor wait;
            outcome = m_session.OpenLog(path);
        }
        allRead = allRead && outcome.log != nullptr;
        for (const LogReport& report : outcome.reports)
            UserReport::Details(report.summary, report.lines, true);
    }
    m_streams->Show(m_session.Services());
    return allRead;
}

void QuillMainWindow::closeEvent(QCloseEvent* event)
{
    if (!ConfirmProjectClose()) {
        event->ignore();
        return;
    }
    CloseMapWindows();
    event->accept();
}

bool QuillMainWindow::ConfirmProjectClose()
{
    if (!m_session.HasProject() || !g_project->IsModified())
        return true;
    CString question;
    question.Format("项目 %s 已修改，是否保存？", m_session.ProjectPath().GetString());
    switch (AfxMessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES: {
        CString error;
        if (SaveProject(&error))
            return true;
        UserReport::Error(error);
        return false;
    }
    case IDNO: return true;
    default: return false;
    }
}

bool QuillMainWindow::SaveProject(CString* error)
{
    if (!m_session.HasProject()) {
        if (error)
            *error = QuillSession::kNoProject;
        return false;
    }
    // The project records the windows open now, in their order.
    ForgetClosedWindows();
    g_project->ClearGeopanes();
    bool allStored = true;
    for (const MapWindow& window : m_windows) {
        allStored = m_plugin.SaveState()(window.wrapper->GetFrame()) != 0 && allStored;
        if (!window.keptLayers.empty())
            PutBackKeptLayers(window);
    }
    if (!g_project->Save(error))
        return false;
    if (!allStored && error)
        *error = "项目已保存，但地图窗口的绘图没有保存";
    return allStored;
}

void QuillMainWindow::PutBackKeptLayers(const MapWindow& window)
{
    CString title;
    window.wrapper->GetFrame()->GetWindowText(title);
    for (struct_GEOPANESETTING record : g_project->GetGeopanes()) {
        if (record.m_strName != title)
            continue;
        record.m_lstLayerNames = WithKeptLayers(record.m_lstLayerNames, window.openedLayers, window.keptLayers);
        g_project->AddGeopane(record);
        return;
    }
}

void QuillMainWindow::CloseMapWindows()
{
    // Each frame saves its drawings and closes its layers on WM_CLOSE; its widgets go before
    // the next frame closes, and the area activates none of those left while they close.
    ForgetClosedWindows();
    {
        MdiChildBatch batch(*m_frame);
        for (const MapWindow& window : m_windows) {
            window.wrapper->GetFrame()->SendMessage(WM_CLOSE, 0, 0);
            FinishPendingWork();
        }
    }
    ForgetClosedWindows();
}

void QuillMainWindow::ShowProject()
{
    m_streams->Show(m_session.Services());
    statusBar()->showMessage(m_session.HasProject() ? QStringLiteral("项目：") + m_session.ProjectPath().ToQString()
                                                    : QStringLiteral("没有打开的项目"));
}

void QuillMainWindow::OnCreateProject()
{
    const QString folder = QFileDialog::getSaveFileName(this, QStringLiteral("新建项目"));
    if (folder.isEmpty() || !ConfirmProjectClose())
        return;
    CloseMapWindows();
    CString error;
    if (!m_session.CreateProject(CString::FromQString(folder), &error))
        UserReport::Error(error);
    ShowProject();
}

void QuillMainWindow::OnOpenProject()
{
    const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("打开项目"));
    if (folder.isEmpty() || !ConfirmProjectClose())
        return;
    CString error;
    if (!OpenProject(CString::FromQString(folder), &error))
        UserReport::Error(error);
}

bool QuillMainWindow::OpenProject(const CString& folder, CString* error)
{
    // The map windows belong to the project they were opened on.
    CloseMapWindows();
    const bool opened = m_session.OpenProject(folder, error);
    ShowProject();
    if (!opened)
        return false;
    RestoreMapWindows();
    // The project is open without its cells; the caller tells the user why.
    if (!m_session.DatabaseProblem().IsEmpty()) {
        if (error)
            *error = m_session.DatabaseProblem();
        return false;
    }
    return true;
}

void QuillMainWindow::OnSaveProject()
{
    CString error;
    if (!SaveProject(&error))
        UserReport::Error(error);
}

void QuillMainWindow::OnOpenLogs()
{
    const QStringList files =
        QFileDialog::getOpenFileNames(this, QStringLiteral("打开日志"), m_session.ProjectPath().ToQString(),
                                      QStringLiteral("日志文件 (*.csv *.txt);;所有文件 (*)"));
    if (!files.isEmpty())
        OpenLogs(ToCStrings(files));
}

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
    QStringList names;
    for (const CellNetwork& network : QuillSession::CellNetworks())
        names << QString::fromUtf8(network.name);
    const CellNetwork* suggested = QuillSession::SuggestedCellNetwork(CString::FromQString(file));
    const int proposed = suggested ? names.indexOf(QString::fromUtf8(suggested->name)) : 0;
    bool chosen = false;
    const QString name = QInputDialog::getItem(
        this, caption, replace ? QStringLiteral("替换这个网络的全部小区：") : QStringLiteral("网络："), names, proposed,
        false, &chosen);
    if (!chosen)
        return;
    ImportCells(CString::FromQString(file), QuillSession::CellNetworks()[static_cast<size_t>(names.indexOf(name))],
                replace);
}

bool QuillMainWindow::ImportCells(const CString& file, const CellNetwork& network, bool replace)
{
    CellImportOutcome outcome;
    {
        CWaitCursor wait;
        outcome = m_session.ImportCellTable(file, network, replace);
    }
    // The windows' logs of neighbour changes name cells the new table may no longer hold.
    if (replace && outcome.ok) {
        ForgetClosedWindows();
        for (const MapWindow& window : m_windows)
            m_plugin.ClearNCellModifyContent()(window.wrapper->GetView());
    }
    UserReport::Details(outcome.summary, outcome.refusedRows, !outcome.ok || !outcome.refusedRows.empty());
    return outcome.ok;
}

QuillMainWindow::MapWindow* QuillMainWindow::ActiveMapWindow()
{
    ForgetClosedWindows();
    const CMDIChildWnd* active = m_frame->MDIGetActive();
    const auto window = std::find_if(m_windows.begin(), m_windows.end(),
                                     [&](const MapWindow& map) { return map.wrapper->GetFrame() == active; });
    if (window != m_windows.end())
        return &*window;
    UserReport::Error("请先打开一个地图窗口");
    return nullptr;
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

void QuillMainWindow::OnPrintMap()
{
    if (MapWindow* window = ActiveMapWindow())
        m_plugin.PrintMap()(window->wrapper->GetView());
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
    if (!chosen || condition.trimmed().isEmpty())
        return;
    CString error;
    CWaitCursor wait;
    if (!ShowCellQuery(title, network, CString::FromQString(condition.trimmed()), &error))
        UserReport::Error(error);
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
    if (OpenMapWindow(CString::FromQString(name.trimmed()), {}, &error))
        ++m_nextWindowNumber;
    else
        UserReport::Error(error);
}
