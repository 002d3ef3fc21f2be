#pragma once
// The rules zone names follow everywhere (naming, renaming, import): two names clash when they
// differ at most in letter case, as the zone combo box compares them; a name must not be blank
// and must fit the zone file's "ZoneName" field.

#include "afx/core/CString.h"

#include <vector>

[[nodiscard]] bool ZoneNamesClash(const CString& a, const CString& b);
// Whether names holds one that clashes with name.
[[nodiscard]] bool HasClashingName(const std::vector<CString>& names, const CString& name);
// Empty or white space only.
[[nodiscard]] bool IsBlankZoneName(const CString& name);
// At most 254 bytes once written to the zone file in GBK (and GBK can write it).
[[nodiscard]] bool ZoneNameFits(const CString& name);

// The message for a name that does not fit.
inline constexpr const char* kZoneNameTooLong = "名称过长（最多254个字节）";
