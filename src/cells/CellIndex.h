#pragma once
// The cells of a cell layer by identity, for the lookups that lines to cells make for every
// sample: flat arrays sorted by (CI, LAC, record order) and by (CellSynIndex, record order), each
// entry with the point lines are drawn to (the centre of the cell's shape). Built from the
// layer's records on the first lookup after the layer changed; the layer says when it changes.

#include "molib/data/wrappers/CMoRecordset.h"

#include <optional>
#include <vector>

class CellIndex {
public:
    struct Entry {
        int ci;
        int lac;
        int order;  // the record's place in the layer
        int synIndex;  // CellSynIndex, -255 when the layer has none
        double x;  // NaN when the cell has no shape
        double y;
    };

    void Invalidate() noexcept;
    [[nodiscard]] bool IsBuilt() const noexcept { return m_built; }
    // Reads every record's identity and shape centre.
    void Build(moLib::CMoRecordset records);

    // The first cell in record order with that CI, and that LAC when one is given; null when none.
    [[nodiscard]] const Entry* Find(int ci, std::optional<int> lac) const;
    [[nodiscard]] const Entry* FindBySynIndex(int synIndex) const;

private:
    std::vector<Entry> m_byIdentity;
    std::vector<Entry> m_bySynIndex;
    bool m_built = false;
};
