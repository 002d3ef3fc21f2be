#pragma once
// The project file's JSON form. Reading is strict: a missing or mistyped member fails
// with its name, so a damaged file is reported instead of half-read. Layer files inside the
// project folder are stored relative to it (ProjectFilePaths).

#include "afx/core/CString.h"

#include <nlohmann/json_fwd.hpp>

class CProject;

class ProjectJson {
public:
    static constexpr int kVersion = 1;

    // folder: the project folder the file is written to.
    static nlohmann::json ToJson(const CProject& project, const CString& folder);
    // Fills a project that holds the defaults to start from (its IEs and events stay when
    // the file has none) from the file of the project folder `folder`; throws
    // nlohmann::json::exception or std::runtime_error on bad input.
    static void FromJson(const nlohmann::json& json, const CString& folder, CProject& project);
};
