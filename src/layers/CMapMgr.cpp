/*
 * Lists, finds, removes and frames the layers of one map window. It keeps no layer list: each
 * lookup asks the owner's map control again, by name or by index, so results reflect the control's
 * present state. Removal takes the layer off the control first and then drops its setting from the
 * project, while the layer order flows from the control into those settings. The creation,
 * observer and selection entry points give fixed or minimal answers, and callers must cope with
 * null or FALSE.
 */
#include "layers/CMapMgr.h"

#include "afx/core/ProductCaption.h"
#include "basekit/project/CProject.h"
#include "mapctl/MapFilePath.h"
#include "mapctl/MapLayerFunctions.h"
#include "molib/data/raster/CMoImageLayer.h"
#include "molib/data/shapefile/ShapefilePaths.h"
#include "molib/data/wrappers/CMoMapLayer.h"
#include "view/CGeopane.h"

#include <algorithm>
#include <filesystem>

namespace {

// The name of a vector or image layer object; empty for anything else.
CString LayerName(LPDISPATCH layer)
{
    // Each wrapper comes out empty when the object is of another kind, so trying them in turn also
    // tells the kind.
    if (moLib::CMoMapLayer mapLayer(layer); !mapLayer.IsEmpty())
        return mapLayer.GetName();
    if (moLib::CMoImageLayer imageLayer(layer); !imageLayer.IsEmpty())
        return imageLayer.GetName();
    return CString();
}

// Margin of ZoomToLayer: a tenth of the layer's larger side.
constexpr double kZoomMargin = 0.1;

}  // namespace

// The owner is held as a plain pointer, is not deleted here and must outlive the manager.
CMapMgr::CMapMgr(CGeopane* owner) : m_pOwner(owner) {}
CMapMgr::~CMapMgr() = default;

BOOL CMapMgr::CreateLayer(CString name, MapLayerTypeEnum)
{
    // TRUE means that the name was already on the map, not that a layer was made; the type plays
    // no part.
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
    // An object of another kind adds an empty name instead of being skipped, so a position in the
    // list equals the map index. SaveLayerOrder depends on this.
    for (short index = 0; index < layers.GetCount(); ++index)
        names.push_back(LayerName(layers.Item(index)));
    return names;
}

BOOL CMapMgr::RemoveLayer(CString name, BOOL)
{
    // No layer object or layer file is registered yet, so there is nothing to unregister or delete.
    ClearLayerSelection(name);
    // Does nothing when the map lacks the layer; the project setting is still removed afterwards.
    RemoveMapLayer(name);
    if (g_project) {
        g_project->RemoveMapLayerSetting(name);
        g_project->SetModifiedFlag(TRUE);
    }
    return TRUE;
}

void CMapMgr::CloseAllLayers(BOOL deleteFiles)
{
    // Works on a list of names taken beforehand, because each removal shifts the indexes of the
    // layers left on the map.
    for (const CString& name : GetMapLayerNames())
        RemoveLayer(name, deleteFiles);
    // Needed for a map without layers, where RemoveLayer never runs to set the flag.
    if (g_project)
        g_project->SetModifiedFlag(TRUE);
}

void CMapMgr::SaveLayerOrder()
{
    if (!g_project)
        return;
    const std::vector<CString> names = GetMapLayerNames();
    for (std::size_t index = 0; index < names.size(); ++index) {
        // A layer without a setting is passed over but still uses up its index: if the second of
        // three has none, the others store 0 and 2.
        if (CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(names[index]))
            setting->SetLayerIndex(static_cast<int>(index));
    }
}

void CMapMgr::RemoveMapLayer(CString name)
{
    moLib::CMap1Ex* map = m_pOwner->GetMapPtr();
    const int index = map->GetLayerIndex(map->GetLayers().Item(name.GetString()));
    // A negative index means there is no such layer to remove.
    if (index >= 0)
        map->GetLayers().Remove(static_cast<short>(index));
}

void CMapMgr::ClearLayerSelection(CString) {}

LPDISPATCH CMapMgr::GetSelectedRecords(CString, int*)
{
    // selectMode is left untouched, so ReadPointSelection sees null and reports no selection.
    return nullptr;
}

moLib::CMoMapLayer CMapMgr::GetMapLayer(CString name)
{
    const moLib::CMoLayers& layers = m_pOwner->GetMapPtr()->GetLayers();
    for (short index = 0; index < layers.GetCount(); ++index) {
        // The type is checked before the name, so an image layer with the same name cannot be
        // returned by mistake.
        if (GetLayerType(layers, index) != moLib::moMapLayer)
            continue;
        moLib::CMoMapLayer layer(layers.Item(index));
        if (layer.GetName() == name)
            return layer;
    }
    return {};
}

void CMapMgr::ApplyLayerSetting(CString) {}

void CMapMgr::ExtendExtentToLayer(CString name)
{
    moLib::CMap1Ex* map = m_pOwner->GetMapPtr();
    const moLib::CMoMapLayer layer = GetMapLayer(name);
    // An empty layer yields an empty rectangle, which skips the widening but not the redraw at the
    // end.
    const moLib::CMoRectangle layerExtent = layer ? layer.GetExtent() : moLib::CMoRectangle();
    if (layerExtent) {
        const moLib::CMoRectangle current = map->GetExtent();
        moLib::CMoRectangle extent;
        if (!extent.CreateDispatch("MapObjects2.Rectangle")) {
            m_pOwner->MessageBox("创建MO矩形失败！", kProductCaption, MB_ICONERROR);
            return;
        }
        // Each side takes the outer of the two values, so the view never shrinks: 110 to 112 with
        // a layer from 111 to 115 gives 110 to 115.
        extent.SetLeft(std::min(current.GetLeft(), layerExtent.GetLeft()));
        extent.SetRight(std::max(current.GetRight(), layerExtent.GetRight()));
        extent.SetBottom(std::min(current.GetBottom(), layerExtent.GetBottom()));
        extent.SetTop(std::max(current.GetTop(), layerExtent.GetTop()));
        map->SetExtent(extent);
    }
    map->Refresh();
}

void CMapMgr::ZoomToLayer(const CString& name)
{
    const moLib::CMoMapLayer layer = GetMapLayer(name);
    moLib::CMoRectangle extent = layer ? layer.GetExtent() : moLib::CMoRectangle();
    if (!extent)
        return;
    const double margin = kZoomMargin * std::max(extent.GetWidth(), extent.GetHeight());
    // A negative inset grows the rectangle on every side. A layer 4 wide and 2 high has a margin
    // of 0.4 and is shown as 4.8 by 2.8.
    extent.Inset(-margin, -margin);
    m_pOwner->GetMapPtr()->SetExtent(extent);
}

CString CMapMgr::GetMapFolder()
{
    // Reads g_project without a null test, so the project object must exist; an empty path selects
    // the system project's folder.
    const CString folder = g_project->GetPath().IsEmpty() ? GetSystemProjectFolder() + "/Map" : g_project->GetMapFolder();
    std::error_code ignored; // a folder that cannot be made fails the file creation that needs it
    std::filesystem::create_directories(folder.GetString(), ignored);
    return folder + "/";
}

BOOL CMapMgr::ShapeFilesExist(CString path)
{
    const auto paths = moLib::ShapefilePaths::Find(GetFileDirectory(path).GetString(), GetFileTitle(path).GetString());
    // An empty result from Find already means FALSE; otherwise both sibling files must be there
    // too.
    return paths && paths->shxExists && paths->dbfExists;
}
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
