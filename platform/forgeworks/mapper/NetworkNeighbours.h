#pragma once
// The neighbour relations of one network between its own cells, as the network checks read them:
// TD-SCDMA cells of tbl_Cell with relation kind 21, or GSM cells with kind 51 (LTE has no
// relations in the project's schema).
//
// Rules:
// - an end of a relation names a cell by CI, on GSM also by LAC; an end without LAC names the
//   first cell of its CI in table order, as every look-up does;
// - a relation counts only between two different cells of the network: one from a cell to
//   itself, or to or from a CI that is no cell of the network (a vanished cell), is left out;
// - a relation listed twice counts once.
// Lonely: a cell that lists no neighbour and that no cell lists.
// One way: A lists B and B does not list A (one entry per such pair).

#include "forgeworks/mapper/CellCatalog.h"

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

class NeighbourCatalog;

class NetworkNeighbours {
public:
    using Pair = std::pair<const CachedCell*, const CachedCell*>;  // (serving cell, its neighbour)

    // protocol 1 (TD-SCDMA) or 2 (GSM); any other protocol has neither cells nor relations here.
    NetworkNeighbours(const CellCatalog& cells, const NeighbourCatalog& relations, int protocol);

    // The cells of the network in table order.
    [[nodiscard]] const std::vector<const CachedCell*>& Cells() const { return m_cells; }
    // The cell a relation's end names; null when it names none of the network's cells.
    [[nodiscard]] const CachedCell* Resolve(int ci, int lac) const;
    // The network's cell of that CellSynIndex; null when none.
    [[nodiscard]] const CachedCell* BySynIndex(int index) const;

    // The two checks walk every relation of the network once. Lonely cells in table order.
    [[nodiscard]] std::vector<const CachedCell*> Lonely() const;
    // By serving cell, then neighbour, in table order.
    [[nodiscard]] std::vector<Pair> OneWay() const;
    // The neighbours the cell lists (its own relations alone are read), each once, in table order.
    [[nodiscard]] std::vector<const CachedCell*> NeighboursOf(const CachedCell& cell) const;

private:
    // A counted relation as the places of its two cells in m_cells, serving cell in the high half.
    static std::uint64_t Key(std::uint32_t serving, std::uint32_t neighbour)
    {
        return (std::uint64_t{serving} << 32) | neighbour;
    }
    // The counted relations from the given serving cell (every one for null), sorted and unique.
    [[nodiscard]] std::vector<std::uint64_t> CountedRelations(const CachedCell* serving) const;

    bool m_gsm = false;
    int m_kind = 0;
    std::vector<const CachedCell*> m_cells;
    std::unordered_map<const CachedCell*, std::uint32_t> m_place;
    // TD-SCDMA cells by CI, the first in table order (GSM cells are found through the catalog).
    std::unordered_map<int, const CachedCell*> m_tdByCI;
    const CellCatalog& m_catalog;
    const NeighbourCatalog& m_relations;
};
