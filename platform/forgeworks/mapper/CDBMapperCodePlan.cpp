// The mapper's code plan checks (the rules: CodePlan.h) and the GSM neighbours of TD-SCDMA cells.
//
// Records of the code checks, in the form the layers read: pairs ("INDEX", "CI1", "SYN1", "CI2",
// "SYN2", "Distance" in km) whenever the project has TD-SCDMA relations (CheckTable of
// "tbl_AdjCell"), else the grouped cells ("INDEX", "GROUPINDEX", "CI1", "SYN1"), SYN the
// CellSynIndex. A query's pairs are those within the larger of its two isolation distances (the
// layer then applies the one of each pair's relation); a verification pairs the chosen cell with
// every other cell of its reuse, wherever they are (Distance -255 when either is unplaced).
//
// The TD-to-GSM records are rows of the GSM cell table: of one TD-SCDMA cell's GSM neighbours
// (verification), or of every TD-SCDMA cell's, each row led by "ServCellCI" (query); by TD-SCDMA
// cell in table order, each cell's neighbours by BCCH (then in table order), once each.

#include "forgeworks/mapper/CDBMapper.h"

#include "basekit/config/CSystemConfig.h"
#include "basekit/db/SqliteStatement.h"
#include "basekit/naming/ProtocolNames.h"
#include "forgeworks/db/CellSchema.h"
#include "forgeworks/mapper/CellRows.h"
#include "forgeworks/mapper/CodePlan.h"
#include "forgeworks/mapper/NetworkNeighbours.h"
#include "forgeworks/query/CQuerySubject.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr int kMaxCode = 127;

// The isolation distances of a query kind in metres, the larger of the pair.
double QueryLimit(codeplan::Reuse reuse)
{
    const struct_CodeSeparateSetting& s = g_systemConfig.GetCodeSeparateSetting();
    switch (reuse) {
    case codeplan::Reuse::ChannelAndSyncDl: return std::max(s.dSameSyncDL, s.dSameSyncDLRelated) * 1000.0;
    case codeplan::Reuse::CustomGroup: return std::max(s.dSameCodeGroup, s.dSameCodeGroupRelated) * 1000.0;
    default: return std::max(s.dSameCode, s.dSameCodeRelated) * 1000.0;
    }
}

SqlValue Int(int value)
{
    return SqlValue{std::int64_t{value}};
}

std::vector<CQuerySubject::Column> PairColumns()
{
    return {{"INDEX", true}, {"CI1", true}, {"SYN1", true}, {"CI2", true}, {"SYN2", true}, {"Distance", true}};
}

std::vector<CQuerySubject::Column> GroupColumns()
{
    return {{"INDEX", true}, {"GROUPINDEX", true}, {"CI1", true}, {"SYN1", true}};
}

std::vector<SqlValue> PairRow(std::size_t index, const CachedCell& a, const CachedCell& b, double metres)
{
    return {Int(static_cast<int>(index)), Int(a.record.CI),
            Int(a.cellSynIndex),          Int(b.record.CI),
            Int(b.cellSynIndex),          SqlValue{metres < 0 ? -255.0 : metres / 1000.0}};
}

std::vector<SqlValue> GroupRow(std::size_t index, std::size_t group, const CachedCell& cell)
{
    return {Int(static_cast<int>(index)), Int(static_cast<int>(group)), Int(cell.record.CI), Int(cell.cellSynIndex)};
}

}  // namespace

void CDBMapper::LoadCodeGroups()
{
    m_codeGroups.clear();
    SqliteStatement rows(*m_db, std::string("SELECT CellParameterID, GroupID FROM ") + CellSchema::kCodeGroupTable +
                                    " ORDER BY rowid");
    while (rows.Step()) {
        const std::int64_t code = rows.ColumnInt(0);
        const std::int64_t group = rows.ColumnInt(1);
        // A code outside the plan or a negative group is no group; a code listed twice keeps its first.
        if (code >= 0 && code <= kMaxCode && group >= 0 && group <= INT32_MAX)
            m_codeGroups.try_emplace(static_cast<int>(code), static_cast<int>(group));
    }
}

