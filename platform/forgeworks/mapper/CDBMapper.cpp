/*
 * Answers cell and neighbour look-ups from two in-memory catalogues and writes edits through to
 * the project database. A write runs its SQL first and touches the memory only once that
 * succeeded: a relation is added to or removed from its catalogue, while a cell edit drops the
 * cached rows and the cell catalogue so that both are read again. The rows in m_tableRows serve
 * the cell catalogue and the unfiltered queries alike. A refused request or failed statement
 * usually returns 0 through Refuse, which keeps the reason in m_lastError; a plain "not found"
 * returns 0 and leaves that text alone.
 */
#include "forgeworks/mapper/CDBMapper.h"

#include "basekit/db/SqliteConnection.h"
#include "basekit/db/SqliteStatement.h"
#include "basekit/naming/ProtocolNames.h"
#include "forgeworks/db/CellSchema.h"
#include "forgeworks/db/CellValueText.h"
#include "forgeworks/db/KeyedTableRead.h"
#include "forgeworks/db/ProjectDatabase.h"
#include "forgeworks/db/ProjectDatabaseError.h"
#include "forgeworks/mapper/CellRows.h"
#include "forgeworks/mapper/NetworkNeighbours.h"
#include "forgeworks/query/CQuerySubject.h"
#include "forgeworks/query/ConditionFilter.h"
#include "forgeworks/query/QueryRows.h"

#include <cmath>
#include <stdexcept>

namespace {
// Cells of one site stand within this distance of each other (degrees, about 1 m).
constexpr double kSameSiteTolerance = 1e-5;

// Either test is enough: an equal site name counts even when the coordinates differ. Two blank
// names are no match and fall through to the position.
bool IsSameSite(const CellParamRecord& a, const CellParamRecord& b)
{
    if (!a.SiteName.IsEmpty() && a.SiteName == b.SiteName)
        return true;
    // -255 marks an unset coordinate. Only a needs the test, because an unset b lies far outside
    // the tolerance of any real position. Longitudes 116.300000 and 116.300005 differ by 0.000005
    // and match; 0.00002 apart they do not.
    return a.Longitude != -255.0 && a.Latitude != -255.0 && std::fabs(a.Longitude - b.Longitude) < kSameSiteTolerance &&
           std::fabs(a.Latitude - b.Latitude) < kSameSiteTolerance;
}

// The relation kind stored for a request: 31 stays; otherwise the protocol's own network decides.
int StoredKind(int protocol, int kind)
{
    if (kind == CellSchema::kRelationTdToGsm)
        return kind;
    // Protocol 2 overrides the requested kind, so 2 with kRelationTd is stored as kRelationGsm.
    // The cross-network kind has to be tested before this, or protocol 2 would turn it into a GSM
    // relation too.
    return protocol == 2 || kind == CellSchema::kRelationGsm ? CellSchema::kRelationGsm : CellSchema::kRelationTd;
}

const char* AdjTableOf(int kind)
{
    // TD-to-GSM relations share kAdjTable with the TD ones, so statements on that table must also
    // name the RelationKind.
    return kind == CellSchema::kRelationGsm ? CellSchema::kGsmAdjTable : CellSchema::kAdjTable;
}

SqlValue LacValue(int lac)
{
    // An unknown LAC is kept as NULL, never as -255; the IS NULL tests in DeleteNeighbourRelation
    // depend on it.
    return lac == -255 ? SqlValue{} : SqlValue{static_cast<std::int64_t>(lac)};
}
}  // namespace

