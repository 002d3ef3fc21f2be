// The mapper's network checks of neighbour relations: the neighbours of chosen cells, the lonely
// cells and the one-way relations of a network (the rules: NetworkNeighbours.h). The relations
// come from the catalog read at open; the cells' rows from the cell tables the mapper keeps read.
//
// Records: the neighbour query and the lonely cells give the cell table's rows; the one-way check
// gives one row per relation: "ServCellCI", "ServCellLAC", "NborCellCI", "NborCellLAC", then the
// neighbour's columns under "NborCell." and the column's name.

#include "forgeworks/mapper/CDBMapper.h"

#include "basekit/naming/ProtocolNames.h"
#include "forgeworks/db/CellSchema.h"
#include "forgeworks/mapper/CellRows.h"
#include "forgeworks/mapper/NetworkNeighbours.h"
#include "forgeworks/query/CQuerySubject.h"

#include <algorithm>
#include <stdexcept>

namespace {
constexpr const char* kNeighbourPrefix = "NborCell.";

SqlValue LacOf(const CachedCell& cell)
{
    return cell.record.LAC == -255 ? SqlValue{} : SqlValue{std::int64_t{cell.record.LAC}};
}

}  // namespace

int CDBMapper::RefuseRelationCheck(ISubject* pSubject, int nProtocol, CQuerySubject*& subject)
{
    subject = dynamic_cast<CQuerySubject*>(pSubject);
    if (!subject)
        return Refuse("没有查询主题");
    if (nProtocol == Protocol::kLte)
        return Refuse("项目数据库没有 LTE 小区的邻区关系");
    if (nProtocol != Protocol::kTdScdma && nProtocol != Protocol::kGsm)
        return Refuse("协议 " + std::to_string(nProtocol) + " 没有邻区关系");
    return 1;
}

int CDBMapper::LoadCellRows(CQuerySubject* subject, int protocol, const std::vector<const CachedCell*>& cells)
{
    if (cells.empty()) {
        subject->SetRows({}, std::vector<std::vector<SqlValue>>{});
        return 1;
    }
    const CellTable& table = *CellSchema::CellTableOfProtocol(protocol);
    try {
        const TableCellRows rows(TableRows(table), table);
        std::vector<std::uint32_t> shown;
        shown.reserve(cells.size());
        for (const CachedCell* cell : cells)
            if (const std::optional<std::uint32_t> row = rows.RowOf(cell->cellSynIndex))
                shown.push_back(*row);
        subject->SetRows(rows.Columns(), rows.Rows(), std::move(shown));
    }
    catch (const std::runtime_error& error) {
        return RefuseDatabase(error);
    }
    return 1;
}

int CDBMapper::LoadLonelyCells(int, ISubject* pSubject, int nProtocol)
{
    CQuerySubject* subject = nullptr;
    if (!RefuseRelationCheck(pSubject, nProtocol, subject))
        return 0;
    return LoadCellRows(subject, nProtocol, NetworkNeighbours(m_cells.Get(), m_relations.Get(), nProtocol).Lonely());
}

int CDBMapper::LoadNeighbourCells(int, ISubject* pSubject, int nProtocol, int, const CString& strFilter)
{
    // The relation kind follows the protocol (21 TD-SCDMA, 51 GSM), whatever the caller passed.
    CQuerySubject* subject = nullptr;
    if (!RefuseRelationCheck(pSubject, nProtocol, subject))
        return 0;
    const std::optional<CellSelection> selection = SelectCells(nProtocol, strFilter);
    if (!selection)
        return 0;
    const NetworkNeighbours network(m_cells.Get(), m_relations.Get(), nProtocol);
    std::vector<const CachedCell*> neighbours;
    try {
        const CellRows serving =
            ReadCellRows(*m_db, *CellSchema::CellTableOfProtocol(nProtocol), selection->sql, selection->values);
        const auto key = std::find_if(serving.columns.begin(), serving.columns.end(),
                                      [](const CQuerySubject::Column& c) { return c.name == "CellSynIndex"; });
        for (const std::vector<SqlValue>& row : serving.rows) {
            const SqlValue& index = row[static_cast<std::size_t>(key - serving.columns.begin())];
            if (const CachedCell* cell = network.BySynIndex(static_cast<int>(std::get<std::int64_t>(index)))) {
                const std::vector<const CachedCell*> listed = network.NeighboursOf(*cell);
                neighbours.insert(neighbours.end(), listed.begin(), listed.end());
            }
        }
    }
    catch (const std::runtime_error& error) {
        return RefuseDatabase(error);
    }
    return LoadCellRows(subject, nProtocol, neighbours);
}

int CDBMapper::LoadUnilateralNeighbours(int, ISubject* pSubject, int nProtocol)
{
    CQuerySubject* subject = nullptr;
    if (!RefuseRelationCheck(pSubject, nProtocol, subject))
        return 0;
    const std::vector<NetworkNeighbours::Pair> oneWay =
        NetworkNeighbours(m_cells.Get(), m_relations.Get(), nProtocol).OneWay();
    const CellTable& table = *CellSchema::CellTableOfProtocol(nProtocol);
    try {
        const TableCellRows cells(TableRows(table), table);
        JoinedCellRows rows({{"ServCellCI", true}, {"ServCellLAC", true}, {"NborCellCI", true}, {"NborCellLAC", true}},
                            cells, kNeighbourPrefix, !oneWay.empty());
        std::vector<SqlValue> own;
        for (const auto& [serving, neighbour] : oneWay) {
            const std::optional<std::uint32_t> cell = cells.RowOf(neighbour->cellSynIndex);
            if (!cell)
                continue;  // the database changed behind the catalog
            own = {std::int64_t{serving->record.CI}, LacOf(*serving), std::int64_t{neighbour->record.CI},
                   LacOf(*neighbour)};
            rows.Append(own, *cell);
        }
        rows.Into(*subject);
    }
    catch (const std::runtime_error& error) {
        return RefuseDatabase(error);
    }
    return 1;
}
