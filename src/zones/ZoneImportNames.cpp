#include "zones/ZoneImportNames.h"

#include <algorithm>
#include <set>

namespace {

// Orders names as ZoneNamesClash compares them: two names clash exactly when neither is less.
struct ClashOrder {
    bool operator()(const CString& a, const CString& b) const { return a.CompareNoCase(b) < 0; }
};

}  // namespace

ImportedZoneNames SelectImportedZoneNames(const std::vector<CString>& names)
{
    ImportedZoneNames result;
    // From the last record back, so that the later of two clashing names is the one met first.
    std::set<CString, ClashOrder> taken;
    for (std::size_t i = names.size(); i-- > 0;) {
        const CString& name = names[i];
        if (const char* reason = ZoneNameRefusal(name))
            result.refused.push_back({name, reason});
        else if (taken.insert(name).second)
            result.kept.push_back(i);
    }
    std::reverse(result.kept.begin(), result.kept.end());
    std::reverse(result.refused.begin(), result.refused.end());
    return result;
}
