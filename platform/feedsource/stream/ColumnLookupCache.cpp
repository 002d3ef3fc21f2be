#include "feedsource/stream/ColumnLookupCache.h"

#include "feedsource/log/LogStreamData.h"

#include <algorithm>

void ColumnLookupCache::Reset(unsigned generation)
{
    for (Entry& slot : m_slots)
        slot = Entry();
    m_used = m_replace = m_learned = m_at = 0;
    m_generation = generation;
}

void ColumnLookupCache::Learn(size_t slot)
{
    // Readers that never move to another record start the order over when it is full.
    if (m_at >= kOrder)
        m_at = 0;
    m_order[m_at] = static_cast<std::uint8_t>(slot);
    m_learned = std::max(m_learned, ++m_at);
}

const ColumnLookupCache::Entry& ColumnLookupCache::FindSlowly(const LogStreamData& stream, std::string_view name)
{
    // A column added since (a written IE) may answer a name that found nothing before.
    if (stream.Generation() != m_generation)
        Reset(stream.Generation());
    for (size_t i = 0; i < m_used; ++i) {
        if (m_slots[i].Matches(name)) {
            Learn(i);
            return m_slots[i];
        }
    }
    size_t slot = m_used;
    if (m_used < kSlots)
        ++m_used;
    else
        slot = m_replace++ % kSlots;
    m_slots[slot].Fill(name, stream.ColumnByName(name));
    Learn(slot);
    return m_slots[slot];
}

void ColumnLookupCache::Entry::Fill(std::string_view filledName, const LogColumn* filledColumn)
{
    name.assign(filledName);
    size = filledName.size();
    fingerprint = Fingerprint::Of(filledName);
    column = filledColumn;
    const bool numeric = filledColumn && filledColumn->IsNumeric();
    numbers = numeric ? filledColumn->NumberCount() : 0;
}
