// The layer manager's network-wide line layer: built from the IE and event layers of every
// stream, or taken away.
#include "mapmgr/CMapMgr.h"

#include "afx/window/Cursors.h"
#include "basekit/naming/LayerName.h"
#include "drivetest/CEventLayer.h"
#include "drivetest/CIELayer.h"
#include "drivetest/CNetLineLayer.h"
#include "feedsource/IDataStream.h"
#include "feedsource/IServiceManager.h"
#include "layers/CLayerObserver.h"
#include "legend/CLegendView.h"
#include "listenkit/ISubject.h"
#include "view/CGeopane.h"

void CMapMgr::RefreshLineCellLayer(BOOL rebuild, BOOL refresh)
{
    IServiceManager* services = m_pOwner->GetSevMgrPtr();
    const CString current = GetStreamName();
    const CString name = ConstructLayerName(GetWindowTitle(), current, "", MapLayerNetLine);
    if (!rebuild) {
        for (const CString& lineLayer : GetMapLayerNames())
            if (IsNetLineLayer(lineLayer))
                TakeLayerAwayWithLegend(lineLayer, SettingFate::Drop);
        return;
    }
    if (!services)
        return;
    CWaitCursor wait;
    std::vector<NetLineRecord> records;
    m_setNetLineStreams.clear();
    for (const CString& stream : services->GetStreamNames(1)) {
        m_setNetLineStreams.insert(stream);
        SetStreamName(stream);
        if (auto* samples = dynamic_cast<CIELayer*>(GetLayer(GetStreamIELayerName())))
            samples->BuildFullNetLines(records);
        // Every event layer of the stream: each shows one kind of event.
        for (const auto& [eventLayer, layer] : RegistryOf(LayerRegistryEnum::Event))
            if (GetStreamByLayerName(eventLayer) == stream)
                if (auto* events = dynamic_cast<CEventLayer*>(layer.get()))
                    events->BuildFullNetLines(records);
    }
    SetStreamName(current);
    if (!CreateLayer(name, MapLayerNetLine))
        return;
    auto* lines = dynamic_cast<CNetLineLayer*>(GetRegistryLayer(LayerRegistryEnum::NetLine, name));
    if (!lines || !lines->BuildLines(records))
        return;
    if (IDataStream* stream = services->GetDataStream(current))
        if (ISubject* subject = stream->GetSubject(IDataStream::kStreamViewSubject))
            subject->Attach(lines->GetObserver());
    m_pOwner->UpdateLegend(name);
    if (refresh)
        m_pOwner->OnMapToolsRefresh();
    else
        ZoomToLayer(name);
}
