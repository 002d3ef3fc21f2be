#pragma once
// The rules zone names follow everywhere (naming, renaming, import): two names clash when they
// differ at most in letter case, as the zone combo box compares them; a name must not be blank
// and must fit the zone file's "ZoneName" field.

#include "afx/core/CString.h"

#include <vector>

[[nodiscard]] bool ZoneNamesClash(const CString& a, const CString& b);
// Whether names holds one that clashes with name.
[[nodiscard]] bool HasClashingName(const std::vector<CString>& names, const CString& name);
// Why name cannot be a zone's name whatever the other zones are called: blank (empty or white
// space only), not writable in GBK (the zone file's encoding), or more than 254 bytes once
// written in it; null when it can.
[[nodiscard]] const char* ZoneNameRefusal(const CString& name);
