/*
 * Stores each point's lines as runs in flat arrays and finds a run by its key with two binary
 * searches, first over the parts and then inside one. Both searches rely on keys ascending within
 * and across parts.
 */
#include "scanner/LinesByKey.h"

#include <algorithm>
#include <iterator>

void LinesByKey::Part::Add(int key, std::vector<CellLineRecord>& lines)
{
    // The caller's vector keeps its size with moved-from records, so it must be cleared before it
    // is filled again.
    m_lines.insert(m_lines.end(), std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
    m_keys.push_back(key);
    m_ends.push_back(m_lines.size());
}

void LinesByKey::Part::Seal()
{
    m_keys.shrink_to_fit();
    m_ends.shrink_to_fit();
    m_lines.shrink_to_fit();
}

void LinesByKey::Join(std::vector<Part>& parts)
{
    for (Part& part : parts) {
        // Of reads the last key of the parts it probes, so an empty part must not get in.
        if (!part.m_keys.empty())
            m_parts.push_back(std::move(part));
    }
    parts.clear();
}

std::optional<std::span<const CellLineRecord>> LinesByKey::Of(int key) const
{
    // The first part whose last key is not below key.
    const auto part = std::partition_point(m_parts.begin(), m_parts.end(),
                                           [key](const Part& held) { return held.m_keys.back() < key; });
    if (part == m_parts.end())
        return std::nullopt;
    const auto found = std::lower_bound(part->m_keys.begin(), part->m_keys.end(), key);
    if (found == part->m_keys.end() || *found != key)
        return std::nullopt;
    const auto place = static_cast<std::size_t>(found - part->m_keys.begin());
    const std::size_t begin = place == 0 ? 0 : part->m_ends[place - 1];
    return std::span<const CellLineRecord>(part->m_lines.data() + begin, part->m_ends[place] - begin);
}