CDBMapper::CDBMapper(const std::string& databasePath)
    : m_db(ProjectDatabase::Open(databasePath)), m_databasePath(databasePath), m_cells([this] {
          try {
              return CellCatalog::FromRows(*TableRows(*CellSchema::FindCellTable(CellSchema::kCellTable)),
                                           *TableRows(*CellSchema::FindCellTable(CellSchema::kGsmCellTable)));
          }
          catch (const std::runtime_error& error) {
              // The loader reports a failure by an empty catalogue instead of an exception:
              // look-ups then find nothing and the reason is in m_lastError.
              RefuseDatabase(error);
              return CellCatalog();
          }
      }),
      m_relations([this] {
          try {
              return NeighbourCatalog::Load(*m_db);
          }
          catch (const std::runtime_error& error) {
              RefuseDatabase(error);
              return NeighbourCatalog();
          }
      })
{
    try {
        // The open check reads the header and the schema only: the first page of every table is
        // read here, the rest when it is needed.
        for (const char* table : CellSchema::TableNames()) {
            // Preparing reads no row; Step is what fetches the page, so damage there surfaces now
            // and is thrown as Damaged rather than met in a later look-up.
            SqliteStatement start(*m_db, std::string("SELECT * FROM ") + table + " LIMIT 1");
            start.Step();
        }
        LoadCodeGroups();
    }
    catch (const std::runtime_error& error) {
        throw ProjectDatabaseError(ProjectDatabaseError::Kind::Damaged, databasePath, error.what());
    }
}

CDBMapper::~CDBMapper() = default;

// The rows have to go along with the catalogues: a cell catalogue rebuilt from cached rows would
// show the old cells again.
void CDBMapper::Reload()
{
    m_tableRows.clear();
    m_cells.Forget();
    m_relations.Forget();
    LoadCodeGroups();
}

std::shared_ptr<const QueryRows> CDBMapper::TableRows(const CellTable& table)
{
    // When the read throws, the entry stays null and the next call tries again. Callers share
    // ownership, so rows they hold outlive a later Forget or Reload.
    auto& rows = m_tableRows[table.name];
    if (!rows)
        rows = ReadKeyedTable(*m_db, m_databasePath, table.name, "CellSynIndex");
    return rows;
}

// Rows of the other cell table stay cached, so rebuilding the cell catalogue reads only the
// changed table again. Relations are loaded separately and are kept.
void CDBMapper::Forget(const CellTable& table)
{
    m_tableRows.erase(table.name);
    m_cells.Forget();
}

// Returns 0 so that a caller can refuse and return in one statement. Success does not clear the
// text, so it means something only after a 0.
int CDBMapper::Refuse(std::string reason)
{
    m_lastError = std::move(reason);
    return 0;
}

int CDBMapper::RefuseDatabase(const std::runtime_error& error)
{
    return Refuse(std::string("项目数据库操作失败（") + error.what() + "）");
}

// Get builds a catalogue that is not there yet, which moves the cost of loading from the first
// look-up to this call.
void CDBMapper::PrepareCellLookups(bool neighbourRelations)
{
    m_cells.Get();
    if (neighbourRelations)
        m_relations.Get();
}

int CDBMapper::GetCellByCI(int nCI, CellParamRecord& cell)
{
    const CachedCell* found = m_cells->ByCI(nCI);
    if (!found)
        return 0;
    // A copy, so the caller's record stays valid after the catalogue is forgotten. When nothing is
    // found, cell keeps what it held.
    cell = found->record;
    return 1;
}

int CDBMapper::GetGsmCellByCIAndLAC(int nCI, int nLAC, CellParamRecord& cell)
{
    const CachedCell* found = m_cells->GsmByCIAndLAC(nCI, nLAC);
    if (!found)
        return 0;
    cell = found->record;
    return 1;
}

int CDBMapper::FindNearestCell(double dLongitude, double dLatitude, int nCode, int nChannel, int& nLAC, int& nCI)
{
    const CachedCell* found = m_cells->Nearest(CellFamily::TdLte, dLongitude, dLatitude, nCode, nChannel);
    if (!found)
        return 0;
    nLAC = found->record.LAC;
    nCI = found->record.CI;
    return 1;
}

int CDBMapper::FindNearestGsmCell(double dLongitude, double dLatitude, int nCode, int nChannel, int& nLAC, int& nCI)
{
    const CachedCell* found = m_cells->Nearest(CellFamily::Gsm, dLongitude, dLatitude, nCode, nChannel);
    if (!found)
        return 0;
    nLAC = found->record.LAC;
    nCI = found->record.CI;
    return 1;
}

