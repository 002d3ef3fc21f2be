// Fuzz body of the cell-table import: any bytes are imported into the TD-SCDMA and the GSM cell
// tables of a project database in memory, or refused with their line and reason. What is
// written keeps each table's rules: every row has its CI, no cell twice, positions in range,
// the report counts exactly the rows written, and a file refused as a whole writes nothing.

#include "basekit/db/SqliteConnection.h"
#include "basekit/db/SqliteStatement.h"
#include "forgeworks/db/CellSchema.h"
#include "forgeworks/db/CellTableImporter.h"
#include "forgeworks/db/ProjectDatabase.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

std::int64_t Count(const SqliteConnection& db, const std::string& sql)
{
    SqliteStatement count(db, sql);
    return count.Step() ? count.ColumnInt(0) : -1;
}

void CheckImport(SqliteConnection& db, std::string_view text, const char* tableName, int protocol, const char* identity)
{
    const CellImportReport report =
        CellTableImporter::ImportText(db, text, "fuzz.csv", *CellSchema::FindCellTable(tableName), protocol);
    const std::string table = tableName;
    const std::int64_t rows = Count(db, "SELECT count(*) FROM " + table);
    if (rows != report.imported || (report.fileRefused && rows != 0))
        std::abort();
    if ((report.fileRefused && report.refused.empty()) || (!report.missingColumns.empty() && !report.fileRefused))
        std::abort();
    for (const LogIssue& issue : report.refused)
        if (issue.file != "fuzz.csv" || issue.line < 0 || issue.message.empty())
            std::abort();
    if (Count(db, "SELECT count(*) FROM " + table + " WHERE CI IS NULL OR CI = -255") != 0)
        std::abort();
    if (Count(db, "SELECT count(*) FROM (SELECT DISTINCT " + std::string(identity) + " FROM " + table + ")") != rows)
        std::abort();
    if (Count(db, "SELECT count(*) FROM " + table + " WHERE abs(Longitude) > 180 OR abs(Latitude) > 90") != 0)
        std::abort();
    db.ExecuteFixed("DELETE FROM " + table);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One database for the whole run; each import leaves its table empty again.
    static const std::unique_ptr<SqliteConnection> db = ProjectDatabase::Open(":memory:");
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckImport(*db, text, CellSchema::kCellTable, 1, "CI");
    CheckImport(*db, text, CellSchema::kGsmCellTable, 2, "CI, ifnull(LAC, -255)");
    return 0;
}
