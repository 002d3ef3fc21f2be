#pragma once
// The point features of a layer by message id, kept flat: one sorted array of (id, x, y), so
// that a layer of a million samples holds one block of 24 bytes per record and no object per
// record. Lookups are binary searches; the caller makes a point object from the answer.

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
    void Reserve(std::size_t more) { m_entries.reserve(m_entries.size() + more); }
    void Clear();

    [[nodiscard]] bool IsEmpty() const noexcept { return m_entries.empty(); }
    [[nodiscard]] std::size_t GetCount();
    // The entry at a place in id order; place < GetCount().
    [[nodiscard]] const Entry& At(std::size_t place);
    // The place of id, none when it is not indexed.
    [[nodiscard]] std::optional<std::size_t> Find(int id);
    // The place of id; else of the greatest id below it; else (id below all) the first place.
    // None when the index is empty.
    [[nodiscard]] std::optional<std::size_t> FindNearestBelow(int id);
    // Bytes held, for the memory figures.
    [[nodiscard]] std::size_t GetBytes() const noexcept { return m_entries.capacity() * sizeof(Entry); }

    // Sorts what was added out of order and drops later duplicates; lookups do it when needed.
    void Seal();

private:
    std::vector<Entry> m_entries;
    // Nothing was added since the last Seal.
    bool m_sealed = true;
    // The entries are in strictly ascending id order (the samples of a stream arrive in id
    // order, so a batch rarely needs a sort).
    bool m_ordered = true;
};