// Among the serving cell's recorded neighbours with this code and channel, picks the one nearest
// to it. A GSM cell is identified by CI and LAC together, other cells by CI alone, hence the -255
// passed as their LAC.
int CDBMapper::FindNeighbourByFreqCode(int nServCI, int nServLAC, int nCode, int nChannel, int& nLAC, int& nCI,
                                       int nProtocol)
{
    const bool gsm = nProtocol == 2;
    const CachedCell* serving = gsm ? m_cells->GsmByCIAndLAC(nServCI, nServLAC) : m_cells->ByCI(nServCI);
    if (!serving)
        return 0;
    const int kind = gsm ? CellSchema::kRelationGsm : CellSchema::kRelationTd;
    const CachedCell* best = nullptr;
    double bestDistance = 0;
    for (const NeighbourRelation* relation : m_relations->NeighboursOf(nServCI, gsm ? nServLAC : -255, kind)) {
        const CachedCell* neighbour =
            gsm ? m_cells->GsmByCIAndLAC(relation->adjCi, relation->adjLac) : m_cells->ByCI(relation->adjCi);
        // A relation may name a cell that the project does not hold; it is passed over like one of
        // another frequency.
        if (!neighbour || neighbour->record.Code != nCode || neighbour->record.Channel != nChannel)
            continue;
        const double dx = neighbour->record.Longitude - serving->record.Longitude;
        const double dy = neighbour->record.Latitude - serving->record.Latitude;
        // The squared distance in degrees is enough to rank: offsets (0.003, 0.004) give 0.000025
        // and beat (0.006, 0) with 0.000036. On a tie the earlier relation stays.
        const double distance = dx * dx + dy * dy;
        if (!best || distance < bestDistance) {
            best = neighbour;
            bestDistance = distance;
        }
    }
    if (!best)
        return 0;
    nLAC = best->record.LAC;
    nCI = best->record.CI;
    return 1;
}

// With only a CI to go by, ByCI is asked first and GSM second, where a LAC of -255 matches any. A
// CI found by both therefore gives the first one's cell.
const CachedCell* CDBMapper::FindAnyCell(int ci)
{
    const CachedCell* cell = m_cells->ByCI(ci);
    return cell ? cell : m_cells->GsmByCIAndLAC(ci, -255);
}

int CDBMapper::GetCellPosition(int nCI, double& dX, double& dY)
{
    const CachedCell* cell = FindAnyCell(nCI);
    if (!cell)
        return 0;
    // A return of 1 says that the cell exists, not that it has a position: unset coordinates come
    // out as -255.
    dX = cell->record.Longitude;
    dY = cell->record.Latitude;
    return 1;
}

int CDBMapper::GetCellFreqCode(int nCI, int& nCode, int& nChannel)
{
    const CachedCell* cell = FindAnyCell(nCI);
    if (!cell)
        return 0;
    nCode = cell->record.Code;
    nChannel = cell->record.Channel;
    return 1;
}

int CDBMapper::GetCellsByFreqCode(short nChannel, short nCode, std::vector<CellParamRecord>& vecCells)
{
    // Cleared before the search, so a return of 0 always comes with an empty list. TD/LTE matches
    // precede GSM ones.
    vecCells.clear();
    for (CellFamily family : {CellFamily::TdLte, CellFamily::Gsm})
        for (const CachedCell* cell : m_cells->ByFreqCode(family, nChannel, nCode))
            vecCells.push_back(cell->record);
    return vecCells.empty() ? 0 : 1;
}

