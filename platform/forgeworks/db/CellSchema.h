#pragma once
// The project database's tables: cell tables per network and neighbour
// tables, their columns with declared types, and the indexes. The schema is
// the one list that names tables and columns; identifiers from outside are
// checked against it before they reach any statement.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QueryRows;
class SqliteConnection;

enum class ColumnKind { Integer, Double, Text };

struct CellColumn {
    const char* name;
    ColumnKind kind;
    int size;  // text length in characters; 0 for numbers
    bool required = false;  // no row is kept without a value in it
    // In a table of two networks, the protocol code of the one whose cells carry the column;
    // CellSchema::kEveryNetwork, or CellSchema::kBookkeeping for a column of the table's own.
    int network = 0;
};

struct CellTable {
    const char* name;
    std::vector<CellColumn> columns;
    const char* channelColumn;  // the main channel of the network
    const char* codeColumn;  // the code heard with it

    const CellColumn* FindColumn(std::string_view column) const;  // exact name, or null
};

namespace CellSchema {
inline constexpr const char* kCellTable = "tbl_Cell";  // TD-SCDMA and LTE cells
inline constexpr const char* kGsmCellTable = "tbl_Cell_GSM";
inline constexpr const char* kWcdmaCellTable = "tbl_Cell_WCDMA";
inline constexpr const char* kCdmaCellTable = "tbl_Cell_CDMA";
inline constexpr const char* kAdjTable = "tbl_AdjCell";  // relation kinds 21 and 31
inline constexpr const char* kGsmAdjTable = "tbl_AdjCell_GSM";  // relation kind 51
// The project's custom code groups: the group of each CellParameterID that has one.
inline constexpr const char* kCodeGroupTable = "tbl_CPIGroup";

inline constexpr int kRelationTd = 21;
inline constexpr int kRelationTdToGsm = 31;
inline constexpr int kRelationGsm = 51;

// Rows of tbl_Cell carry their network in this column: 1 TD-SCDMA, 7 LTE.
inline constexpr const char* kProtocolColumn = "Protocol";

// What CellColumn::network holds besides a protocol code.
inline constexpr int kEveryNetwork = 0;
inline constexpr int kBookkeeping = -1;

const std::vector<CellTable>& CellTables();
const CellTable* FindCellTable(std::string_view name);
// The columns of both neighbour tables.
const std::vector<CellColumn>& AdjColumns();
// The columns of the custom code group table.
const std::vector<CellColumn>& CodeGroupColumns();
// Every table of the schema: the cell tables, the neighbour tables, then the code group table.
const std::vector<const char*>& TableNames();
// The columns of a table of the schema (exact name); null for other tables.
const std::vector<CellColumn>* ColumnsOf(std::string_view table);
// The cell table of a protocol code (1 and 7 share tbl_Cell); null for others.
const CellTable* CellTableOfProtocol(int protocol);
// The SQL condition that picks a protocol's rows out of a cell table that holds two networks
// (tbl_Cell: LTE rows carry 7, TD-SCDMA rows anything else or nothing); empty when the
// protocol's table holds its network alone.
std::string NetworkRowsCondition(int protocol);
// The same rule over rows read from the protocol's whole table: the indexes of the protocol's
// rows; nullopt when the table holds its network alone.
std::optional<std::vector<std::uint32_t>> NetworkRows(int protocol, const QueryRows& rows);
// The columns of the protocol's cell table that the protocol's cells carry, in table order, and
// the others (another network's, the table's bookkeeping); false for a protocol without one.
bool SplitNetworkColumns(int protocol, std::vector<std::string>& own, std::vector<std::string>& others);
// Channel and code columns of a protocol's cells; empty for protocols without them.
std::pair<std::string, std::string> FreqCodeColumns(int protocol);
bool IsKnownTable(std::string_view name);

// An index of a table of the schema: its name and the statement that makes it when it is missing.
struct TableIndex {
    std::string name;
    std::string createSql;
};
// The indexes of a table of the schema; none for other tables.
std::vector<TableIndex> IndexesOf(std::string_view table);

// Creates every table and index that does not exist yet.
void Create(SqliteConnection& db);
}  // namespace CellSchema