std::vector<const CachedCell*> CDBMapper::TdCells()
{
    std::vector<const CachedCell*> cells;
    for (const CachedCell& cell : m_cells->Cells(CellFamily::TdLte))
        if (cell.protocol == Protocol::kTdScdma)
            cells.push_back(&cell);
    return cells;
}

int CDBMapper::LoadCodeQuery(ISubject* pSubject, int nCheckKind, int nChannel, int nCode)
{
    auto* subject = dynamic_cast<CQuerySubject*>(pSubject);
    codeplan::Reuse reuse{};
    if (!subject)
        return Refuse("没有查询主题");
    if (!codeplan::IsQueryKind(nCheckKind) || !codeplan::ReuseOfKind(nCheckKind, reuse))
        return Refuse("不是码资源查询的种类 " + std::to_string(nCheckKind));
    const std::vector<codeplan::Group> groups = codeplan::ReuseGroups(TdCells(), reuse, m_codeGroups, nChannel, nCode);
    std::vector<std::vector<SqlValue>> rows;
    if (CheckTable(CellSchema::kAdjTable)) {
        for (const codeplan::Pair& pair : codeplan::ClosePairs(groups, QueryLimit(reuse)))
            rows.push_back(PairRow(rows.size(), *pair.first, *pair.second, pair.metres));
        subject->SetRows(PairColumns(), std::move(rows));
        return 1;
    }
    for (std::size_t g = 0; g < groups.size(); ++g)
        for (const CachedCell* cell : groups[g].cells)
            rows.push_back(GroupRow(rows.size(), g + 1, *cell));
    subject->SetRows(GroupColumns(), std::move(rows));
    return 1;
}

int CDBMapper::LoadCodeVerify(ISubject* pSubject, int nCheckKind, int nChannel, int nCode, int nCI)
{
    auto* subject = dynamic_cast<CQuerySubject*>(pSubject);
    codeplan::Reuse reuse{};
    if (!subject)
        return Refuse("没有查询主题");
    if (codeplan::IsQueryKind(nCheckKind) || !codeplan::ReuseOfKind(nCheckKind, reuse))
        return Refuse("不是码资源核查的种类 " + std::to_string(nCheckKind));
    const CachedCell* chosen = m_cells->ByCI(nCI);
    if (!chosen || chosen->protocol != Protocol::kTdScdma)
        return Refuse("没有这个 CI 的 TD-SCDMA 小区");
    // The values the caller passed stand for the chosen cell's: a group for the custom groups.
    CellParamRecord wanted;
    wanted.Channel = nChannel;
    wanted.Code = nCode;
    wanted.Sync_dl = nCode;
    long long key = nCode;
    bool keyed = nCode != -255;
    if (reuse != codeplan::Reuse::CustomGroup)
        keyed = codeplan::ReuseKey(reuse, wanted, m_codeGroups, key);
    const bool pairs = CheckTable(CellSchema::kAdjTable);
    std::vector<std::vector<SqlValue>> rows;
    for (const CachedCell* cell : keyed ? TdCells() : std::vector<const CachedCell*>{}) {
        long long own = 0;
        if (cell == chosen || !codeplan::ReuseKey(reuse, cell->record, m_codeGroups, own) || own != key)
            continue;
        if (!pairs) {
            rows.push_back(GroupRow(rows.size(), 1, *cell));
            continue;
        }
        const std::vector<codeplan::Pair> pair = codeplan::ClosePairs({codeplan::Group{{chosen, cell}}}, -1);
        rows.push_back(PairRow(rows.size(), *chosen, *cell, pair.empty() ? -1 : pair.front().metres));
    }
    subject->SetRows(pairs ? PairColumns() : GroupColumns(), std::move(rows));
    return 1;
}

