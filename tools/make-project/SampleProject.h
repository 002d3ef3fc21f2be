#pragma once
// Makes a whole sample project folder from a seed: "Data/quorlog.mdb" with
// the cells (imported from the cell tables written beside it) and neighbour
// relations, "Map/" with the zones (SampleZones.h), a background map of streets and districts
// under "Background/" and drive logs under "Logs/" for TD-SCDMA (UE and scanner), GSM and LTE.
// The same options always give the same files.

#include <cstdint>
#include <string>
#include <vector>

struct SampleProjectOptions {
    std::uint64_t seed = 1;
    int sites = 40;
    double siteSpacing = 600;  // metres
    int messages = 2000;  // per drive log
    int neighbours = 8;
    int scanEntries = 16;
    bool tdLog = true;
    bool gsmLog = true;
    bool lteLog = true;
};

struct SampleProjectResult {
    int cells = 0;
    int relations = 0;
    std::vector<std::string> logs;
    std::vector<std::string> maps;  // the background map's shapefiles, streets first
    std::vector<std::string> problems;  // rows the cell import refused (none expected)
};

namespace SampleProject {
// Throws std::runtime_error when the folder cannot be written.
SampleProjectResult Make(const std::string& folder, const SampleProjectOptions& options);
}  // namespace SampleProject
