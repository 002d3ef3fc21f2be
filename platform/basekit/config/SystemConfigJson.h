#pragma once
// The JSON form of the system configuration. Reading is strict, so that a damaged file is
// reported instead of read in part.

#include <nlohmann/json.hpp>

class CSystemConfig;

class SystemConfigJson {
public:
    static nlohmann::json ToJson(const CSystemConfig& c);
    // Throws std::runtime_error naming the value that is wrong; c is then partly overwritten.
    static void FromJson(const nlohmann::json& j, CSystemConfig& c);

private:
    template <class Config, class Visit>
    static void Walk(Config& c, Visit& v);
};
