#pragma once
// The .shp, .shx and .dbf of a layer, in that order, read once its files' write behind the
// picture has ended.

#include "mapmgr/CMapMgr.h"
#include "support/FileBytes.h"

#include <string>
#include <vector>

inline std::vector<std::string> WrittenLayerFiles(CMapMgr& layers, const CString& name)
{
    layers.WaitForLayerFiles(name);
    std::vector<std::string> files;
    const std::string stem = (CMapMgr::GetMapFolder() + name).str();
    for (const char* extension : {".shp", ".shx", ".dbf"})
        files.push_back(ReadFile(stem + extension));
    return files;
}
