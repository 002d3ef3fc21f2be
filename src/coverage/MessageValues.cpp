/*
 * Stores one number per id in a flat array that is cheap to append to and is put in order only
 * when a lookup needs it.
 */
#include "coverage/MessageValues.h"

#include <algorithm>

void MessageValues::Set(int id, double value)
{
    // Overwriting the last entry keeps the ids strictly ascending, so no sort is triggered.
    if (!m_values.empty() && m_values.back().first == id) {
        m_values.back().second = value;
        return;
    }
    if (!m_values.empty() && m_values.back().first > id)
        m_ordered = false;
    m_values.emplace_back(id, value);
}

std::optional<double> MessageValues::Find(int id)
{
    if (!m_ordered) {
        // Equal ids keep their order of addition, so that the last one added is kept.
        std::stable_sort(m_values.begin(), m_values.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        auto kept = m_values.begin();
        // Compacts runs of equal ids in place. Adding 5=1, 3=2, 5=9 sorts to 3=2, 5=1, 5=9 and
        // ends as 3=2, 5=9.
        for (auto it = m_values.begin(); it != m_values.end(); ++it) {
            if (kept != m_values.begin() && std::prev(kept)->first == it->first)
                std::prev(kept)->second = it->second;
            else
                *kept++ = *it;
        }
        m_values.erase(kept, m_values.end());
        m_ordered = true;
    }
    const auto found = std::lower_bound(m_values.begin(), m_values.end(), id,
                                        [](const auto& entry, int key) { return entry.first < key; });
    if (found == m_values.end() || found->first != id)
        return std::nullopt;
    return found->second;
}
