// The layer manager's log traces: shown for a log, and built again on request.
#include "mapmgr/CMapMgr.h"

#include "afx/window/Cursors.h"
#include "basekit/naming/LayerName.h"
#include "drivetest/CLogTraceLayer.h"
#include "feedsource/ILogFile.h"
#include "layers/ViewAccess.h"
#include "mapctl/MapFilePath.h"

namespace {

// The log's file name without folder and extension, with what could lead out of the map folder
// replaced: it becomes the stream part of the layer's name, and so a file name.
CString TraceStemOf(const ILogFile& log)
{
    CString stem = GetFileBaseName(log.GetFilePath());
    stem.Replace("..", "_");
    stem.Replace("/", "_");
    stem.Replace("\\", "_");
    return stem;
}

}  // namespace

BOOL CMapMgr::ShowLogTraceLayer(ILogFile* log)
{
    if (!log)
        return FALSE;
    const CString name = ConstructLayerName(GetWindowTitle(), TraceStemOf(*log), "", MapLayerLogTrace);
    if (!CreateLayer(name, MapLayerLogTrace))
        return FALSE;
    auto* trace = dynamic_cast<CLogTraceLayer*>(GetRegistryLayer(LayerRegistryEnum::LogTrace, name));
    bool built = false;
    if (trace) {
        trace->SetSource(log);
        try {
            built = trace->BuildTrace();
        }
        catch (const CString& text) {
            ViewAccess::MessageBox(m_pOwner, text, nullptr, MB_ICONERROR);
        }
    }
    if (!built) {
        if (RemoveLayer(name, TRUE))
            RemoveLegendGroup(name);
        return FALSE;
    }
    ViewAccess::UpdateLegend(m_pOwner, name);
    ZoomToLayer(name);
    return TRUE;
}

void CMapMgr::RefreshLogTraceLayer()
{
    CWaitCursor wait;
    for (const auto& [name, layer] : RegistryOf(LayerRegistryEnum::LogTrace)) {
        auto* trace = dynamic_cast<CLogTraceLayer*>(layer.get());
        if (!trace)
            continue;
        try {
            trace->BuildTrace();
        }
        catch (const CString& text) {
            ViewAccess::MessageBox(m_pOwner, text, nullptr, MB_ICONERROR);
        }
        ZoomToLayer(name);
    }
}
