#include "zones/ZoneNames.h"

#include "afx/core/Gbk.h"

#include <algorithm>

namespace {
constexpr std::size_t kZoneFieldBytes = 254;
}  // namespace

bool ZoneNamesClash(const CString& a, const CString& b) { return a.CompareNoCase(b) == 0; }

bool HasClashingName(const std::vector<CString>& names, const CString& name)
{
    return std::any_of(names.begin(), names.end(), [&](const CString& other) { return ZoneNamesClash(other, name); });
}

bool IsBlankZoneName(const CString& name)
{
    CString trimmed = name;
    trimmed.Trim();
    return trimmed.IsEmpty();
}

bool ZoneNameFits(const CString& name)
{
    const std::optional<std::string> gbk = afx::Utf8ToGbk(name.str());
    return gbk && gbk->size() <= kZoneFieldBytes;
}
