#pragma once
// The project file's JSON form. Reading is strict: a missing or mistyped member fails
// with its name, so a damaged file is reported instead of half-read.

#include "afx/core/CString.h"

#include <nlohmann/json_fwd.hpp>

class CProject;

class ProjectJson
{
public:
    static constexpr int kVersion = 1;

    static nlohmann::json ToJson(const CProject& project);
    // Fills a project that holds the defaults to start from (its IEs and events stay when
    // the file has none); throws nlohmann::json::exception or std::runtime_error on bad input.
    static void FromJson(const nlohmann::json& json, CProject& project);
};
