#include "layers/LayerManagerServices.h"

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
    // An empty set that opens with the project stays, whoever made it.
    if (recovered.insert(folder.str()).second)
        moLib::RecoverShapefileFolder(
            folder.str(), [](const std::string& shp) { return g_project->IsSavedWindowLayerFile(shp.c_str()); });
}

}  // namespace

CString LayerManagerServices::GetMapFolder()
{
    const CString folder =
        g_project->GetPath().IsEmpty() ? GetSystemProjectFolder() + "/Map" : g_project->GetMapFolder();
    std::error_code ignored;  // a folder that cannot be made fails the file creation that needs it
    std::filesystem::create_directories(folder.GetString(), ignored);
    RecoverOnFirstUse(folder);
    return folder + "/";
}

BOOL LayerManagerServices::ShapeFilesExist(CString path)
{
    const auto paths = moLib::ShapefilePaths::Find(GetFileDirectory(path).GetString(), GetFileTitle(path).GetString());
    return paths && paths->shxExists && paths->dbfExists;
}
