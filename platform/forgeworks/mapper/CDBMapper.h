#pragma once
// The data mapper of one project database file. A cell table's rows are read
// once, when cells are first shown or looked up, and shared by the subjects
// that show them and the catalog of look-ups; neighbour relations are read at
// their first look-up. The cells are read again after a write, the relations
// kept in step with each edit. Queries with a condition go to the database
// with bound statements.

#include "forgeworks/IDBMapper.h"
#include "forgeworks/mapper/CellCatalog.h"
#include "forgeworks/mapper/DeferredCatalog.h"
#include "forgeworks/mapper/NeighbourCatalog.h"

#include "basekit/db/SqlValue.h"

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

class CQuerySubject;
class QueryRows;
class SqliteConnection;
struct CellTable;

class CDBMapper : public IDBMapper {
public:
    // Opens (creating when absent) the database file and reads the start of each of its tables;
    // ":memory:" for an empty one. Throws ProjectDatabaseError when the file cannot be used.
    explicit CDBMapper(const std::string& databasePath);
    ~CDBMapper() override;

    // Why the last refused call was refused (a bad condition, an unknown column).
    const std::string& GetLastError() const { return m_lastError; }
    // Forgets the cells and relations read, after the database was changed from outside.
    void Reload();
    SqliteConnection& Database() { return *m_db; }
    // Made on first use; empty when the cells cannot be read (GetLastError says why).
    const CellCatalog& Catalog() { return m_cells.Get(); }
    // Made on first use; empty when the relations cannot be read (GetLastError says why).
    const NeighbourCatalog& Relations() { return m_relations.Get(); }

    void PrepareCellLookups(bool neighbourRelations) override;
    int GetCellByCI(int nCI, CellParamRecord& cell) override;
    int GetGsmCellByCIAndLAC(int nCI, int nLAC, CellParamRecord& cell) override;
    int FindNearestCell(double dLongitude, double dLatitude, int nCode, int nChannel, int& nLAC, int& nCI) override;
    int FindNearestGsmCell(double dLongitude, double dLatitude, int nCode, int nChannel, int& nLAC, int& nCI) override;
    int FindNeighbourByFreqCode(int nServCI, int nServLAC, int nCode, int nChannel, int& nLAC, int& nCI,
                                int nProtocol) override;
    int GetCellPosition(int nCI, double& dX, double& dY) override;
    int GetCellFreqCode(int nCI, int& nCode, int& nChannel) override;
    int GetCellsByFreqCode(short nChannel, short nCode, std::vector<CellParamRecord>& vecCells) override;
    int LoadCellsToSubject(int nReserved, ISubject* pSubject, int nProtocol, const CString& strCondition) override;
    int HasNeighbourRelation(int nCI1, int nCI2, int nLAC1, int nLAC2, int nProtocol, int nRelationKind) override;
    int AddNeighbourRelation(int nCI1, int nCI2, int nLAC1, int nLAC2, int nProtocol, int nRelationKind) override;
    int DeleteNeighbourRelation(int nCI1, int nCI2, int nLAC1, int nLAC2, int nProtocol, int nRelationKind) override;
    int GetNeighbourState(int nCIa, int nCIb) override;
    int GetCellRelationType(int nCIa, int nCIb) override;
    int UpdateCell(int nCI, int nLAC, const std::map<CString, CString>& mapValues, CellParamRecord& cell,
                   int nProtocol) override;
    bool CheckTable(const CString& strTable) override;
    void ReleaseSubject(ISubject* pSubject) override;

    // The network checks of neighbour relations (CDBMapperNeighbours.cpp), for TD-SCDMA and GSM
    // cells; LTE and the other protocols are refused (0). The filter of the neighbour query names
    // the cells whose neighbours are loaded, as LoadCellsToSubject's condition does; the relation
    // kind follows the protocol.
    int LoadLonelyCells(int nReserved, ISubject* pSubject, int nProtocol) override;
    int LoadUnilateralNeighbours(int nReserved, ISubject* pSubject, int nProtocol) override;
    int LoadNeighbourCells(int nReserved, ISubject* pSubject, int nProtocol, int nRelationKind,
                           const CString& strFilter) override;

    // The serving cell of a scanner stream's message (CDBMapperServingFreqCode.cpp): the pilot it
    // scanned strongest with its channel and code, the first of equal levels, as "UARFCN/CPI"; 0
    // for a handset's stream, a message that does not exist or scanned nothing.
    int GetServingFreqCode(IDataStream* pStream, int nMessageID, CString& strFreqCode) override;

    // The code plan checks of the TD-SCDMA cells and their GSM neighbours (CDBMapperCodePlan.cpp);
    // the filter of the TD-to-GSM verification names the TD-SCDMA cells as LoadCellsToSubject's
    // condition does. GetCustomCPIGroup answers 1 for a code of 0-127: the table's group, or one
    // of the code's own.
    int LoadTDGSMNeighbourVerify(ISubject* pSubject, const CString& strFilter) override;
    int LoadTDGSMNeighbourQuery(ISubject* pSubject) override;
    int LoadCodeQuery(ISubject* pSubject, int nCheckKind, int nChannel, int nCode) override;
    int LoadCodeVerify(ISubject* pSubject, int nCheckKind, int nChannel, int nCode, int nCI) override;
    int GetCustomCPIGroup(int nCode, int& nGroup) override;

    int GetFieldLists(int nKind, int nProtocol, std::vector<CString>& vecNotOwn, std::vector<CString>& vecOwn) override;

private:
    const CachedCell* FindAnyCell(int ci);
    // The TD-SCDMA cells of tbl_Cell in table order.
    std::vector<const CachedCell*> TdCells();
    // The GSM cells a TD-SCDMA cell lists (relation kind 31), each once, by BCCH, then in table order.
    std::vector<const CachedCell*> GsmNeighboursOf(const CachedCell& td);
    // The custom code groups of the group table, into m_codeGroups.
    void LoadCodeGroups();
    // Every row of the table in CellSynIndex order, read on first use; throws std::runtime_error
    // when the database cannot read them.
    std::shared_ptr<const QueryRows> TableRows(const CellTable& table);
    // The rows of a table read, and what was made of them, are forgotten.
    void Forget(const CellTable& table);
    struct CellSelection {
        std::string sql;
        std::vector<SqlValue> values;
        bool everyCell;  // the condition is blank
    };
    // The statement of the protocol's cells that meet the condition, in CellSynIndex order;
    // nullopt after Refuse for a protocol without cell table or a condition that is no filter.
    std::optional<CellSelection> SelectCells(int protocol, const CString& condition);
    // 1 with the query subject for a check of relations of TD-SCDMA or GSM cells; 0 after Refuse.
    int RefuseRelationCheck(ISubject* pSubject, int nProtocol, CQuerySubject*& subject);
    // The rows of the cells, in that order, into the subject.
    int LoadCellRows(CQuerySubject* subject, int protocol, const std::vector<const CachedCell*>& cells);
    int Refuse(std::string reason);
    // A statement the database refused: the database's own words follow in parentheses.
    int RefuseDatabase(const std::runtime_error& error);

    std::unique_ptr<SqliteConnection> m_db;
    std::string m_databasePath;
    std::map<std::string, std::shared_ptr<const QueryRows>, std::less<>> m_tableRows;
    DeferredCatalog<CellCatalog> m_cells;
    DeferredCatalog<NeighbourCatalog> m_relations;
    std::unordered_map<int, int> m_codeGroups;  // CellParameterID -> custom group
    std::string m_lastError;
};
