#pragma once
// Remembers which column a field name reached. Record loops ask for the same
// names in the same order on every record (a name may come more than once), so
// the cache learns the slots of that order and first tries the slot the order
// expects next; the order starts over on every record (NextRecord). A hit on a
// name of at most 24 bytes costs a length test and three word comparisons
// against a fingerprint taken when the slot was filled, without a loop or a
// call; longer names take the slower path.

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "feedsource/log/LogStreamData.h"

class ColumnLookupCache {
public:
    struct Entry;

    // The stream's column of that name, null when it has none.
    const LogColumn* Find(const LogStreamData& stream, std::string_view name)
    {
        const Entry* entry = FindQuickly(stream, name);
        return entry ? entry->column : FindSlowly(stream, name).column;
    }

    // The hit path alone, which calls nothing: the entry of that name of at most 24 bytes when the slot expected
    // next holds it, null otherwise.
    const Entry* FindQuickly(const LogStreamData& stream, std::string_view name)
    {
        if (m_at >= m_learned)
            return nullptr;
        const Entry& entry = m_slots[m_order[m_at]];
        if (name.size() > 24 || name.size() != entry.size)
            return nullptr;
        // One test for the whole fingerprint and the stream's generation.
        const Fingerprint asked = Fingerprint::Of(name);
        if (((asked.head ^ entry.fingerprint.head) | (asked.middle ^ entry.fingerprint.middle) |
             (asked.tail ^ entry.fingerprint.tail) | (stream.Generation() ^ m_generation)) != 0)
            return nullptr;
        ++m_at;
        return &entry;
    }

    // The asks that follow are those of another record: they are expected in the order learned.
    void NextRecord() { m_at = 0; }

    // The rest of the lookup, for a caller whose FindQuickly missed: the entry of that name, found among the
    // slots or filled now.
    const Entry& FindSlowly(const LogStreamData& stream, std::string_view name);

private:
    // The bytes of a name that together cover all of it when it is at most 24 bytes long: its first, second and
    // last eight (or its first and last four, or its first, middle and last byte), read as words that may overlap.
    struct Fingerprint {
        std::uint64_t head = 0;
        std::uint64_t middle = 0;
        std::uint64_t tail = 0;

        static Fingerprint Of(std::string_view name)
        {
            const char* at = name.data();
            const size_t size = name.size();
            if (size >= 8)
                return {Load<std::uint64_t>(at), Load<std::uint64_t>(at + (size >= 16 ? 8 : 0)),
                        Load<std::uint64_t>(at + size - 8)};
            if (size >= 4)
                return {Load<std::uint32_t>(at), 0, Load<std::uint32_t>(at + size - 4)};
            if (size > 0)
                return {Load<std::uint8_t>(at), Load<std::uint8_t>(at + size / 2), Load<std::uint8_t>(at + size - 1)};
            return {};
        }
        bool operator==(const Fingerprint&) const = default;

        template <typename Word>
        static std::uint64_t Load(const char* at)
        {
            Word word;
            std::memcpy(&word, at, sizeof word);
            return word;
        }
    };

public:
    // A name and its column.
    struct Entry {
        // 0 when the row has no number (also for -1, no record).
        int ReadNumber(long row, double& value) const
        {
            if (static_cast<size_t>(row) >= numbers)
                return 0;
            const double number = column->Number(static_cast<size_t>(row));
            if (std::isnan(number))
                return 0;
            value = number;
            return 1;
        }

        // For names of at most 24 bytes, which the fingerprint covers whole.
        bool MatchesShort(std::string_view asked) const
        {
            return asked.size() == size && Fingerprint::Of(asked) == fingerprint;
        }
        bool Matches(std::string_view asked) const
        {
            return MatchesShort(asked) &&
                   (size <= 24 || std::memcmp(asked.data() + 16, name.data() + 16, size - 24) == 0);
        }
        void Fill(std::string_view filledName, const LogColumn* filledColumn);

        std::string name;
        size_t size = ~size_t{0};  // of name; no name is that long, so an unused slot matches none
        Fingerprint fingerprint;
        const LogColumn* column = nullptr;
        size_t numbers = 0;  // rows of a numeric column, 0 otherwise
    };

private:
    static constexpr size_t kSlots = 48;
    static constexpr size_t kOrder = 64;

    void Reset(unsigned generation);
    // The slot answered the ask at the current place of the order.
    void Learn(size_t slot);

    std::array<Entry, kSlots> m_slots;
    size_t m_used = 0;
    size_t m_replace = 0;  // slot to overwrite when all are used
    // The slots in the order a record asks for them: m_learned places, the ask expected next at m_at.
    std::array<std::uint8_t, kOrder> m_order{};
    size_t m_learned = 0;
    size_t m_at = 0;
    unsigned m_generation = ~0u;
};
