#pragma once
// Imports a cell parameter table (CSV: a header of column names, one row per
// cell; UTF-8, or GBK detected) into a cell table of the project database.
// Every row is checked before it is written; a refused row is reported with
// its line and the reason, and the rest of the file goes on. All accepted
// rows are written in one transaction. A file that cannot be read as a table,
// or whose header lacks a column the table requires (CI), is refused as a
// whole and nothing of it is written. A replacement takes the network's cells
// away and writes the file's in the same transaction: when nothing of the file
// can be written, the old cells stay as they were.

#include "basekit/csv/LogIssue.h"

#include <string>
#include <string_view>
#include <vector>

class SqliteConnection;
struct CellTable;

// Add keeps the cells the table holds (a row of a cell already there is refused as a
// duplicate); Replace puts the file's cells in place of the network's.
enum class CellImportMode {
    Add,
    Replace,
};

struct CellImportReport {
    int imported = 0;
    int refusedRows = 0;  // data rows refused (notes on the header are not rows)
    int duplicateRows = 0;  // of those, rows of a cell the table or the file already holds
    int removed = 0;  // the network's cells a replacement took away
    bool replacement = false;
    bool fileRefused = false;  // nothing of the file was written; refused says why
    std::vector<std::string> missingColumns;  // required columns the header lacks (the file is refused)
    std::vector<LogIssue> refused;  // rows, notes on the header, problems of the whole file (line 0)

    // Nothing was written (the old cells stay): the file was refused, every row of it was, or a
    // replacement had no cell to put in place of the old ones.
    bool Failed() const { return fileRefused || (imported == 0 && (refusedRows > 0 || replacement)); }
};

namespace CellTableImporter {
// protocol fills tbl_Cell's "Protocol" column when the file has none (1 TD-SCDMA, 7 LTE) and
// says which rows of a shared table a replacement takes away.
CellImportReport ImportFile(SqliteConnection& db, const std::string& csvPath, const CellTable& table, int protocol,
                            CellImportMode mode = CellImportMode::Add);
CellImportReport ImportText(SqliteConnection& db, std::string_view text, const std::string& fileName,
                            const CellTable& table, int protocol, CellImportMode mode = CellImportMode::Add);
}  // namespace CellTableImporter
