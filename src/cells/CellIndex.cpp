/*
 * Keeps two sorted copies of a layer's cells so that lookups can use binary search instead of
 * walking the records. Build reads the records once, numbering them in order, and sorts one copy
 * by CI and LAC and the other by CellSynIndex. The find methods return pointers into these arrays,
 * which the next Build or Invalidate makes unusable; before a Build they find nothing.
 */
#include "cells/CellIndex.h"

#include "cells/CellRecordFields.h"
#include "molib/geometry/CMoPoint.h"

#include <algorithm>
#include <cmath>
#include <tuple>

void CellIndex::Invalidate() noexcept
{
    m_byIdentity.clear();
    m_bySynIndex.clear();
    m_built = false;
}

void CellIndex::Build(moLib::CMoRecordset records)
{
    Invalidate();
    // The field objects are fetched once and read again after each MoveNext, as they follow the
    // recordset's current record.
    const moLib::CMoFields fields = records.GetFields();
    const moLib::CMoField ci = fields.Item(CellFieldName("CI"));
    const moLib::CMoField lac = fields.Item(CellFieldName("LAC"));
    const moLib::CMoField synIndex = fields.Item(CellFieldName("CellSynIndex"));
    const moLib::CMoField shape = fields.Item(moLib::CMoField::kShapeFieldName);
    int order = 0;
    for (records.MoveFirst(); !records.GetEOF(); records.MoveNext()) {
        const moLib::CMoPoint centre = shape.GetShape().GetCenter();
        const bool placed = !centre.IsEmpty();
        // A cell without a centre is still entered, with NaN coordinates, so it can be found by
        // identity; whoever uses the point must test for NaN.
        m_byIdentity.push_back({CellFieldInt(ci), CellFieldInt(lac), order++, CellFieldInt(synIndex),
                                placed ? centre.GetX() : NAN, placed ? centre.GetY() : NAN});
    }
    m_bySynIndex = m_byIdentity;
    // The record order as last key makes every comparison decisive, so equal identities keep their
    // layer order although std::sort is not stable.
    std::sort(m_byIdentity.begin(), m_byIdentity.end(), [](const Entry& a, const Entry& b) {
        return std::tie(a.ci, a.lac, a.order) < std::tie(b.ci, b.lac, b.order);
    });
    std::sort(m_bySynIndex.begin(), m_bySynIndex.end(), [](const Entry& a, const Entry& b) {
        return std::tie(a.synIndex, a.order) < std::tie(b.synIndex, b.order);
    });
    // Set last, so an exception while reading leaves the index marked as not built.
    m_built = true;
}

const CellIndex::Entry* CellIndex::Find(int ci, std::optional<int> lac) const
{
    const auto first = std::lower_bound(m_byIdentity.begin(), m_byIdentity.end(), ci,
                                        [](const Entry& entry, int key) { return entry.ci < key; });
    // Entries of one CI are sorted by LAC before order, so the first is not always the earliest
    // record: with (LAC 1, order 5) and (LAC 2, order 3) and no LAC given, the scan returns order
    // 3.
    const Entry* found = nullptr;
    for (auto it = first; it != m_byIdentity.end() && it->ci == ci; ++it) {
        if ((!lac || it->lac == *lac) && (!found || it->order < found->order))
            found = &*it;
    }
    return found;
}

const CellIndex::Entry* CellIndex::FindBySynIndex(int synIndex) const
{
    const auto it = std::lower_bound(m_bySynIndex.begin(), m_bySynIndex.end(), synIndex,
                                     [](const Entry& entry, int key) { return entry.synIndex < key; });
    return it != m_bySynIndex.end() && it->synIndex == synIndex ? &*it : nullptr;
}
