/*
 * Converts the configured isolation settings from kilometres to metres, anew on each call so that
 * a changed setting counts from the next one, picks the distance for a pair's relation type, and
 * tests two cells for a shared channel.
 */
#include "checks/CodeSeparation.h"

#include "basekit/config/CSystemConfig.h"

#include <array>

namespace checks {

IsolationDistances IsolationOf(CodeReuse reuse)
{
    constexpr double kMetresPerKm = 1000.0;
    const struct_CodeSeparateSetting& s = g_systemConfig.GetCodeSeparateSetting();
    switch (reuse) {
    case CodeReuse::SameSyncDl: return {s.dSameSyncDL * kMetresPerKm, s.dSameSyncDLRelated * kMetresPerKm};
    case CodeReuse::SameCustomGroup: return {s.dSameCodeGroup * kMetresPerKm, s.dSameCodeGroupRelated * kMetresPerKm};
    case CodeReuse::SameCode: break;
    }
    return {s.dSameCode * kMetresPerKm, s.dSameCodeRelated * kMetresPerKm};
}

double IsolationFor(const IsolationDistances& distances, int relationType)
{
    return relationType >= 4 && relationType <= 6 ? distances.sameSite : distances.ordinary;
}

bool ShareFrequency(const CellParamRecord& a, const CellParamRecord& b)
{
    const std::array<int, 3> first = {a.Channel, a.S_UARFCN1, a.S_UARFCN2};
    for (const int channel : {b.Channel, b.S_UARFCN1, b.S_UARFCN2}) {
        // -255 marks an unset channel; without the skip, two cells lacking a secondary channel
        // would match on it.
        if (channel == -255)
            continue;
        for (const int own : first)
            if (own == channel)
                return true;
    }
    return false;
}

}  // namespace checks
