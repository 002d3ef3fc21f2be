/*
 * Finds the features whose column value equals a constant, using a hash table with linear probing.
 * A slot holds just a feature number; hashes and values are read from the column each time. Erased
 * slots stay marked until Grow builds the table again from the live entries.
 */
#include "molib/data/table/EqualityIndex.h"

#include "molib/data/table/AttributeColumn.h"

#include <bit>
#include <string_view>

namespace moLib {

namespace {

// The low bits of the result pick the slot. Doubles of small whole numbers have zeros in their low
// bits and would all start at slot 0 without this mixing.
std::uint64_t Mix(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

std::uint64_t HashNumber(double value)
{
    // -0.0 equals 0.0 but has other bits, so both must hash as 0.0 for Find to meet them.
    return Mix(std::bit_cast<std::uint64_t>(value == 0.0 ? 0.0 : value));
}

std::uint64_t HashText(std::string_view text)
{
    return Mix(std::hash<std::string_view>()(text));
}

double NumberOf(const AttributeColumn& column, std::uint32_t feature)
{
    switch (column.Def().type) {
    case moLong: return column.LongAt(feature);
    case moBoolean: return column.BoolAt(feature);
    default: return column.DoubleAt(feature);
    }
}

}  // namespace

EqualityIndex::EqualityIndex(const AttributeColumn& column, const std::vector<std::uint32_t>& features)
    : m_column(column)
{
    // A power of two lets a mask replace the remainder: 100 features give 200, rounded up to 256
    // slots. Insert does not have to grow the table while this loop runs.
    m_slots.assign(std::bit_ceil(std::max<std::size_t>(16, features.size() * 2)), kEmpty);
    for (std::uint32_t feature : features)
        Insert(feature);
}

bool EqualityIndex::Answers(const FieldValue& key) const noexcept
{
    if (m_column.IsText())
        return key.type == FieldValueType::Text;
    return key.type == FieldValueType::Long || key.type == FieldValueType::Double;
}

std::uint64_t EqualityIndex::HashOf(std::uint32_t feature) const
{
    return m_column.IsText() ? HashText(m_column.TextAt(feature)) : HashNumber(NumberOf(m_column, feature));
}

std::uint64_t EqualityIndex::HashOfKey(const FieldValue& key) const
{
    if (key.type == FieldValueType::Text)
        return HashText(key.text);
    return HashNumber(key.type == FieldValueType::Long ? static_cast<double>(key.longValue) : key.doubleValue);
}

bool EqualityIndex::Equals(std::uint32_t feature, const FieldValue& key) const
{
    if (m_column.IsText())
        return m_column.TextAt(feature) == key.text;
    const double wanted = key.type == FieldValueType::Long ? static_cast<double>(key.longValue) : key.doubleValue;
    return NumberOf(m_column, feature) == wanted;
}

void EqualityIndex::Insert(std::uint32_t feature)
{
    // m_used includes erased slots, so at least half of the slots stay kEmpty. The probe loops
    // rely on that, since kEmpty is what ends them.
    if ((m_used + 1) * 2 > m_slots.size())
        Grow();
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = HashOf(feature) & mask;; slot = (slot + 1) & mask) {
        if (m_slots[slot] == kEmpty) {
            m_slots[slot] = feature;
            ++m_used;
            return;
        }
    }
}

void EqualityIndex::Erase(std::uint32_t feature)
{
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = HashOf(feature) & mask; m_slots[slot] != kEmpty; slot = (slot + 1) & mask) {
        if (m_slots[slot] == feature) {
            // kEmpty here would end the probing early and hide features stored further along.
            m_slots[slot] = kErased;
            return;
        }
    }
}

void EqualityIndex::Find(const FieldValue& key, const std::function<void(std::uint32_t)>& visit) const
{
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = HashOfKey(key) & mask; m_slots[slot] != kEmpty; slot = (slot + 1) & mask) {
        const std::uint32_t feature = m_slots[slot];
        // Different values can share a run of slots, so each candidate is compared. visit must not
        // change the index.
        if (feature != kErased && Equals(feature, key))
            visit(feature);
    }
}

void EqualityIndex::Grow()
{
    std::vector<std::uint32_t> old;
    old.swap(m_slots);
    std::size_t live = 0;
    for (std::uint32_t feature : old)
        live += feature < kErased ? 1 : 0;
    // Sized by live entries alone: with 5 live, 24 rounds up to 32 slots; with 2 live, 12 gives
    // 16, so a table full of erased marks may keep its size.
    m_slots.assign(std::bit_ceil(std::max<std::size_t>(16, (live + 1) * 4)), kEmpty);
    m_used = 0;
    for (std::uint32_t feature : old) {
        if (feature < kErased)
            Insert(feature);
    }
}

}  // namespace moLib
