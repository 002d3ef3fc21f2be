#include "layers/LayerManagerServices.h"

#include "basekit/project/CProject.h"
#include "mapctl/MapFilePath.h"
#include "molib/data/shapefile/ShapefilePaths.h"

#include <filesystem>
#include <system_error>

CString LayerManagerServices::GetMapFolder()
{
    const CString folder = g_project->GetPath().IsEmpty() ? GetSystemProjectFolder() + "/Map" : g_project->GetMapFolder();
    std::error_code ignored; // a folder that cannot be made fails the file creation that needs it
    std::filesystem::create_directories(folder.GetString(), ignored);
    return folder + "/";
}

BOOL LayerManagerServices::ShapeFilesExist(CString path)
{
    const auto paths = moLib::ShapefilePaths::Find(GetFileDirectory(path).GetString(), GetFileTitle(path).GetString());
    return paths && paths->shxExists && paths->dbfExists;
}
