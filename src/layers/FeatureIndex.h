#pragma once
// The point features of a layer by message id, kept flat: sorted arrays of ids, x and y, each in
// the least room that gives its values back (a run of ids in none, positions of seven decimals in
// four bytes), and no object per record. Lookups are binary searches; the caller makes a point
// object from the answer.

#include "afx/core/ValueArray.h"

#include <cstddef>
#include <optional>
#include <vector>

class FeatureIndex {
public:
    struct Entry {
        int id;
        double x;
        double y;
    };

    // Adds a feature; when the id is indexed already, the entry added first stays.
    void Insert(int id, double x, double y);
    // Room for that many more entries.
    void Reserve(std::size_t more);
    // Inserts the entries of the parts in order, as one Insert each would; the parts are emptied.
    void Append(std::vector<FeatureIndex>& parts);
    void Clear();

    [[nodiscard]] bool IsEmpty() const noexcept { return m_ids.empty(); }
    [[nodiscard]] std::size_t GetCount();
    // The entry at a place in id order; place < GetCount().
    [[nodiscard]] Entry At(std::size_t place);
    // The place of id, none when it is not indexed.
    [[nodiscard]] std::optional<std::size_t> Find(int id);
    // The place of id; else of the greatest id below it; else (id below all) the first place.
    // None when the index is empty.
    [[nodiscard]] std::optional<std::size_t> FindNearestBelow(int id);
    // Bytes held, for the memory figures.
    [[nodiscard]] std::size_t GetBytes() const noexcept
    {
        return m_ids.HeldBytes() + m_x.HeldBytes() + m_y.HeldBytes();
    }

    // Sorts what was added out of order and drops later duplicates; lookups do it when needed.
    void Seal();

private:
    ValueArray<int> m_ids;
    ValueArray<double> m_x;
    ValueArray<double> m_y;
    // Nothing was added since the last Seal.
    bool m_sealed = true;
    // The entries are in strictly ascending id order (the samples of a stream arrive in id
    // order, so a batch rarely needs a sort).
    bool m_ordered = true;
};
