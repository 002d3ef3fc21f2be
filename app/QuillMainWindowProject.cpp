// The host's project: created, opened with the map windows it saved (their layers reopened),
// saved with the windows open now, and the question to save it before it closes.
#include <QFileDialog>
#include <QStatusBar>
#include <cmath>

#include "GeopanePlugin.h"
#include "KeptLayers.h"
#include "MissingLayerFiles.h"
#include "QuillMainWindow.h"
#include "QuillMainWindowSupport.h"
#include "QuillSession.h"
#include "StreamTreeDock.h"
#include "UserReport.h"
#include "afx/core/Constants.h"
#include "afx/dialogs/MessageBox.h"
#include "afx/frames/CFrameWnd.h"
#include "afx/frames/CMDIFrameWnd.h"
#include "afx/frames/MdiChildBatch.h"
#include "basekit/project/CProject.h"
#include "feedsource/CServiceManager.h"
#include "panehost/CViewBase.h"

namespace {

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

// The files in one line of the notice below.
CString JoinedFiles(const std::vector<CString>& files)
{
    CString joined;
    for (const CString& file : files)
        joined += (joined.IsEmpty() ? "" : "、") + file;
    return joined;
}

// One notice for every layer of the opened project whose files are not all there.
void ReportMissingLayerFiles(const std::vector<CString>& lines)
{
    if (lines.empty())
        return;
    CString text;
    text.Format("%d 个图层的文件找不到，没有打开；这些图层仍保留在项目中：", static_cast<int>(lines.size()));
    UserReport::Details(text, lines, true);
}

}  // namespace

void QuillMainWindow::OnCreateProject()
{
    const QString folder = QFileDialog::getSaveFileName(this, QStringLiteral("新建项目"));
    if (folder.isEmpty() || !ConfirmProjectClose())
        return;
    // A folder that cannot take the project is refused while the open one still has its windows.
    CString error;
    if (!m_session.CanCreateProject(CString::FromQString(folder), &error)) {
        UserReport::Error(error);
        return;
    }
    CloseMapWindows();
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
    // A project that would not open is refused while the open one still has its windows.
    if (!m_session.CanOpenProject(folder, error))
        return false;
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
                if (const std::vector<CString> absent = MissingLayerFiles(layer.file); !absent.empty()) {
                    window.keptLayers.insert(layer.name);
                    missing.push_back(record.m_strName + " / " + layer.name + "：" + JoinedFiles(absent));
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

void QuillMainWindow::ShowProject()
{
    m_streams->Show(m_session.Services());
    statusBar()->showMessage(m_session.HasProject() ? QStringLiteral("项目：") + m_session.ProjectPath().ToQString()
                                                    : QStringLiteral("没有打开的项目"));
}

void QuillMainWindow::OnSaveProject()
{
    CString error;
    if (!SaveProject(&error))
        UserReport::Error(error);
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
