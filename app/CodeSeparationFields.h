#pragma once
// The six isolation distances of the code separation checks as the host names them: the key of
// the command line (--code-separation KEY=VALUE) and of the settings, the dialog's label, and
// the distance in the setting; and which checks a change of each concerns.

#include <span>

#include "basekit/config/ConfigRecords.h"

struct CodeSeparationField {
    const char* key;
    const char* label;
    double struct_CodeSeparateSetting::*distance;
    // The bit of the checks the distance belongs to (1 same code, 2 same Sync_dl, 4 same custom
    // code group), as the map window's RespondOptionForFreqCodeLayer takes it.
    int checks;
};

[[nodiscard]] std::span<const CodeSeparationField> CodeSeparationFields();
// The field of that key; null for another key.
[[nodiscard]] const CodeSeparationField* FindCodeSeparationField(const char* key);
// The bits of the checks whose distances differ between the two settings.
[[nodiscard]] int ChangedCodeSeparationChecks(const struct_CodeSeparateSetting& before,
                                              const struct_CodeSeparateSetting& after);