// Turns a protocol and a user condition into SQL plus the values to bind. An empty optional means
// that the reason is already in m_lastError.
std::optional<CDBMapper::CellSelection> CDBMapper::SelectCells(int protocol, const CString& condition)
{
    const CellTable* table = CellSchema::CellTableOfProtocol(protocol);
    if (!table) {
        Refuse("协议 " + std::to_string(protocol) + " 没有小区表");
        return std::nullopt;
    }
    CompiledCondition compiled;
    try {
        compiled = ConditionFilter::Compile(condition.str(), *table);
    }
    catch (const std::invalid_argument& error) {
        Refuse(std::string("条件有误，") + error.what());
        return std::nullopt;
    }
    // everyCell looks at the user's condition alone; it is true even when a network condition
    // narrows a shared table below. LoadCellsToSubject uses it to take the cached rows instead of
    // running the SQL.
    CellSelection selection{std::string("SELECT * FROM ") + table->name, {}, compiled.where.empty()};
    std::string where = CellSchema::NetworkRowsCondition(protocol);
    if (!compiled.where.empty()) {
        where += (where.empty() ? "" : " AND ") + compiled.where;
        selection.values = std::move(compiled.values);
    }
    if (!where.empty())
        selection.sql += " WHERE " + where;
    // The same order as TableRows gives, so filtered and unfiltered results list cells alike.
    selection.sql += " ORDER BY CellSynIndex";
    return selection;
}

int CDBMapper::LoadCellsToSubject(int, ISubject* pSubject, int nProtocol, const CString& strCondition)
{
    auto* subject = dynamic_cast<CQuerySubject*>(pSubject);
    if (!subject)
        return Refuse("没有查询主题");
    const std::optional<CellSelection> selection = SelectCells(nProtocol, strCondition);
    if (!selection)
        return 0;
    // Not null here: SelectCells has already refused a protocol without a table.
    const CellTable& table = *CellSchema::CellTableOfProtocol(nProtocol);
    try {
        std::shared_ptr<const QueryRows> rows;
        std::optional<std::vector<std::uint32_t>> shown;
        if (selection->everyCell) {
            // Every cell of the network: the table's rows as the catalog reads them.
            rows = TableRows(table);
            // Picks the network's rows by index out of the shared table, so nothing is copied. In
            // the other branch shown stays unset because the SQL has done the picking.
            shown = CellSchema::NetworkRows(nProtocol, *rows);
        }
        else {
            SqliteStatement statement(*m_db, selection->sql);
            statement.BindAll(selection->values);
            rows = QueryRows::ReadAll(statement);
        }
        std::vector<CQuerySubject::Column> columns;
        for (size_t i = 0; i < rows->ColumnCount(); ++i) {
            const CellColumn* column = table.FindColumn(rows->ColumnName(i));
            // The flag is false for text columns only; a column the schema does not know counts as
            // numeric.
            columns.push_back({rows->ColumnName(i), !column || column->kind != ColumnKind::Text});
        }
        subject->SetRows(std::move(columns), std::move(rows), std::move(shown));
    }
    catch (const std::runtime_error& error) {
        return RefuseDatabase(error);
    }
    return 1;
}

int CDBMapper::HasNeighbourRelation(int nCI1, int nCI2, int nLAC1, int nLAC2, int nProtocol, int nRelationKind)
{
    return m_relations->Has(nCI1, nCI2, nLAC1, nLAC2, StoredKind(nProtocol, nRelationKind)) ? 1 : 0;
}

