// The layer manager's layers made on demand from the view: the result of a cell element query,
// and a layer of a type made anew.
#include "mapmgr/CMapMgr.h"

#include "basekit/naming/LayerName.h"
#include "cells/CellLayerNames.h"
#include "layers/CMapLayerBase.h"
#include "layers/ViewAccess.h"
#include "listenkit/IObserver.h"
#include "listenkit/ISubject.h"
#include "mapctl/CMap1Ex.h"

BOOL CMapMgr::ShowCellElementQuery(int protocol, ISubject* subject)
{
    if (!subject)
        return FALSE;
    // Named as the cell layers of its network are, so that an LTE query is not read as TD-SCDMA cells.
    const CString name =
        ConstructLayerName(GetWindowTitle(), GetStreamName(), CellLayerTechnology(protocol), MapLayerCellVariant);
    if (!IsLayerInMap(name)) {
        if (!CreateLayer(name, MapLayerCellVariant))
            return FALSE;
        ViewAccess::GetMapPtr(m_pOwner)->GetLayers().MoveToTop(static_cast<short>(GetMapLayerIndex(name)));
    }
    CMapLayerBase* layer = FindLayer(name);
    if (!layer) {
        RemoveLayer(name, FALSE);
        return FALSE;
    }
    IObserver* observer = layer->GetObserver();
    subject->Attach(observer);
    observer->Update(subject);
    // The query's cells stand alone: the other cell layers would hide them.
    for (const LayerRegistryEnum registry : {LayerRegistryEnum::Cell, LayerRegistryEnum::CellCheck}) {
        for (const auto& [other, otherLayer] : RegistryOf(registry)) {
            if (other == name)
                continue;
            SetLayerVisible(other, FALSE, FALSE);
            SetLegendCheck(other, FALSE);
        }
    }
    return TRUE;
}

CMapLayerBase* CMapMgr::RecreateLayer(MapLayerTypeEnum type, int /*unused*/)
{
    const CString name = ConstructLayerName(GetWindowTitle(), "", "", type);
    if (IsLayerInMap(name))
        RemoveLayer(name, TRUE);
    if (!CreateLayer(name, type))
        return nullptr;
    ViewAccess::GetMapPtr(m_pOwner)->GetLayers().MoveToTop(static_cast<short>(GetMapLayerIndex(name)));
    CMapLayerBase* layer = FindLayer(name);
    if (!layer)
        RemoveLayer(name, FALSE);
    return layer;
}
