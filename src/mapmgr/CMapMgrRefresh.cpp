// The layer manager's refreshes over whole registries.
#include "mapmgr/CMapMgr.h"

#include "afx/window/Cursors.h"
#include "autocover/CAutoCoverLayer.h"
#include "layers/CMapLayerBase.h"
#include "listenkit/IObserver.h"
#include "listenkit/ISubject.h"
#include "view/CGeopane.h"

#include <algorithm>
#include <array>

void CMapMgr::RefreshVerifyLayerRenderer()
{
    // The producers whose check layers are coloured by what they found.
    static const std::array<CString, 4> kRenderedProducers = {
        "NetworkNeighbourCellQueryProducer", "NetworkFreqAndCPIVerifyProducer", "NetworkFreqAndDownCPIVerifyProducer",
        "NetworkFreqAndCustomCPIVerifyProducer"};
    CWaitCursor wait;
    bool redrawn = false;
    for (const auto& [name, layer] : RegistryOf(LayerRegistryEnum::CellCheck)) {
        const ISubject* subject = layer->GetObserver()->GetSubject();
        if (!subject || std::find(kRenderedProducers.begin(), kRenderedProducers.end(), subject->GetName()) ==
                            kRenderedProducers.end())
            continue;
        layer->ClearLegendTables();
        layer->InitRender();
        redrawn = true;
    }
    if (redrawn) {
        m_pOwner->OnMapToolsRefresh();
        m_pOwner->UpdateLegend();
    }
}

void CMapMgr::SetAutoCoverCtrlKey(BYTE pressed)
{
    for (const auto& [name, layer] : RegistryOf(LayerRegistryEnum::AutoCover)) {
        if (auto* autoCover = dynamic_cast<CAutoCoverLayer*>(layer.get()))
            autoCover->SetCtrlKey(pressed);
    }
}

void CMapMgr::RefreshLineCellSymbol()
{
    for (const CString& name : GetMapLayerNames()) {
        CMapLayerBase* layer = GetCoverageLayer(name);
        if (!layer && IsDataLayer(name))
            layer = GetLayer(name);
        if (layer)
            layer->RefreshLineSymbols();
    }
}
