// The layer manager's factory: layer objects made by type, registered, unregistered, and their
// observers handed to the host.
#include "mapmgr/CMapMgr.h"

#include "basekit/project/CProject.h"
#include "frame/CMapFrame.h"
#include "layers/CMapLayerBase.h"
#include "mapmgr/LayerFactory.h"
#include "mapmgr/LayerRegistries.h"
#include "tools/CMoToolManager.h"
#include "view/CGeopane.h"
#include "view/MapCommandIds.h"

namespace {

using R = LayerRegistryEnum;

}  // namespace

std::unique_ptr<CMapLayerBase> CMapMgr::MakeLayerObject(MapLayerTypeEnum type)
{
    return CreateLayerObject(type, m_pOwner);
}

bool CMapMgr::IsReopenedPlainLayer(const CString& name, MapLayerTypeEnum type) const
{
    if (IsManagedLayer(name) || !GetLayerRegistry(type))
        return false;
    const CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(name);
    return setting && setting->GetLayerType() == type;
}

bool CMapMgr::TakeAwayReopenedPlainLayer(const CString& name, MapLayerTypeEnum type)
{
    return IsReopenedPlainLayer(name, type) && TakeLayerAwayWithLegend(name, SettingFate::Keep);
}

BOOL CMapMgr::CreateLayer(CString name, MapLayerTypeEnum type)
{
    if (IsLayerInMap(name)) {
        // The layer takes the records to come: files that cannot hold them would leave it showing
        // its old ones as if they were the new.
        if ((IsManagedLayer(name) || IsReopenedPlainLayer(name, type)) && TellFilesReadOnly(name))
            return FALSE;
        if (!TakeAwayReopenedPlainLayer(name, type))
            return TRUE;
    }
    if (type == MapLayerNeighborOptimize)
        m_strNeighborOptimizeLayer = name;
    std::unique_ptr<CMapLayerBase> layer = MakeLayerObject(type);
    if (!layer || !layer->SetLayerPathInMapFolder(name) || !layer->CreateMapLayer())
        return FALSE;
    RegisterLayer(name, std::move(layer), type);
    m_mapLayerFile[name] = GetMapFolder() + name + ".shp";
    m_setMadeLayerFiles.insert(name);
    // A new set in place of the files the project may have saved under the name.
    m_setSavedLayers.erase(name);
    EnsureLayerSetting(name, type);
    m_pOwner->UpdateLegend(name);
    return TRUE;
}

BOOL CMapMgr::CreateLayerFromFile(CString name, MapLayerTypeEnum type, CString sourcePath)
{
    if (!CanCreateLayerFromFile(type) || !OpenLayerOverFile(name, type, sourcePath))
        return FALSE;
    m_pOwner->UpdateLegend(name);
    return TRUE;
}

BOOL CMapMgr::ReopenLayerFromFile(const CString& name, MapLayerTypeEnum type, const CString& sourcePath)
{
    CMapLayerBase* layer = OpenLayerOverFile(name, type, sourcePath);
    if (!layer)
        return FALSE;
    // The map layer's own symbol takes the colour it was made with, which its setting keeps: the
    // layers drawn in it (marks, advice) look as they did.
    if (const CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(name))
        if (moLib::CMoSymbol symbol(GetMapLayer(name).GetSymbol()); symbol)
            symbol.SetColor(setting->GetDefaultColor());
    // Under the layers reopened before it; its first update draws what the file keeps and builds
    // its legend group in that place.
    m_pOwner->GetMapPtr()->GetLayers().MoveToBottom(static_cast<short>(GetMapLayerIndex(name)));
    layer->Update(nullptr);
    return TRUE;
}

CMapLayerBase* CMapMgr::OpenLayerOverFile(const CString& name, MapLayerTypeEnum type, const CString& sourcePath)
{
    if (IsLayerInMap(name) || !ShapeFilesExist(sourcePath))
        return nullptr;
    std::unique_ptr<CMapLayerBase> layer = MakeLayerObject(type);
    if (!layer || !layer->SetLayerPathInMapFolder(name) || !layer->OpenMapLayer(sourcePath))
        return nullptr;
    CMapLayerBase* opened = layer.get();
    RegisterLayer(name, std::move(layer), type);
    m_mapLayerFile[name] = GetMapFolder() + name + ".shp";
    EnsureLayerSetting(name, type);
    if (const CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(name))
        opened->SetOffset(setting->GetOffsetX(), setting->GetOffsetY());
    return opened;
}

void CMapMgr::RegisterLayer(const CString& name, std::unique_ptr<CMapLayerBase> layer, MapLayerTypeEnum type)
{
    const std::optional<LayerRegistryEnum> registry = GetLayerRegistry(type);
    if (!registry)
        return;
    // One advice layer at a time; the one it replaces keeps its map layer, as a plain layer.
    if (*registry == R::NeighborAdvice)
        RegistryOf(R::NeighborAdvice).clear();
    RegistryOf(*registry)[name] = std::move(layer);
}

void CMapMgr::EndCellToolIf(std::initializer_list<const char*> tools)
{
    const CString current = m_pOwner->GetMapPtr()->GetToolManager()->GetCurToolName();
    for (const char* tool : tools) {
        if (current != tool)
            continue;
        m_pOwner->OnMapToolsArrow();
        if (auto* frame = dynamic_cast<CMapFrame*>(m_pOwner->GetParentFrame()))
            frame->SetCurToolID(kCmdMapToolsArrow);
        return;
    }
}

void CMapMgr::UnregisterLayer(const CString& name)
{
    Unregister(name, SettingFate::Drop);
}

void CMapMgr::Unregister(const CString& name, SettingFate fate)
{
    for (const LayerRegistryEnum registry : GetUnregisterOrder()) {
        Registry::node_type entry = RegistryOf(registry).extract(name);
        if (entry.empty())
            continue;
        if (registry == R::Cell)
            EndCellToolIf({"ToolCellVerify", "ToolFCVerify", "ToolFDCVerify", "ToolFCCVerify", "ToolCellOptVerify"});
        if (registry == R::NeighborOptimize && HasNeighborAdviceLayer()) {
            TakeLayerAwayWithLegend(RegistryOf(R::NeighborAdvice).begin()->first, fate);
            EndCellToolIf({"ToolCellOptVerify"});
        }
        return;  // the entry's object goes last
    }
}

IObserver* CMapMgr::GetObserver(CString name, MapLayerTypeEnum type)
{
    const std::optional<LayerRegistryEnum> registry = GetLayerRegistry(type);
    return registry ? GetRegistryObserver(*registry, name) : nullptr;
}