int CDBMapper::AddNeighbourRelation(int nCI1, int nCI2, int nLAC1, int nLAC2, int nProtocol, int nRelationKind)
{
    const int kind = StoredKind(nProtocol, nRelationKind);
    // The TD-SCDMA end of a relation is a TD-SCDMA cell: an LTE cell of tbl_Cell has no relations.
    const NetworkNeighbours td(m_cells.Get(), m_relations.Get(), Protocol::kTdScdma);
    // The kind settles the network of each end: GSM to GSM, TD to TD, or TD to GSM for the
    // cross-network kind.
    const CachedCell* from =
        kind == CellSchema::kRelationGsm ? m_cells->GsmByCIAndLAC(nCI1, nLAC1) : td.Resolve(nCI1, -255);
    const CachedCell* to =
        kind == CellSchema::kRelationTd ? td.Resolve(nCI2, -255) : m_cells->GsmByCIAndLAC(nCI2, nLAC2);
    if (!from || !to)
        return Refuse("邻区关系中的小区不在项目中");
    // A cell as its own neighbour, or a relation already held, returns 0 without a new reason in
    // m_lastError.
    if (from == to || m_relations->Has(nCI1, nCI2, nLAC1, nLAC2, kind))
        return 0;
    try {
        SqliteStatement insert(*m_db, std::string("INSERT INTO ") + AdjTableOf(kind) +
                                          " (CI, LAC, AdjCI, AdjLAC, RelationKind) VALUES (?, ?, ?, ?, ?)");
        // Written from the cells found, not from the arguments: a GSM LAC passed as -255 is stored
        // as the cell's real one.
        insert.BindAll({std::int64_t{from->record.CI}, LacValue(from->record.LAC), std::int64_t{to->record.CI},
                        LacValue(to->record.LAC), std::int64_t{kind}});
        insert.Step();
    }
    catch (const std::runtime_error& error) {
        return RefuseDatabase(error);
    }
    m_relations->Add({from->record.CI, from->record.LAC, to->record.CI, to->record.LAC, kind});
    return 1;
}

int CDBMapper::DeleteNeighbourRelation(int nCI1, int nCI2, int nLAC1, int nLAC2, int nProtocol, int nRelationKind)
{
    const int kind = StoredKind(nProtocol, nRelationKind);
    if (!m_relations->Has(nCI1, nCI2, nLAC1, nLAC2, kind))
        return 0;
    try {
        // A LAC of -255 matches any LAC, as in the look-ups.
        SqliteStatement erase(*m_db, std::string("DELETE FROM ") + AdjTableOf(kind) +
                                         " WHERE CI = ? AND AdjCI = ? AND RelationKind = ?"
                                         " AND (? IS NULL OR LAC IS NULL OR LAC = ?)"
                                         " AND (? IS NULL OR AdjLAC IS NULL OR AdjLAC = ?)");
        // Each LAC is bound twice, once to ask whether it was given and once to compare. With
        // nLAC1 = -255 both are NULL, the first test holds and rows of any LAC match.
        erase.BindAll({std::int64_t{nCI1}, std::int64_t{nCI2}, std::int64_t{kind}, LacValue(nLAC1), LacValue(nLAC1),
                       LacValue(nLAC2), LacValue(nLAC2)});
        erase.Step();
    }
    catch (const std::runtime_error& error) {
        return RefuseDatabase(error);
    }
    m_relations->Remove(nCI1, nCI2, nLAC1, nLAC2, kind);
    return 1;
}

// 2 when a lists b, 1 when only b lists a. The TD relations are asked in both directions before
// the GSM ones, and a mutual pair of one kind gives 2.
int CDBMapper::GetNeighbourState(int nCIa, int nCIb)
{
    for (int kind : {CellSchema::kRelationTd, CellSchema::kRelationGsm}) {
        if (m_relations->Has(nCIa, nCIb, -255, -255, kind))
            return 2;
        if (m_relations->Has(nCIb, nCIa, -255, -255, kind))
            return 1;
    }
    return 0;
}

int CDBMapper::GetCellRelationType(int nCIa, int nCIb)
{
    const bool forward = m_relations->Has(nCIa, nCIb, -255, -255, CellSchema::kRelationTd) ||
                         m_relations->Has(nCIa, nCIb, -255, -255, CellSchema::kRelationGsm);
    const bool backward = m_relations->Has(nCIb, nCIa, -255, -255, CellSchema::kRelationTd) ||
                          m_relations->Has(nCIb, nCIa, -255, -255, CellSchema::kRelationGsm);
    const int relation = forward && backward ? 3 : forward ? 1 : backward ? 2 : 0;
    const CachedCell* a = FindAnyCell(nCIa);
    const CachedCell* b = FindAnyCell(nCIb);
    // Same-site pairs get codes of their own: 4 without a relation, 5 for one direction, 6 for
    // both. A backward relation alone is 2 between sites but 5 within one, where its direction is
    // no longer told.
    if (a && b && a != b && IsSameSite(a->record, b->record))
        return relation == 0 ? 4 : relation == 3 ? 6 : 5;
    return relation;
}

