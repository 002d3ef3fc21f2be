/*
 * A constant table ties each distance's key and label to a member pointer and a check bit. Lookup
 * and comparison both walk it, so a new row reaches both.
 */
#include "CodeSeparationFields.h"

#include <cstring>

namespace {
using S = struct_CodeSeparateSetting;
constexpr CodeSeparationField kFields[] = {
    {"sameCode", "同扰码（km）：", &S::dSameCode, 1},
    {"sameCodeRelated", "同扰码，同站小区（km）：", &S::dSameCodeRelated, 1},
    {"sameSyncDL", "同下行导频码（km）：", &S::dSameSyncDL, 2},
    {"sameSyncDLRelated", "同下行导频码，同站小区（km）：", &S::dSameSyncDLRelated, 2},
    {"sameCodeGroup", "同自定义扰码组（km）：", &S::dSameCodeGroup, 4},
    {"sameCodeGroupRelated", "同自定义扰码组，同站小区（km）：", &S::dSameCodeGroupRelated, 4},
};
}  // namespace

std::span<const CodeSeparationField> CodeSeparationFields()
{
    return kFields;
}

const CodeSeparationField* FindCodeSeparationField(const char* key)
{
    // The comparison is exact, case included, and key must not be null.
    for (const CodeSeparationField& field : kFields)
        if (std::strcmp(field.key, key) == 0)
            return &field;
    return nullptr;
}

int ChangedCodeSeparationChecks(const struct_CodeSeparateSetting& before, const struct_CodeSeparateSetting& after)
{
    int changed = 0;
    // Changing both Sync_dl distances still gives 2, as they share a bit; changing dSameCode and
    // dSameCodeGroup gives 1 | 4 = 5.
    for (const CodeSeparationField& field : kFields)
        if (before.*field.distance != after.*field.distance)
            changed |= field.checks;
    return changed;
}
