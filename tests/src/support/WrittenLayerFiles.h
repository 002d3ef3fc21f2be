#pragma once
// The .shp, .shx and .dbf of a layer, in that order, read once its files' write behind the
// picture has ended.

#include "mapmgr/CMapMgr.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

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

// A layer's files (as WrittenLayerFiles gives them) and the messages it told, held against those
// kept at the stem expected; what was made is left at the stem made for a look when they differ.
inline void ExpectLayerFilesAsKept(const std::vector<std::string>& files, const std::vector<CString>& told,
                                   const std::string& expected, const std::string& made)
{
    const char* extensions[] = {".shp", ".shx", ".dbf"};
    for (std::size_t i = 0; i < files.size(); ++i) {
        WriteFile(made + extensions[i], files[i]);
        EXPECT_TRUE(files[i] == ReadFile(expected + extensions[i])) << extensions[i] << " differs: " << made;
    }
    std::string messages;
    for (const CString& message : told)
        messages += message.str() + "\n";
    WriteFile(made + ".txt", messages);
    EXPECT_EQ(messages, ReadFile(expected + ".txt"));
}
