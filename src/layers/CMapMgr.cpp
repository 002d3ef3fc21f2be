#include "layers/CMapMgr.h"

#include "basekit/project/CProject.h"
#include "molib/data/raster/CMoImageLayer.h"
#include "molib/data/wrappers/CMoMapLayer.h"
#include "view/CGeopane.h"

namespace {

// The name of a vector or image layer object; empty for anything else.
CString LayerName(LPDISPATCH layer)
{
    if (moLib::CMoMapLayer mapLayer(layer); !mapLayer.IsEmpty())
        return mapLayer.GetName();
    if (moLib::CMoImageLayer imageLayer(layer); !imageLayer.IsEmpty())
        return imageLayer.GetName();
    return CString();
}

}  // namespace

CMapMgr::CMapMgr(CGeopane* owner) : m_pOwner(owner) {}
CMapMgr::~CMapMgr() = default;

BOOL CMapMgr::CreateLayer(CString name, MapLayerTypeEnum)
{
    return IsLayerInMap(name);
}

BOOL CMapMgr::CreateLayerFromFile(CString, MapLayerTypeEnum, CString)
{
    return FALSE;
}

IObserver* CMapMgr::GetObserver(CString, MapLayerTypeEnum)
{
    return nullptr;
}

BOOL CMapMgr::IsLayerInMap(CString name)
{
    return m_pOwner->GetMapPtr()->GetLayers().Item(name.GetString()) != nullptr;
}

std::vector<CString> CMapMgr::GetMapLayerNames()
{
    const moLib::CMoLayers& layers = m_pOwner->GetMapPtr()->GetLayers();
    std::vector<CString> names;
    for (short index = 0; index < layers.GetCount(); ++index)
        names.push_back(LayerName(layers.Item(index)));
    return names;
}

BOOL CMapMgr::RemoveLayer(CString name, BOOL)
{
    // No layer object or layer file is registered yet, so there is nothing to unregister or delete.
    ClearLayerSelection(name);
    RemoveMapLayer(name);
    if (g_project) {
        g_project->RemoveMapLayerSetting(name);
        g_project->SetModifiedFlag(TRUE);
    }
    return TRUE;
}

void CMapMgr::CloseAllLayers(BOOL deleteFiles)
{
    for (const CString& name : GetMapLayerNames())
        RemoveLayer(name, deleteFiles);
    if (g_project)
        g_project->SetModifiedFlag(TRUE);
}

void CMapMgr::SaveLayerOrder()
{
    if (!g_project)
        return;
    const std::vector<CString> names = GetMapLayerNames();
    for (std::size_t index = 0; index < names.size(); ++index) {
        if (CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(names[index]))
            setting->SetLayerIndex(static_cast<int>(index));
    }
}

void CMapMgr::RemoveMapLayer(CString name)
{
    moLib::CMap1Ex* map = m_pOwner->GetMapPtr();
    const int index = map->GetLayerIndex(map->GetLayers().Item(name.GetString()));
    if (index >= 0)
        map->GetLayers().Remove(static_cast<short>(index));
}

void CMapMgr::ClearLayerSelection(CString) {}
void CMapMgr::OpenMapFiles(std::vector<CString>, BOOL) {}
void CMapMgr::BeginOpenMap() {}
void CMapMgr::ArrangeOpenedLayers() {}
void CMapMgr::RefreshLineCellSymbol() {}
void CMapMgr::RefreshLineCellLayer(BOOL, BOOL) {}
void CMapMgr::RefreshVerifyLayerRenderer() {}
void CMapMgr::RemoveAllMapLayers() {}
void CMapMgr::RemoveAllBSAnalyMapLayers(ProtocolTypeEnum) {}
void CMapMgr::RemoveAllLineCell() {}
void CMapMgr::RefreshLogTraceLayer() {}
void CMapMgr::SetAutoCoverCtrlKey(int) {}