int CDBMapper::GetCustomCPIGroup(int nCode, int& nGroup)
{
    if (nCode < 0 || nCode > kMaxCode)
        return 0;
    nGroup = codeplan::GroupOfCode(m_codeGroups, nCode);
    return 1;
}

std::vector<const CachedCell*> CDBMapper::GsmNeighboursOf(const CachedCell& td)
{
    std::vector<const CachedCell*> neighbours;
    for (const NeighbourRelation* relation :
         m_relations->NeighboursOf(td.record.CI, -255, CellSchema::kRelationTdToGsm)) {
        const CachedCell* gsm = m_cells->GsmByCIAndLAC(relation->adjCi, relation->adjLac);
        if (gsm && std::find(neighbours.begin(), neighbours.end(), gsm) == neighbours.end())
            neighbours.push_back(gsm);
    }
    std::sort(neighbours.begin(), neighbours.end(), [](const CachedCell* a, const CachedCell* b) {
        return std::pair(a->record.Channel, a->cellSynIndex) < std::pair(b->record.Channel, b->cellSynIndex);
    });
    return neighbours;
}

int CDBMapper::LoadTDGSMNeighbourVerify(ISubject* pSubject, const CString& strFilter)
{
    auto* subject = dynamic_cast<CQuerySubject*>(pSubject);
    if (!subject)
        return Refuse("没有查询主题");
    const std::optional<CellSelection> selection = SelectCells(Protocol::kTdScdma, strFilter);
    if (!selection)
        return 0;
    const NetworkNeighbours network(m_cells.Get(), m_relations.Get(), Protocol::kTdScdma);
    std::vector<const CachedCell*> neighbours;
    try {
        const CellRows serving = ReadCellRows(*m_db, *CellSchema::CellTableOfProtocol(Protocol::kTdScdma),
                                              selection->sql, selection->values);
        const auto key = std::find_if(serving.columns.begin(), serving.columns.end(),
                                      [](const CQuerySubject::Column& c) { return c.name == "CellSynIndex"; });
        for (const std::vector<SqlValue>& row : serving.rows) {
            const SqlValue& index = row[static_cast<std::size_t>(key - serving.columns.begin())];
            if (const CachedCell* td = network.BySynIndex(static_cast<int>(std::get<std::int64_t>(index)))) {
                const std::vector<const CachedCell*> listed = GsmNeighboursOf(*td);
                neighbours.insert(neighbours.end(), listed.begin(), listed.end());
            }
        }
    }
    catch (const std::runtime_error& error) {
        return RefuseDatabase(error);
    }
    return LoadCellRows(subject, Protocol::kGsm, neighbours);
}

int CDBMapper::LoadTDGSMNeighbourQuery(ISubject* pSubject)
{
    auto* subject = dynamic_cast<CQuerySubject*>(pSubject);
    if (!subject)
        return Refuse("没有查询主题");
    std::vector<std::pair<int, const CachedCell*>> pairs;  // (TD-SCDMA CI, GSM neighbour)
    for (const CachedCell* td : TdCells())
        for (const CachedCell* gsm : GsmNeighboursOf(*td))
            pairs.emplace_back(td->record.CI, gsm);
    const CellTable& table = *CellSchema::CellTableOfProtocol(Protocol::kGsm);
    try {
        const TableCellRows cells(TableRows(table), table);
        JoinedCellRows rows({{"ServCellCI", true}}, cells, "", !pairs.empty());
        std::vector<SqlValue> own(1);
        for (const auto& [ci, gsm] : pairs) {
            const std::optional<std::uint32_t> cell = cells.RowOf(gsm->cellSynIndex);
            if (!cell)
                continue;  // the database changed behind the catalog
            own[0] = Int(ci);
            rows.Append(own, *cell);
        }
        rows.Into(*subject);
    }
    catch (const std::runtime_error& error) {
        return RefuseDatabase(error);
    }
    return 1;
}
