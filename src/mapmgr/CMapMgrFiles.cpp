// The layer manager's files: the deletion of shapefile sets in the map folder, whether layers'
// files are written or saved, waiting for and telling of their writes, files that cannot be
// written, and the shapefile recorded per layer.
#include "mapmgr/CMapMgr.h"

#include "afx/core/ProductCaption.h"
#include "layers/CMapLayerBase.h"
#include "layers/FileErrorText.h"
#include "molib/data/shapefile/ShapefilePaths.h"
#include "view/CGeopane.h"

#include <filesystem>
#include <string>
#include <system_error>

BOOL CMapMgr::IsLayerWritten(const CString& name)
{
    WaitForLayerFiles(name);
    const moLib::CMoMapLayer layer = GetMapLayer(name);
    return layer.IsEmpty() || layer.GetRecords().GetLastError().IsEmpty() ? TRUE : FALSE;
}

void CMapMgr::WaitForLayerFiles(const CString& name)
{
    const moLib::CMoMapLayer layer = GetMapLayer(name);
    if (layer.IsEmpty())
        return;
    layer.GetRecords().WaitForWrite();
    if (CMapLayerBase* object = FindLayer(name))
        object->ReportWriteFailure();
}

void CMapMgr::TellFailedWrites()
{
    // A layer in the middle of its update tells at the update's end.
    for (const CString& name : GetMapLayerNames()) {
        if (CMapLayerBase* layer = FindLayer(name); layer && !layer->IsBusy())
            layer->ReportWriteFailure();
    }
}

bool CMapMgr::IsLayerSaved(const CString& name) const
{
    return m_setSavedLayers.contains(name);
}

void CMapMgr::NoteLayerReopened(const CString& name)
{
    m_setSavedLayers.insert(name);
}

std::vector<CString> CMapMgr::TakeLayersToSave()
{
    std::vector<CString> names;
    for (const CString& name : GetMapLayerNames()) {
        if (IsLayerWritten(name) || IsLayerSaved(name))
            names.push_back(name);
    }
    m_setSavedLayers.insert(names.begin(), names.end());
    return names;
}

bool CMapMgr::TellFilesReadOnly(const CString& name)
{
    const moLib::CMoMapLayer layer = GetMapLayer(name);
    const moLib::CMoRecordset records = layer.IsEmpty() ? moLib::CMoRecordset() : layer.GetRecords();
    if (records.IsEmpty() || records.GetReadOnlyErrorNumber() == 0)
        return false;
    const CString path = records.GetReadOnlyPath();
    std::error_code ignored;
    const CString reason = std::filesystem::is_directory(path.GetString(), ignored)
                               ? FileErrorText(records.GetReadOnlyErrorNumber(), path, path)
                               : "图层文件不可写：" + path;
    m_pOwner->MessageBox("图层\"" + name + "\"的文件无法写入，图层保持原有内容，没有显示新的数据：\n" + reason,
                         kProductCaption, MB_ICONERROR);
    return true;
}

BOOL CMapMgr::AreAllLayersWritten()
{
    for (const CString& name : GetMapLayerNames()) {
        if (!IsLayerWritten(name))
            return FALSE;
    }
    return TRUE;
}

namespace {

// The file lies directly in the map folder (links and "." or ".." steps resolved).
bool IsInMapFolder(const CString& path)
{
    const CString folder = CMapMgr::GetMapFolder();  // it ends in "/"
    std::error_code folderError;
    std::error_code fileError;
    const std::filesystem::path canonicalFolder =
        std::filesystem::weakly_canonical(folder.Left(folder.GetLength() - 1).GetString(), folderError);
    const std::filesystem::path file = std::filesystem::weakly_canonical(path.GetString(), fileError);
    return !folderError && !fileError && file.parent_path() == canonicalFolder;
}

}  // namespace

void CMapMgr::DeleteShapeFiles(const CString& path)
{
    // Only a shapefile set in the map folder is deleted, never the file named or a set elsewhere.
    if (path.Right(4).CompareNoCase(".shp") != 0 || !IsInMapFolder(path))
        return;
    const moLib::ShapefilePaths paths = moLib::ShapefilePaths::Beside(path.GetString());
    for (const std::string* file : {&paths.shp, &paths.shx, &paths.dbf, &paths.prj, &paths.cpg}) {
        std::error_code ignored;  // a file that stays is overwritten by the next layer of that name
        std::filesystem::remove(*file, ignored);
    }
}

CString CMapMgr::GetLayerFilePath(const CString& name) const
{
    const auto file = m_mapLayerFile.find(name);
    return file == m_mapLayerFile.end() ? CString() : file->second;
}