// All values are parsed before the statement is built, so one bad column or value refuses the
// whole edit and writes nothing.
int CDBMapper::UpdateCell(int nCI, int nLAC, const std::map<CString, CString>& mapValues, CellParamRecord&,
                          int nProtocol)
{
    const CellTable* table = CellSchema::CellTableOfProtocol(nProtocol);
    if (!table)
        return Refuse("协议 " + std::to_string(nProtocol) + " 没有小区表");
    std::string assignments;
    std::vector<SqlValue> values;
    for (const auto& [name, text] : mapValues) {
        const CellColumn* column = table->FindColumn(name.str());
        if (!column)
            return Refuse(std::string(table->name) + " 中没有列 '" + name.str() + "'");
        if (std::string_view(column->name) == "CellSynIndex")
            continue;  // the row's key is never rewritten
        std::optional<SqlValue> value = CellValueText::Parse(*column, text.str());
        if (!value)
            return Refuse("'" + text.str() + "' 不是有效的 " + column->name);
        // The name comes from the schema in its own spelling, not from the caller; the value is
        // bound, never put into the SQL.
        assignments += (assignments.empty() ? "\"" : ", \"") + std::string(column->name) + "\" = ?";
        values.push_back(std::move(*value));
    }
    if (assignments.empty())
        return Refuse("没有要写入的值");
    std::string sql = std::string("UPDATE ") + table->name + " SET " + assignments + " WHERE CI = ?";
    // Values bind by position, so the CI, and the LAC after it, must follow those of the SET list.
    values.emplace_back(std::int64_t{nCI});
    if (nProtocol == 2) {
        sql += " AND LAC = ?";
        values.emplace_back(std::int64_t{nLAC});
    }
    else if (const std::string network = CellSchema::NetworkRowsCondition(nProtocol); !network.empty()) {
        sql += " AND " + network;
    }
    try {
        SqliteStatement update(*m_db, sql);
        update.BindAll(values);
        update.Step();
    }
    catch (const std::runtime_error& error) {
        return RefuseDatabase(error);
    }
    // SQLite counts the rows matched, even if their values stay the same, so zero means that no
    // such cell exists.
    if (m_db->Changes() == 0)
        return Refuse("没有这个标识的小区");
    Forget(*table);
    return 1;
}

bool CDBMapper::CheckTable(const CString& strTable)
{
    if (!CellSchema::IsKnownTable(strTable.str()))
        return false;  // a name outside the schema never reaches a statement
    try {
        // True only for a table with at least one row; EXISTS stops at the first. A failed read
        // also gives false and leaves m_lastError as it was.
        SqliteStatement statement(*m_db, "SELECT EXISTS (SELECT 1 FROM " + strTable.str() + ")");
        return statement.Step() && statement.ColumnInt(0) != 0;
    }
    catch (const std::runtime_error&) {
        return false;
    }
}

int CDBMapper::GetFieldLists(int nKind, int nProtocol, std::vector<CString>& vecNotOwn, std::vector<CString>& vecOwn)
{
    constexpr int kCellFields = 3;
    std::vector<std::string> own;
    std::vector<std::string> others;
    // On a 0 both of the caller's lists keep their contents, since the names are gathered in local
    // vectors first.
    if (nKind != kCellFields || !CellSchema::SplitNetworkColumns(nProtocol, own, others))
        return 0;
    vecNotOwn.assign(others.begin(), others.end());
    vecOwn.assign(own.begin(), own.end());
    return 1;
}

// Nothing to release: LoadCellsToSubject hands the rows over to the subject and the mapper keeps
// no pointer to it.
void CDBMapper::ReleaseSubject(ISubject*) {}
