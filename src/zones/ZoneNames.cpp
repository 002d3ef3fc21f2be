/*
 * Decides whether a zone name can be used and whether two names count as one, with a single
 * CompareNoCase rule behind both the pair check and the list check.
 */
#include "zones/ZoneNames.h"

#include "afx/core/Gbk.h"

#include <algorithm>

namespace {

constexpr std::size_t kZoneFieldBytes = 254;

bool IsBlankZoneName(const CString& name)
{
    CString trimmed = name;
    trimmed.Trim();
    return trimmed.IsEmpty();
}

}  // namespace

bool ZoneNamesClash(const CString& a, const CString& b)
{
    return a.CompareNoCase(b) == 0;
}

bool HasClashingName(const std::vector<CString>& names, const CString& name)
{
    return std::any_of(names.begin(), names.end(), [&](const CString& other) { return ZoneNamesClash(other, name); });
}

const char* ZoneNameRefusal(const CString& name)
{
    if (IsBlankZoneName(name))
        return "名称不能为空";
    const std::optional<std::string> gbk = afx::Utf8ToGbk(name.str());
    if (!gbk)
        return "名称中有区域文件无法保存的字符";
    // The limit applies to the GBK bytes, not the UTF-8 ones.
    if (gbk->size() > kZoneFieldBytes)
        return "名称过长（最多254个字节）";
    return nullptr;
}
