#include "KeptLayers.h"

#include <algorithm>
#include <iterator>

std::list<CString> WithKeptLayers(const std::list<CString>& now, const std::list<CString>& opened,
                                  const std::set<CString>& kept)
{
    std::list<CString> merged = now;
    // Where the next kept layer goes: after the last layer of opened met so far.
    auto at = merged.begin();
    for (const CString& name : opened) {
        const auto found = std::find(merged.begin(), merged.end(), name);
        if (found != merged.end())
            at = std::next(found);
        else if (kept.contains(name))
            at = std::next(merged.insert(at, name));
    }
    return merged;
}
