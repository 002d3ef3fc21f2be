#pragma once
// The neighbour relations of the project database, held in memory for the
// per-sample look-ups and kept in step with every edit. A row says that cell
// (CI, LAC) lists (AdjCI, AdjLAC) as its neighbour with a relation kind:
// 21 TD-SCDMA, 31 TD-SCDMA cell with a GSM neighbour (tbl_AdjCell), 51 GSM (tbl_AdjCell_GSM).

#include <cstddef>
#include <unordered_map>
#include <vector>

class SqliteConnection;

struct NeighbourRelation {
    int ci = -255;
    int lac = -255;
    int adjCi = -255;
    int adjLac = -255;
    int kind = 21;
};

class NeighbourCatalog {
public:
    static NeighbourCatalog Load(const SqliteConnection& db);

    // Relations of that kind from (ci, lac) to (adjCi, adjLac); a LAC of -255 matches any.
    bool Has(int ci, int adjCi, int lac, int adjLac, int kind) const;
    // Every relation of that kind listed by cell ci (any LAC when lac is -255).
    std::vector<const NeighbourRelation*> NeighboursOf(int ci, int lac, int kind) const;
    // Every relation of both tables; a deleted one has kind kDeleted.
    const std::vector<NeighbourRelation>& All() const { return m_relations; }

    // Keep the catalog in step with the tables' rows without reading them again: a row written,
    // the rows a deletion of that relation takes out (a LAC of -255 matches any, as in Has).
    void Add(const NeighbourRelation& relation);
    void Remove(int ci, int adjCi, int lac, int adjLac, int kind);

    // The kind of a relation deleted since the catalog was read: no look-up matches it.
    static constexpr int kDeleted = 0;

private:
    std::vector<NeighbourRelation> m_relations;
    std::unordered_multimap<int, std::size_t> m_byCi;
};
