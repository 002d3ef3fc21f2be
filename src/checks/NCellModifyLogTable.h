#pragma once
// The table the neighbour modification log is shown and exported as: fourteen columns, two title
// lines each, and one row per logged change with both cells resolved to their names and
// identities in the project database.

#include "afx/core/CString.h"
#include "checks/NCellModifyRecord.h"

#include <array>
#include <optional>
#include <vector>

namespace checks {

struct NCellLogColumn {
    const char* title;  // two lines
    int width;  // pixels
};

extern const std::array<NCellLogColumn, 14> kNCellLogColumns;

// The row of a logged change; none for a record of another protocol than 1 (TD-SCDMA), 2 (GSM)
// and 3 (a TD-SCDMA cell's GSM neighbour). A cell that is no longer in the project keeps its
// identities, with " --" for its name, channel and code.
[[nodiscard]] std::optional<std::vector<CString>> NCellLogRow(const NCellModifyRecord& record);

}  // namespace checks
