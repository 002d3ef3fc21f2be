/*
 * Gathers point features in three parallel arrays and puts them in id order only when somebody
 * reads. Adding appends at the end and notes whether the ids still ascend strictly; counting,
 * entry access and searches call Seal first, which sorts and drops duplicates if that order was
 * broken. A place is therefore good only until the next Insert, Append or Clear.
 */
#include "layers/FeatureIndex.h"

#include <algorithm>
#include <numeric>

void FeatureIndex::Insert(int id, double x, double y)
{
    // An equal id counts as out of order too: after 5, 5 the flag falls, and Seal then drops the
    // second 5.
    if (m_ordered && !m_ids.empty() && m_ids.back() >= id)
        m_ordered = false;
    m_ids.push_back(id);
    m_x.push_back(x);
    m_y.push_back(y);
    m_sealed = false;
}

void FeatureIndex::Reserve(std::size_t more)
{
    m_ids.reserve(m_ids.size() + more);
    m_x.reserve(m_x.size() + more);
    m_y.reserve(m_y.size() + more);
}

void FeatureIndex::Append(std::vector<FeatureIndex>& parts)
{
    std::vector<ValueArray<int>*> ids;
    std::vector<ValueArray<double>*> xs;
    std::vector<ValueArray<double>*> ys;
    for (FeatureIndex& part : parts) {
        if (part.IsEmpty())
            continue;
        // The ids that will stand just before this part: those of the last part gathered, else the
        // index's own. With own ids ending at 7, a part 8, 9 keeps the order, but a next part
        // starting at 9 breaks it.
        const ValueArray<int>* before = ids.empty() ? (m_ids.empty() ? nullptr : &m_ids) : ids.back();
        m_ordered = m_ordered && part.m_ordered && (!before || before->back() < part.m_ids[0]);
        ids.push_back(&part.m_ids);
        xs.push_back(&part.m_x);
        ys.push_back(&part.m_y);
        m_sealed = false;
    }
    // The lists point into the parts, so these may be cleared only after all three arrays are
    // appended.
    m_ids.AppendAll(ids);
    m_x.AppendAll(xs);
    m_y.AppendAll(ys);
    parts.clear();
}

void FeatureIndex::Clear()
{
    m_ids = {};
    m_x = {};
    m_y = {};
    m_sealed = true;
    m_ordered = true;
}

void FeatureIndex::Seal()
{
    if (m_sealed)
        return;
    if (!m_ordered) {
        // Stable, so that of equal ids the one added first comes first and stays.
        std::vector<std::size_t> order(m_ids.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) { return m_ids[a] < m_ids[b]; });
        ValueArray<int> ids;
        ValueArray<double> xs;
        ValueArray<double> ys;
        for (const std::size_t at : order) {
            if (!ids.empty() && ids.back() == m_ids[at])
                continue;
            ids.push_back(m_ids[at]);
            xs.push_back(m_x[at]);
            ys.push_back(m_y[at]);
        }
        m_ids = std::move(ids);
        m_x = std::move(xs);
        m_y = std::move(ys);
        m_ordered = true;
    }
    m_sealed = true;
}

std::size_t FeatureIndex::GetCount()
{
    Seal();
    return m_ids.size();
}

FeatureIndex::Entry FeatureIndex::At(std::size_t place)
{
    Seal();
    return {m_ids[place], m_x[place], m_y[place]};
}

std::optional<std::size_t> FeatureIndex::Find(int id)
{
    Seal();
    const std::size_t place = m_ids.Bound(id);
    if (place == m_ids.size() || m_ids[place] != id)
        return std::nullopt;
    return place;
}

std::optional<std::size_t> FeatureIndex::FindNearestBelow(int id)
{
    Seal();
    if (m_ids.empty())
        return std::nullopt;
    // With ids 10, 20, 30, asking for 25 or 20 gives place 1, 99 gives 2, and 5 gives place 0.
    const std::size_t above = m_ids.Bound(id, true);
    return above == 0 ? 0 : above - 1;
}
