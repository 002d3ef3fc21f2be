// The layer manager's files: the map folder, complete shapefile sets and their deletion, whether
// layers' files are written, and the shapefile recorded per layer.
#include "layers/CMapMgr.h"

#include "basekit/project/CProject.h"
#include "mapctl/MapFilePath.h"
#include "molib/data/shapefile/ShapefileFolderRecovery.h"
#include "molib/data/shapefile/ShapefilePaths.h"

#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <system_error>

namespace {

// The first time a folder is asked for in this process, what writers that died left in it goes.
void RecoverOnFirstUse(const CString& folder)
{
    static std::mutex mutex;
    static std::set<std::string> recovered;
    const std::lock_guard lock(mutex);
    if (recovered.insert(folder.str()).second)
        moLib::RecoverShapefileFolder(folder.str());
}

} // namespace

CString CMapMgr::GetMapFolder()
{
    const CString folder = g_project->GetPath().IsEmpty() ? GetSystemProjectFolder() + "/Map" : g_project->GetMapFolder();
    std::error_code ignored; // a folder that cannot be made fails the file creation that needs it
    std::filesystem::create_directories(folder.GetString(), ignored);
    RecoverOnFirstUse(folder);
    return folder + "/";
}

BOOL CMapMgr::IsLayerWritten(const CString& name)
{
    const moLib::CMoMapLayer layer = GetMapLayer(name);
    return layer.IsEmpty() || layer.GetRecords().GetLastError().IsEmpty() ? TRUE : FALSE;
}

BOOL CMapMgr::AreAllLayersWritten()
{
    for (const CString& name : GetMapLayerNames()) {
        if (!IsLayerWritten(name))
            return FALSE;
    }
    return TRUE;
}

BOOL CMapMgr::ShapeFilesExist(CString path)
{
    const auto paths = moLib::ShapefilePaths::Find(GetFileDirectory(path).GetString(), GetFileTitle(path).GetString());
    return paths && paths->shxExists && paths->dbfExists;
}

namespace {

// The file lies directly in the map folder (links and "." or ".." steps resolved).
bool IsInMapFolder(const CString& path)
{
    const CString folder = CMapMgr::GetMapFolder(); // it ends in "/"
    std::error_code folderError;
    std::error_code fileError;
    const std::filesystem::path canonicalFolder =
        std::filesystem::weakly_canonical(folder.Left(folder.GetLength() - 1).GetString(), folderError);
    const std::filesystem::path file = std::filesystem::weakly_canonical(path.GetString(), fileError);
    return !folderError && !fileError && file.parent_path() == canonicalFolder;
}

} // namespace

void CMapMgr::DeleteShapeFiles(const CString& path)
{
    // Only a shapefile set in the map folder is deleted, never the file named or a set elsewhere.
    if (path.Right(4).CompareNoCase(".shp") != 0 || !IsInMapFolder(path))
        return;
    const moLib::ShapefilePaths paths = moLib::ShapefilePaths::Beside(path.GetString());
    for (const std::string* file : {&paths.shp, &paths.shx, &paths.dbf, &paths.prj, &paths.cpg}) {
        std::error_code ignored; // a file that stays is overwritten by the next layer of that name
        std::filesystem::remove(*file, ignored);
    }
}

CString CMapMgr::GetLayerFilePath(const CString& name) const
{
    const auto file = m_mapLayerFile.find(name);
    return file == m_mapLayerFile.end() ? CString() : file->second;
}
