// The layer base's map layer: finding it on the control, making, opening, emptying and matching
// to its table its shapefile, telling of writes that failed, and the map's extent around it.
#include "layers/CMapLayerBase.h"

#include "layers/CLayerCreator.h"
#include "layers/FileErrorText.h"
#include "layers/LayerManagerServices.h"
#include "layers/LayerNameCheck.h"
#include "layers/ViewAccess.h"
#include "mapctl/CMap1Ex.h"
#include "mapctl/MapFilePath.h"
#include "mapctl/MapLayerFunctions.h"

#include <filesystem>
#include <system_error>
#include <vector>

// Looked up by name at each call and not kept, so the result is empty whenever the layer is not on
// the map. Callers have to check for that.
moLib::CMoMapLayer CMapLayerBase::GetMapLayer()
{
    return ViewAccess::GetMapMgr(m_pView).GetMapLayer(m_strLayerName);
}

std::uint64_t CMapLayerBase::GetFeaturesStamp()
{
    // 0 stands for a layer that is not on the map.
    const moLib::CMoMapLayer layer = GetMapLayer();
    return layer.IsEmpty() ? 0 : layer.GetChangeStamp();
}

BOOL CMapLayerBase::IsInMap()
{
    return GetMapLayer().IsEmpty() ? FALSE : TRUE;
}

void CMapLayerBase::RemoveFromMap()
{
    // The selection and the field reads go before the layer does, as both belong to records that
    // are about to leave the map.
    ViewAccess::GetMapMgr(m_pView).ClearLayerSelection(m_strLayerName);
    m_fieldReads.Clear();  // it holds the map layer's records
    moLib::CMap1Ex* map = ViewAccess::GetMapPtr(m_pView);
    const int index = map->GetLayerIndex(GetMapLayer().GetDispatch());
    // A negative index means that the layer is not on the map, and there is nothing to remove.
    if (index >= 0)
        map->GetLayers().Remove(static_cast<short>(index));
}

void CMapLayerBase::ClearOtherSelections()
{
    LayerManagerServices& manager = ViewAccess::GetMapMgr(m_pView);
    for (const CString& name : manager.GetMapLayerNames()) {
        if (name != m_strLayerName)
            manager.ClearLayerSelection(name);
    }
}

// DeleteFeatures leaves automatic writing off; this turns it on again and ends the editing, so
// that the emptied layer is complete in itself.
BOOL CMapLayerBase::DeleteAllRecords()
{
    if (!DeleteFeatures())
        return FALSE;
    moLib::CMoRecordset records = GetMapLayer().GetRecords();
    records.SetAutoFlush(TRUE);
    records.StopEditing();
    return TRUE;
}

// Leaves automatic writing switched off, so that a caller can add new records before the files are
// written. That caller has to switch it on again. FALSE means that nothing was deleted.
BOOL CMapLayerBase::DeleteFeatures()
{
    const moLib::CMoMapLayer layer = GetMapLayer();
    if (layer.IsEmpty())
        return FALSE;
    moLib::CMoRecordset records = layer.GetRecords();
    if (!records.GetUpdatable())
        return FALSE;
    records.SetAutoFlush(FALSE);
    for (records.MoveFirst(); !records.GetEOF(); records.MoveNext())
        records.Delete();
    // Back to the unset mark. Without it the next load would keep the old first point, and would
    // drop its first record if that lay at the old last location.
    SetFirstPoint(-255.0, -255.0);
    SetLastLocation(-255.0, -255.0);
    // The features are gone, so are their entries.
    m_featureIndex.Clear();
    return TRUE;
}

// TRUE means that a failure was found and shown to the user. A layer off the map has no records to
// ask and gives FALSE.
BOOL CMapLayerBase::ReportWriteFailure()
{
    const moLib::CMoMapLayer layer = GetMapLayer();
    moLib::CMoRecordset records = layer.IsEmpty() ? moLib::CMoRecordset() : layer.GetRecords();
    if (records.IsEmpty() || !records.TakeUntoldFailure())
        return FALSE;
    // A saved layer stays in the project with the files it kept; a new one is left out of it.
    const CString saving = ViewAccess::GetMapMgr(m_pView).IsLayerSaved(m_strLayerName)
                               ? "保存项目时该图层保留原有文件的内容"
                               : "保存项目时不会记录该图层";
    ShowError("图层\"" + m_strLayerName + "\"的文件无法写入，原有文件保持不变，" + saving + "：\n" +
              WriteFailureReason(records));
    return TRUE;
}

CString CMapLayerBase::WriteFailureReason(const moLib::CMoRecordset& records)
{
    // Number 0 means there is no system error to explain, and the reason is then returned without
    // a second line.
    const int number = records.GetLastErrorNumber();
    const CString reason = FileErrorText(number, GetFileDirectory(m_tableDesc.GetLayerPath()), records.GetLastError());
    // The file and the step that failed, when the reason names only the folder.
    return number == 0 ? reason : reason + "\n" + records.GetLastError();
}

