#pragma once
// Imports a cell parameter table (CSV: a header of column names, one row per
// cell; UTF-8, or GBK detected) into a cell table of the project database.
// Every row is checked before it is written; a refused row is reported with
// its line and the reason, and the rest of the file goes on. All accepted
// rows are written in one transaction. A file that cannot be read as a table,
// or whose header lacks a column the table requires (CI), is refused as a
// whole and nothing of it is written.

#include "basekit/csv/LogIssue.h"

#include <string>
#include <string_view>
#include <vector>

class SqliteConnection;
struct CellTable;

struct CellImportReport
{
    int imported = 0;
    bool fileRefused = false;                 // nothing of the file was written; refused says why
    std::vector<std::string> missingColumns;  // required columns the header lacks (the file is refused)
    std::vector<LogIssue> refused;            // rows, notes on the header, problems of the whole file (line 0)
};

namespace CellTableImporter
{
// protocol fills tbl_Cell's "Protocol" column when the file has none (1 TD-SCDMA, 7 LTE).
CellImportReport ImportFile(SqliteConnection& db, const std::string& csvPath, const CellTable& table, int protocol);
CellImportReport ImportText(SqliteConnection& db, std::string_view text, const std::string& fileName,
                            const CellTable& table, int protocol);
}
