#pragma once
// The data mapper of one project database file. Cells and neighbour
// relations are read into memory at open; the cells again after every write,
// the relations kept in step with each edit. Queries that fill subjects go to
// the database with bound statements.

#include "forgeworks/IDBMapper.h"
#include "forgeworks/mapper/CellCatalog.h"
#include "forgeworks/mapper/NeighbourCatalog.h"

#include "basekit/db/SqlValue.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class CQuerySubject;
class SqliteConnection;

class CDBMapper : public IDBMapper {
public:
    // Opens (creating when absent) the database file and reads its cells and relations;
    // ":memory:" for an empty one. Throws ProjectDatabaseError when the file cannot be used.
    explicit CDBMapper(const std::string& databasePath);
    ~CDBMapper() override;

    // Why the last refused call was refused (a bad condition, an unknown column).
    const std::string& GetLastError() const { return m_lastError; }
    // Re-reads cells and relations, after the database was changed from outside.
    void Reload();
    SqliteConnection& Database() { return *m_db; }
    const CellCatalog& Catalog() const { return m_cells; }
    const NeighbourCatalog& Relations() const { return m_relations; }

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

    // Not built yet (CDBMapperUnbuilt.cpp): each answers 0, nothing loaded, outputs untouched.
    int LoadTDGSMNeighbourVerify(ISubject* pSubject, const CString& strFilter) override;
    int LoadTDGSMNeighbourQuery(ISubject* pSubject) override;
    int LoadCodeQuery(ISubject* pSubject, int nCheckKind, int nChannel, int nCode) override;
    int LoadCodeVerify(ISubject* pSubject, int nCheckKind, int nChannel, int nCode, int nCI) override;
    int GetCustomCPIGroup(int nCode, int& nGroup) override;
    int GetFieldLists(int nKind, int nProtocol, std::vector<CString>& vecNotOwn, std::vector<CString>& vecOwn) override;

private:
    const CachedCell* FindAnyCell(int ci) const;
    // The statement of the protocol's cells that meet the condition, in CellSynIndex order; false
    // after Refuse for a protocol without cell table or a condition that is no filter.
    bool SelectCells(int protocol, const CString& condition, std::string& sql, std::vector<SqlValue>& values);
    // 1 with the query subject for a check of relations of TD-SCDMA or GSM cells; 0 after Refuse.
    int RefuseRelationCheck(ISubject* pSubject, int nProtocol, CQuerySubject*& subject);
    // The rows of the cells, in that order, into the subject.
    int LoadCellRows(CQuerySubject* subject, int protocol, const std::vector<const CachedCell*>& cells);
    int Refuse(std::string reason);
    // A statement the database refused: the database's own words follow in parentheses.
    int RefuseDatabase(const std::runtime_error& error);

    std::unique_ptr<SqliteConnection> m_db;
    CellCatalog m_cells;
    NeighbourCatalog m_relations;
    std::string m_lastError;
};
