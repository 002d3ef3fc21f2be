/*
 * Reads the rows of both relation tables into one vector and indexes them by serving CI in a
 * multimap whose values are positions in that vector. Look-ups and removals take the range of a CI
 * from the index and filter it on kind and the other ends asked for. The index holds only while
 * positions stay fixed, so Add appends and Remove marks a relation instead of erasing it.
 */
#include "forgeworks/mapper/NeighbourCatalog.h"

#include "basekit/db/SqliteStatement.h"
#include "forgeworks/db/CellSchema.h"

namespace {
// NULL, or a value not stored as an integer, becomes -255, which LacMatches then treats as a
// wildcard when it is a LAC.
int IntOr255(const SqlValue& value)
{
    const auto* i = std::get_if<std::int64_t>(&value);
    return i ? static_cast<int>(*i) : -255;
}

// The wildcard works from both sides: a wanted LAC of 3 matches a stored 3 or -255, but not 4.
bool LacMatches(int wanted, int stored)
{
    return wanted == -255 || stored == -255 || wanted == stored;
}
}  // namespace

NeighbourCatalog NeighbourCatalog::Load(const SqliteConnection& db)
{
    NeighbourCatalog catalog;
    for (const char* table : {CellSchema::kAdjTable, CellSchema::kGsmAdjTable}) {
        SqliteStatement statement(db, std::string("SELECT CI, LAC, AdjCI, AdjLAC, RelationKind FROM ") + table);
        while (statement.Step()) {
            catalog.m_relations.push_back({IntOr255(statement.Column(0)), IntOr255(statement.Column(1)),
                                           IntOr255(statement.Column(2)), IntOr255(statement.Column(3)),
                                           IntOr255(statement.Column(4))});
        }
    }
    for (size_t i = 0; i < catalog.m_relations.size(); ++i)
        catalog.m_byCi.emplace(catalog.m_relations[i].ci, i);
    return catalog;
}

void NeighbourCatalog::Add(const NeighbourRelation& relation)
{
    // The size before the push is the position the new relation gets, so the index entry has to be
    // made first.
    m_byCi.emplace(relation.ci, m_relations.size());
    m_relations.push_back(relation);
}

void NeighbourCatalog::Remove(int ci, int adjCi, int lac, int adjLac, int kind)
{
    const auto [begin, end] = m_byCi.equal_range(ci);
    for (auto it = begin; it != end; ++it) {
        NeighbourRelation& relation = m_relations[it->second];
        // The walk goes on after a match, so a relation listed twice is marked twice.
        if (relation.kind == kind && relation.adjCi == adjCi && LacMatches(lac, relation.lac) &&
            LacMatches(adjLac, relation.adjLac))
            relation.kind = kDeleted;
    }
}

bool NeighbourCatalog::Has(int ci, int adjCi, int lac, int adjLac, int kind) const
{
    // Asked for every pair of a network-wide check: the relations of ci are walked in place.
    const auto [begin, end] = m_byCi.equal_range(ci);
    for (auto it = begin; it != end; ++it) {
        const NeighbourRelation& relation = m_relations[it->second];
        if (relation.kind == kind && LacMatches(lac, relation.lac) && relation.adjCi == adjCi &&
            LacMatches(adjLac, relation.adjLac))
            return true;
    }
    return false;
}

// The pointers lead into m_relations, so they hold only until an Add makes the vector grow.
std::vector<const NeighbourRelation*> NeighbourCatalog::NeighboursOf(int ci, int lac, int kind) const
{
    std::vector<const NeighbourRelation*> found;
    const auto [begin, end] = m_byCi.equal_range(ci);
    for (auto it = begin; it != end; ++it) {
        const NeighbourRelation& relation = m_relations[it->second];
        if (relation.kind == kind && LacMatches(lac, relation.lac))
            found.push_back(&relation);
    }
    return found;
}
