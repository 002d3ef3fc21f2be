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
#include "layers/SystemStateDuringLoad.h"
#include "layers/ViewAccess.h"
#include "listenkit/ISubject.h"

void CMapMgr::RefreshLineCellLayer(BOOL rebuild, BOOL refresh)
{
    IServiceManager* services = ViewAccess::GetSevMgrPtr(m_pOwner);
    const CString current = GetStreamName();
    const CString name = ConstructLayerName(GetWindowTitle(), current, "", MapLayerNetLine);
    if (!rebuild) {
        // Every network-wide line layer: one built while another stream was current goes too.
        for (const CString& lineLayer : GetMapLayerNames())
            if (IsNetLineLayer(lineLayer))
                TakeLayerAwayWithLegend(lineLayer, SettingFate::Drop);
        m_setNetLineStreams.clear();
        return;
    }
    if (!services)
        return;
    const SystemStateDuringLoad building;
    CWaitCursor wait;
    std::vector<NetLineRecord> records;
    // The streams with an IE or event layer shown feed the layer, and only those.
    m_setNetLineStreams.clear();
    for (const CString& stream : services->GetStreamNames(1)) {
        SetStreamName(stream);
        if (auto* samples = dynamic_cast<CIELayer*>(GetLayer(GetStreamIELayerName()))) {
            m_setNetLineStreams.insert(stream);
            samples->BuildFullNetLines(records);
        }
        if (auto* events = dynamic_cast<CEventLayer*>(GetLayer(GetStreamEventLayerName()))) {
            m_setNetLineStreams.insert(stream);
            events->BuildFullNetLines(records);
        }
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
    ViewAccess::UpdateLegend(m_pOwner, name);
    if (refresh)
        ViewAccess::RefreshMap(m_pOwner);
    else
        ZoomToLayer(name);
}
