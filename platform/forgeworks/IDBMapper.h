#pragma once
// The data mapper over the project database. Results: non-zero for success;
// CI, LAC, channel and code are ints and -255 means unset. Outputs are left
// untouched when nothing is found. Condition texts are parsed into a filter
// over the table's columns and refused when they are anything else.

#include "afx/core/CString.h"
#include "forgeworks/CellParamRecord.h"

#include <map>
#include <vector>

class IDataStream;
class ISubject;

class IDBMapper {
public:
    virtual ~IDBMapper() = default;

    // Reads what the cell look-ups need now, the cells and, with neighbourRelations, the
    // neighbour relations: from then until they change, GetCellByCI, GetGsmCellByCIAndLAC,
    // FindNearestCell, FindNearestGsmCell (and FindNeighbourByFreqCode) may be called on several
    // threads at once.
    virtual void PrepareCellLookups(bool neighbourRelations) = 0;

    // A TD-SCDMA or LTE cell (tbl_Cell).
    virtual int GetCellByCI(int nCI, CellParamRecord& cell) = 0;
    // A GSM cell; a LAC of -255 takes the first cell of that CI.
    virtual int GetGsmCellByCIAndLAC(int nCI, int nLAC, CellParamRecord& cell) = 0;
    // The nearest TD-SCDMA/LTE (GSM) cell using that code and channel.
    virtual int FindNearestCell(double dLongitude, double dLatitude, int nCode, int nChannel, int& nLAC, int& nCI) = 0;
    virtual int FindNearestGsmCell(double dLongitude, double dLatitude, int nCode, int nChannel, int& nLAC,
                                   int& nCI) = 0;
    // A neighbour of the serving cell using that code and channel (the one nearest the serving cell).
    virtual int FindNeighbourByFreqCode(int nServCI, int nServLAC, int nCode, int nChannel, int& nLAC, int& nCI,
                                        int nProtocol) = 0;
    virtual int GetCellPosition(int nCI, double& dX, double& dY) = 0;
    virtual int GetCellFreqCode(int nCI, int& nCode, int& nChannel) = 0;
    virtual int GetCellsByFreqCode(short nChannel, short nCode, std::vector<CellParamRecord>& vecCells) = 0;
    virtual int GetServingFreqCode(IDataStream* pStream, int nMessageID, CString& strFreqCode) = 0;

    // Fills a query subject with the protocol's cells matching the condition (empty: all).
    virtual int LoadCellsToSubject(int nReserved, ISubject* pSubject, int nProtocol, const CString& strCondition) = 0;
    // Network checks (lonely cells, one-way neighbours, neighbour lists, TD-SCDMA cells and
    // their GSM neighbours) and the code-plan queries and verifications fill a subject.
    virtual int LoadLonelyCells(int nReserved, ISubject* pSubject, int nProtocol) = 0;
    virtual int LoadUnilateralNeighbours(int nReserved, ISubject* pSubject, int nProtocol) = 0;
    virtual int LoadNeighbourCells(int nReserved, ISubject* pSubject, int nProtocol, int nRelationKind,
                                   const CString&) = 0;
    virtual int LoadTDGSMNeighbourVerify(ISubject* pSubject, const CString& strFilter) = 0;
    virtual int LoadTDGSMNeighbourQuery(ISubject* pSubject) = 0;
    virtual int LoadCodeQuery(ISubject* pSubject, int nCheckKind, int nChannel, int nCode) = 0;
    virtual int LoadCodeVerify(ISubject* pSubject, int nCheckKind, int nChannel, int nCode, int nCI) = 0;
    virtual int GetCustomCPIGroup(int nCode, int& nGroup) = 0;

    // Relation kinds: 21 TD-SCDMA, 31 TD-SCDMA cell with a GSM neighbour, 51 GSM.
    virtual int HasNeighbourRelation(int nCI1, int nCI2, int nLAC1, int nLAC2, int nProtocol, int nRelationKind) = 0;
    virtual int AddNeighbourRelation(int nCI1, int nCI2, int nLAC1, int nLAC2, int nProtocol, int nRelationKind) = 0;
    virtual int DeleteNeighbourRelation(int nCI1, int nCI2, int nLAC1, int nLAC2, int nProtocol, int nRelationKind) = 0;
    // 2 when a lists b as neighbour, 1 when only b lists a, 0 otherwise.
    virtual int GetNeighbourState(int nCIa, int nCIb) = 0;
    // 0 unrelated; 1 a lists b, 2 b lists a, 3 both; 4, 5, 6 the same three for cells of one site
    // (4: one site, no relation; 5: one way; 6: both ways).
    virtual int GetCellRelationType(int nCIa, int nCIb) = 0;
    // Writes the named columns of the cell (CI, and LAC for GSM) from their texts.
    virtual int UpdateCell(int nCI, int nLAC, const std::map<CString, CString>& mapValues, CellParamRecord& cell,
                           int nProtocol) = 0;
    // True for a table of the project's schema that holds rows.
    virtual bool CheckTable(const CString& strTable) = 0;
    // Kind 3, the fields of the protocol's cell table: first those its cells do not carry
    // (another network's, the table's bookkeeping), then its own, each in table order. 0 for
    // another kind or a protocol without a cell table.
    virtual int GetFieldLists(int nKind, int nProtocol, std::vector<CString>& vecNotOwn,
                              std::vector<CString>& vecOwn) = 0;
    // A producer subject is about to be deleted.
    virtual void ReleaseSubject(ISubject* pSubject) = 0;
};
