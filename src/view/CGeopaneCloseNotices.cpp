// The view's answers to the host's shut-down notices: before log files close or data producers
// are deleted, the layers that hold on to them leave the map (and the window closes when that
// leaves the map empty).
#include "view/CGeopane.h"

#include "afx/frames/CFrameWnd.h"
#include "basekit/naming/LayerName.h"
#include "basekit/project/CProject.h"
#include "feedsource/IDataStream.h"
#include "feedsource/ILogFile.h"
#include "feedsource/IServiceManager.h"
#include "layers/CMapLayerBase.h"
#include "layers/ViewAccess.h"
#include "listenkit/IObserver.h"
#include "listenkit/ISubject.h"
#include "mapctl/CMoToolManager.h"
#include "mapctl/MapFilePath.h"
#include "mapmgr/IndoorPlanName.h"
#include "mapmgr/LayerTypes.h"
#include "tools/CCellCoverZoneManager.h"
#include "tools/CMoToolCellCoverEx.h"
#include "zones/CZoneLayer.h"

#include <algorithm>

namespace {

// Streams of indoor tests carry this in their names, and their logs lie in this project folder.
constexpr const char* kIndoorTest = "Indoor Test";

bool IsOneOf(const std::vector<CString>& names, const CString& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The name of the stream of the subject the layer's observer watches; empty when any is missing.
CString StreamNameOf(CMapLayerBase* layer)
{
    const ISubject* subject = layer ? layer->GetObserver()->GetSubject() : nullptr;
    const IDataStream* stream = subject ? subject->GetDataStream() : nullptr;
    return stream ? stream->GetName() : CString();
}

}  // namespace

bool CGeopane::CloseIfMapEmpty()
{
    // The window's zone layer shows the project's zones, none of the window's data: a map left
    // with it alone is empty.
    const int zoneLayers = m_pZoneLayer && m_mapMgr.IsLayerInMap(m_pZoneLayer->GetLayerName()) ? 1 : 0;
    if (m_mapMgr.GetMapLayerCount() > zoneLayers)
        return false;
    // The frame's close takes the window and this view away: the caller returns at once.
    if (CFrameWnd* frame = GetParentFrame())
        frame->SendMessage(WM_CLOSE, 0, 0);
    return true;
}

bool CGeopane::IsProducerLayerRemoved(const CString& name, const std::vector<CString>& producers)
{
    const CString param = GetParamByLayerName(name);
    return !param.IsEmpty() && IsOneOf(producers, param) && m_mapMgr.RemoveLayerWithLegend(name);
}

void CGeopane::DoBeforeDeleteProducer(std::vector<CString> producers)
{
    for (const CString& name : m_mapMgr.GetDataLayerNames()) {
        if (!m_mapMgr.IsIELayer(name) && !m_mapMgr.IsEventLayer(name) && !m_mapMgr.IsNeighborOptimizeLayer(name))
            continue;
        if (IsProducerLayerRemoved(name, producers) && CloseIfMapEmpty())
            return;
    }
    for (const CString& name : m_mapMgr.GetAnalysisLayerNames()) {
        const CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(name);
        if (!setting || !GetLayerTypeRow(setting->GetLayerType()).fedByProducer)
            continue;
        if (IsProducerLayerRemoved(name, producers) && CloseIfMapEmpty())
            return;
    }
    if (m_mapMgr.HasNetLineLayer())
        m_mapMgr.RefreshLineCellLayer(TRUE, FALSE);
}

int CGeopane::DoBeforeCloseLogFile(std::vector<CString> files)
{
    for (const CString& name : m_mapMgr.GetDataLayerNames()) {
        if (m_mapMgr.IsIELayer(name) || m_mapMgr.IsEventLayer(name) || m_mapMgr.IsNeighborOptimizeLayer(name)) {
            const CString stream = StreamNameOf(m_mapMgr.GetLayer(name));
            if (stream.IsEmpty() || !IsOneOf(files, stream) || !m_mapMgr.RemoveLayerWithLegend(name))
                continue;
            for (const CString& floorLayer : GetIndoorFloorRelativeLayers(stream)) {
                if (m_mapMgr.IsLayerInMap(floorLayer))
                    m_mapMgr.RemoveLayerWithLegend(floorLayer);
            }
            if (CloseIfMapEmpty())
                return 1;
        }
        else if (m_mapMgr.IsLogTraceLayer(name) && IsLogTraceOfClosedFile(name, files) &&
                 m_mapMgr.RemoveLayerWithLegend(name) && CloseIfMapEmpty()) {
            return 1;
        }
    }
    for (const CString& name : m_mapMgr.GetAnalysisLayerNames()) {
        const CString stream = StreamNameOf(m_mapMgr.GetAnalysisLayer(name));
        if (!stream.IsEmpty() && IsOneOf(files, stream) && m_mapMgr.RemoveLayerWithLegend(name) && CloseIfMapEmpty())
            return 1;
    }
    ForgetClosedCoverStream(files);
    // A copy: the rebuild fills the set anew.
    const std::set<CString> lineStreams = m_mapMgr.GetNetLineStreams();
    for (const CString& stream : lineStreams) {
        if (!IsOneOf(files, stream))
            continue;
        if (m_mapMgr.HasNetLineLayer())
            m_mapMgr.RefreshLineCellLayer(TRUE, FALSE);
        break;
    }
    ChooseStreamAfterClose(files);
    return 1;
}

bool CGeopane::IsLogTraceOfClosedFile(const CString& name, const std::vector<CString>& files)
{
    // The trace's stem is its stream's file name without folder and extension; a closed file is
    // its log when its own stem is the same, exactly.
    const CString stem = GetFileBaseName(GetStreamByLayerName(name));
    return !stem.IsEmpty() &&
           std::any_of(files.begin(), files.end(), [&](const CString& file) { return GetFileBaseName(file) == stem; });
}

void CGeopane::ForgetClosedCoverStream(const std::vector<CString>& files)
{
    if (!m_pCellCoverZoneMgr)
        return;
    m_pCellCoverZoneMgr->OnCloseLogFiles(files);
    if (m_pCurCoverStream && IsOneOf(files, m_pCurCoverStream->GetName())) {
        m_pCurCoverStream = nullptr;
        CMoToolManager* tools = m_map.GetToolManager();
        if (tools->GetCurToolName() == CMoToolCellCoverEx::ToolName()) {
            static_cast<CMoToolCellCoverEx*>(tools->GetCurTool())
                ->SetContext(&m_mapMgr, m_pCellCoverZoneMgr.get(), nullptr);
            ViewAccess::SelectArrowTool(this);
        }
    }
    if (!m_pCurCoverStream)
        m_pCellCoverZoneMgr->SetDataStream(nullptr);
}

void CGeopane::ChooseStreamAfterClose(const std::vector<CString>& files)
{
    if (!IsOneOf(files, m_mapMgr.GetStreamName()))
        return;
    CString next;
    for (const CString& name : m_mapMgr.GetDataLayerNames()) {
        if (m_mapMgr.IsIELayer(name) || m_mapMgr.IsEventLayer(name)) {
            next = StreamNameOf(m_mapMgr.GetLayer(name));
            if (!next.IsEmpty())
                break;
        }
    }
    m_mapMgr.SetStreamName(next);
}

std::vector<CString> CGeopane::GetIndoorFloorRelativeLayers(CString stream)
{
    if (stream.Find(kIndoorTest) < 0 || !m_pServiceMgr)
        return {};
    const IDataStream* data = m_pServiceMgr->GetDataStream(stream);
    const ILogFile* file = data ? data->GetSourceFile() : nullptr;
    if (!file)
        return {};
    // The log lies in <project>/Indoor Test/<plan>/<floor>/...; anything else names no floor plan.
    const std::optional<IndoorPlanFolders> folders = IndoorPlanFoldersOf(file->GetFilePath());
    if (!folders || folders->plan.IsEmpty() || folders->floor.IsEmpty())
        return {};
    CString title;
    if (CFrameWnd* frame = GetParentFrame())
        frame->GetWindowText(title);
    const CString planFloor = folders->plan + "_" + folders->floor;
    return {ConstructLayerName(title, "", planFloor, MapLayerImage), planFloor + "_Point", planFloor + "_Line"};
}
