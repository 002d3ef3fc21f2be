#pragma once
// Hash index of one attribute column, for "field = constant" searches.

#include "molib/search/FieldValue.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace moLib {

class AttributeColumn;

// Open addressing over feature numbers: 8 bytes per feature at most half full. The column is
// read for hashing and comparing, so Erase must run before a value changes and Insert after.
// Numbers compare as the where-clause compares them (numerically, longs and doubles alike); a
// text column is indexed for text constants only.
class EqualityIndex {
public:
    // features: the live features that have a value in the column.
    EqualityIndex(const AttributeColumn& column, const std::vector<std::uint32_t>& features);

    // Whether Find can answer "column = key" (number constant on a number column, text on text).
    [[nodiscard]] bool Answers(const FieldValue& key) const noexcept;

    void Insert(std::uint32_t feature);
    void Erase(std::uint32_t feature);
    // Calls visit for every indexed feature whose value equals key, in no particular order.
    void Find(const FieldValue& key, const std::function<void(std::uint32_t)>& visit) const;

private:
    [[nodiscard]] std::uint64_t HashOf(std::uint32_t feature) const;
    [[nodiscard]] std::uint64_t HashOfKey(const FieldValue& key) const;
    [[nodiscard]] bool Equals(std::uint32_t feature, const FieldValue& key) const;
    void Grow();

    static constexpr std::uint32_t kEmpty = UINT32_MAX;
    static constexpr std::uint32_t kErased = UINT32_MAX - 1;

    const AttributeColumn& m_column;
    std::vector<std::uint32_t> m_slots;
    std::size_t m_used = 0;  // filled and erased slots
};

}  // namespace moLib
