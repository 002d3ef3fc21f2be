#pragma once
// The names of an import's zones, by the rules zone names follow everywhere (ZoneNames.h). Of the
// zones a source offers, in record order, a zone whose name cannot be a zone's is left out and
// told, and of names that clash the later record's is kept, as a later record of the very same
// name is. Appended zones then take the place of existing zones whose names clash with theirs.
// No two names of a result clash, and every one is written to the zone file as it reads.

#include "afx/core/CString.h"
#include "zones/ZoneNames.h"

#include <cstddef>
#include <map>
#include <vector>

struct RefusedZoneName {
    CString name;
    const char* reason;  // ZoneNameRefusal's
};

struct ImportedZoneNames {
    std::vector<std::size_t> kept;  // indexes of the names imported, in record order
    std::vector<RefusedZoneName> refused;
};

// names: the source's zone names in record order (records without a name left out).
[[nodiscard]] ImportedZoneNames SelectImportedZoneNames(const std::vector<CString>& names);

// current with every zone of source in it, each in place of the zones whose names clash with
// its own (source's names clash neither among themselves nor with a name twice); the names of
// current's zones so replaced are appended to replaced.
template <class Zone>
[[nodiscard]] std::map<CString, Zone> MergeZones(const std::map<CString, Zone>& current,
                                                 const std::map<CString, Zone>& source, std::vector<CString>& replaced)
{
    std::map<CString, Zone> merged = current;
    for (const auto& [name, zone] : source) {
        for (auto old = merged.begin(); old != merged.end();) {
            if (!ZoneNamesClash(old->first, name)) {
                ++old;
                continue;
            }
            if (current.count(old->first) != 0)
                replaced.push_back(old->first);
            old = merged.erase(old);
        }
        merged[name] = zone;
    }
    return merged;
}
