/*
 * Numbers the cells of one network by their place in table order and reduces the catalog's
 * relations to sorted, unique 64-bit keys made of two such places. CountedRelations does this
 * reduction by resolving both ends of each relation to cells; Lonely, OneWay and NeighboursOf read
 * their answers from its keys. Because a key has the serving place in its high half, sorting by
 * key is sorting by serving cell and then neighbour. Cells and relations are held by reference, so
 * both catalogs must outlive the object.
 */
#include "forgeworks/mapper/NetworkNeighbours.h"

#include "basekit/naming/ProtocolNames.h"
#include "forgeworks/db/CellSchema.h"
#include "forgeworks/mapper/NeighbourCatalog.h"

#include <algorithm>

namespace {
std::uint32_t ServingPlace(std::uint64_t key)
{
    return static_cast<std::uint32_t>(key >> 32);
}
std::uint32_t NeighbourPlace(std::uint64_t key)
{
    return static_cast<std::uint32_t>(key & 0xFFFFFFFFu);
}
}  // namespace

NetworkNeighbours::NetworkNeighbours(const CellCatalog& cells, const NeighbourCatalog& relations, int protocol)
    : m_gsm(protocol == Protocol::kGsm), m_catalog(cells), m_relations(relations)
{
    // For another protocol m_kind stays 0 and the cell list empty, which the other methods take as
    // a network without relations.
    if (protocol != Protocol::kTdScdma && protocol != Protocol::kGsm)
        return;
    m_kind = m_gsm ? CellSchema::kRelationGsm : CellSchema::kRelationTd;
    for (const CachedCell& cell : cells.Cells(m_gsm ? CellFamily::Gsm : CellFamily::TdLte)) {
        if (!m_gsm && cell.protocol != Protocol::kTdScdma)
            continue;
        // The place is the size before the push, so m_cells[m_place[cell]] is the cell itself.
        m_place.emplace(&cell, static_cast<std::uint32_t>(m_cells.size()));
        m_cells.push_back(&cell);
        // emplace leaves an existing entry alone, so the first cell of a CI in table order wins.
        if (!m_gsm)
            m_tdByCI.emplace(cell.record.CI, &cell);
    }
}

const CachedCell* NetworkNeighbours::Resolve(int ci, int lac) const
{
    // A kind of 0 equals NeighbourCatalog::kDeleted, so CountedRelations would let deleted
    // relations pass its kind test; this null is what drops them.
    if (m_kind == 0)
        return nullptr;
    if (m_gsm)
        return m_catalog.GsmByCIAndLAC(ci, lac);
    const auto found = m_tdByCI.find(ci);
    return found == m_tdByCI.end() ? nullptr : found->second;
}

const CachedCell* NetworkNeighbours::BySynIndex(int index) const
{
    // The cells are in table order, which is CellSynIndex order.
    const auto found = std::lower_bound(m_cells.begin(), m_cells.end(), index,
                                        [](const CachedCell* cell, int key) { return cell->cellSynIndex < key; });
    return found != m_cells.end() && (*found)->cellSynIndex == index ? *found : nullptr;
}

std::vector<std::uint64_t> NetworkNeighbours::CountedRelations(const CachedCell* serving) const
{
    std::vector<std::uint64_t> keys;
    // Both ends are resolved before cells are compared, so rows that spell the same pair
    // differently, one with a LAC and one without, give the same key.
    const auto add = [&](const NeighbourRelation& relation) {
        if (relation.kind != m_kind)
            return;
        const CachedCell* from = Resolve(relation.ci, relation.lac);
        const CachedCell* to = Resolve(relation.adjCi, relation.adjLac);
        if (from && to && from != to && (!serving || from == serving))
            keys.push_back(Key(m_place.at(from), m_place.at(to)));
    };
    if (serving) {
        // Asked with any LAC, since a row may name the serving cell without one; add then drops
        // rows that resolve to another cell of the same CI.
        for (const NeighbourRelation* relation : m_relations.NeighboursOf(serving->record.CI, -255, m_kind))
            add(*relation);
    }
    else {
        for (const NeighbourRelation& relation : m_relations.All())
            add(relation);
    }
    // unique removes only adjacent duplicates, and OneWay searches the keys by bisection, so both
    // need this sort.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

std::vector<const CachedCell*> NetworkNeighbours::Lonely() const
{
    std::vector<bool> related(m_cells.size(), false);
    for (const std::uint64_t key : CountedRelations(nullptr)) {
        related[ServingPlace(key)] = true;
        related[NeighbourPlace(key)] = true;
    }
    std::vector<const CachedCell*> lonely;
    for (std::size_t place = 0; place < m_cells.size(); ++place)
        if (!related[place])
            lonely.push_back(m_cells[place]);
    return lonely;
}

std::vector<NetworkNeighbours::Pair> NetworkNeighbours::OneWay() const
{
    const std::vector<std::uint64_t> keys = CountedRelations(nullptr);
    std::vector<Pair> oneWay;
    for (const std::uint64_t key : keys) {
        // For places 2 and 5 the key is (2, 5) and the one searched for is (5, 2); when that is
        // absent, cell 2 lists cell 5 one way.
        const std::uint64_t back = Key(NeighbourPlace(key), ServingPlace(key));
        if (!std::binary_search(keys.begin(), keys.end(), back))
            oneWay.emplace_back(m_cells[ServingPlace(key)], m_cells[NeighbourPlace(key)]);
    }
    return oneWay;
}

std::vector<const CachedCell*> NetworkNeighbours::NeighboursOf(const CachedCell& cell) const
{
    std::vector<const CachedCell*> neighbours;
    // A cell is known by its address, so a copy of a catalog cell gets an empty answer.
    if (!m_place.contains(&cell))
        return neighbours;
    for (const std::uint64_t key : CountedRelations(&cell))
        neighbours.push_back(m_cells[NeighbourPlace(key)]);
    return neighbours;
}
