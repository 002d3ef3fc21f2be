#pragma once
// Where a recordset stands in its table, and which features it walks.

#include <cstdint>
#include <vector>

namespace moLib {

// A recordset walks every feature of its table in slot order, or the features a search found.
// The table renumbers every cursor it made when it drops deleted features: a cursor whose
// current feature was dropped moves to the feature that followed it, with onRemoved set so that
// the next MoveNext stays there.
struct RecordCursor {
    bool allFeatures = true;
    std::vector<std::uint32_t> features;  // the found features, ascending (when !allFeatures)
    std::size_t position = 0;  // a slot, or an index into features
    bool onRemoved = false;
};

}  // namespace moLib