BOOL CMapLayerBase::CreateMapLayer()
{
    const CString path = m_tableDesc.GetLayerPath();
    const CString title = GetFileTitle(path);
    // An empty problem means that all is well so far. Each step runs just while it is empty, and a
    // failed one leaves its text there for the message below.
    CString problem = LayerNameProblem(title, GetFileDirectory(path), false);
    // The table is described first: a layer whose table cannot be read keeps its map layer.
    if (problem.IsEmpty() && !BuildTableDesc())
        problem = m_strTableDescProblem;
    else if (problem.IsEmpty() && AddNewMapLayer(problem))
        return TRUE;
    CString text = "执行创建图层\"" + title + "\"失败！\n请检查图层名称是否有效！";
    if (!problem.IsEmpty())
        text += "\n" + problem;
    ShowError(text);
    return FALSE;
}

BOOL CMapLayerBase::AddNewMapLayer(CString& problem)
{
    // The old layer has to go first, since layers are found by name and the new one takes the same
    // place. From here on a failure leaves the map without this layer.
    if (IsInMap())
        RemoveFromMap();
    CLayerCreator creator;
    const moLib::CMoMapLayer layer = creator.CreateLayer(&m_tableDesc);
    if (!layer.IsEmpty() && ViewAccess::GetMapPtr(m_pView)->GetLayers().Add(layer.GetDispatch()))
        return TRUE;
    // Filled on failure only; CreateMapLayer adds it to its message.
    problem = creator.GetLastError();
    return FALSE;
}

// The names come in table order, which MatchMapLayerToTable compares as well. The list is empty
// when the layer is not on the map.
std::vector<CString> CMapLayerBase::GetMapLayerFieldNames()
{
    std::vector<CString> names;
    const moLib::CMoMapLayer layer = GetMapLayer();
    if (layer.IsEmpty())
        return names;
    const moLib::CMoTableDesc table = layer.GetRecords().GetTableDesc();
    for (short index = 0; index < table.GetFieldCount(); ++index)
        names.push_back(table.GetFieldName(index));
    return names;
}

BOOL CMapLayerBase::MatchMapLayerToTable()
{
    const moLib::CMoMapLayer layer = GetMapLayer();
    if (layer.IsEmpty())
        return FALSE;
    // The same names in another order count as a difference, and the layer is then made anew
    // without its records.
    if (GetMapLayerFieldNames() == m_tableDesc.GetFieldNames())
        return TRUE;
    moLib::CMap1Ex* map = ViewAccess::GetMapPtr(m_pView);
    // Taken before CreateMapLayer, which removes the old layer and with it the place. A layer that
    // was at 3 is made at 0 and moved back to 3.
    const int place = map->GetLayerIndex(layer.GetDispatch());
    if (!CreateMapLayer())
        return FALSE;
    // A new layer comes on top.
    map->GetLayers().MoveTo(0, static_cast<short>(place));
    return TRUE;
}

BOOL CMapLayerBase::SetLayerPath(CString path)
{
    // With an error code the check returns false for an unreadable folder, where the other form
    // would throw.
    std::error_code ignored;
    if (!std::filesystem::is_directory(GetFileDirectory(path).GetString(), ignored))
        return FALSE;
    // Path and name change together, because the map layer is looked up by the name while its
    // files are made at the path.
    m_tableDesc.SetLayerPath(path);
    m_strLayerName = GetFileTitle(path);
    return TRUE;
}

BOOL CMapLayerBase::SetLayerPathInMapFolder(const CString& name)
{
    const CString folder = LayerManagerServices::GetMapFolder();
    const CString problem = LayerNameProblem(name, folder);
    if (!problem.IsEmpty()) {
        ShowError("图层名称\"" + name + "\"无效：" + problem);
        return FALSE;
    }
    // The parts are joined as they are, so the folder has to end with its separator.
    return SetLayerPath(folder + name + ".shp");
}

BOOL CMapLayerBase::OpenMapLayer(CString path)
{
    // Refused without a message, unlike a file that cannot be opened.
    if (IsInMap())
        return FALSE;
    // Stands when a file is missing; an error thrown while opening replaces it with its own text.
    CString problem = "缺少.shp、.shx或.dbf文件";
    if (LayerManagerServices::ShapeFilesExist(path)) {
        try {
            AddLayer(ViewAccess::GetMapPtr(m_pView), path, -1, nullptr);
            m_nLoadFlag = 0;
            // An opened file may hold labels, so ApplyLabels must write them once even when no
            // label fields are set.
            m_bLabelsBlank = false;
            BuildTableDesc();
            return TRUE;
        }
        catch (const CString& text) {
            problem = text;
        }
    }
    ShowError("图层文件\"" + path + "\"不完整或已损坏，无法打开：\n" + problem);
    return FALSE;
}

void CMapLayerBase::ZoomToLayer()
{
    ViewAccess::GetMapMgr(m_pView).ZoomToLayer(m_strLayerName);
}

void CMapLayerBase::ExtendExtentToLayer()
{
    ViewAccess::GetMapMgr(m_pView).ExtendExtentToLayer(m_strLayerName);
}
