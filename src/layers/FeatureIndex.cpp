#include "layers/FeatureIndex.h"

#include <algorithm>

namespace {

bool ById(const FeatureIndex::Entry& a, const FeatureIndex::Entry& b)
{
    return a.id < b.id;
}

}  // namespace

void FeatureIndex::Insert(int id, double x, double y)
{
    if (m_ordered && !m_entries.empty() && m_entries.back().id >= id)
        m_ordered = false;
    m_entries.push_back({id, x, y});
    m_sealed = false;
}

void FeatureIndex::Clear()
{
    m_entries.clear();
    m_entries.shrink_to_fit();
    m_sealed = true;
    m_ordered = true;
}

void FeatureIndex::Seal()
{
    if (m_sealed)
        return;
    if (!m_ordered) {
        // Stable, so that of equal ids the one added first comes first and stays.
        std::stable_sort(m_entries.begin(), m_entries.end(), ById);
        const auto end = std::unique(m_entries.begin(), m_entries.end(),
                                     [](const Entry& a, const Entry& b) { return a.id == b.id; });
        m_entries.erase(end, m_entries.end());
        m_ordered = true;
    }
    // Growth by doubling can leave half the block unused; a little slack is not worth a copy.
    if (m_entries.capacity() - m_entries.size() > m_entries.size() / 8)
        m_entries.shrink_to_fit();
    m_sealed = true;
}

std::size_t FeatureIndex::GetCount()
{
    Seal();
    return m_entries.size();
}

const FeatureIndex::Entry& FeatureIndex::At(std::size_t place)
{
    Seal();
    return m_entries[place];
}

std::optional<std::size_t> FeatureIndex::Find(int id)
{
    Seal();
    const auto it = std::lower_bound(m_entries.begin(), m_entries.end(), Entry{id, 0, 0}, ById);
    if (it == m_entries.end() || it->id != id)
        return std::nullopt;
    return static_cast<std::size_t>(it - m_entries.begin());
}

std::optional<std::size_t> FeatureIndex::FindNearestBelow(int id)
{
    Seal();
    if (m_entries.empty())
        return std::nullopt;
    const auto above = std::upper_bound(m_entries.begin(), m_entries.end(), Entry{id, 0, 0}, ById);
    return above == m_entries.begin() ? 0 : static_cast<std::size_t>(above - m_entries.begin()) - 1;
}
