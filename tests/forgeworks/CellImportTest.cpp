#include "MapperFixture.h"

#include "basekit/db/SqliteStatement.h"
#include "basekit/naming/ProtocolNames.h"
#include "forgeworks/db/CellTableNetwork.h"
#include "forgeworks/query/CQuerySubject.h"

#include <fstream>
#include <sys/stat.h>

namespace {
using CellImport = MapperFixture;

struct RefusedRow {
    const char* row;  // "#" stands for the CI of the good row before it
    const char* message;
};

std::string WithCI(std::string text, int ci)
{
    if (const size_t at = text.find('#'); at != std::string::npos)
        text.replace(at, 1, std::to_string(ci));
    return text;
}

// A refused row is reported with its line and reason; the good row before it is imported.
TEST_F(CellImport, RefusesBadRowsWithTheirLineAndReason)
{
    const RefusedRow cases[] = {
        {"S,N,601,4000,121.5", "应有 6 个字段，实有 5 个"},
        {"S,N,abc,4000,121.5,31.2", "CI：'abc' 不是有效的值"},
        {"S,N,601.5,4000,121.5,31.2", "CI：'601.5' 不是有效的值"},
        {"S,N,,4000,121.5,31.2", "缺少 CI"},
        {"S,N,101,4000,121.5,31.2", "CI 101 重复"},  // already in the project
        {"S,N,#,4000,121.5,31.2", "CI # 重复"},  // earlier in the same file
        {"S,N,603,4000,181,31.2", "Longitude 超出范围"},
        {"S,N,603,4000,121.5,-90.5", "Latitude 超出范围"},
        {"S,N,603,4000,1e999,31.2", "Longitude：'1e999' 不是有效的值"},
        {"S,\"N,603,4000,121.5,31.2", "引号没有闭合"},
    };
    int goodCI = 700;
    for (const RefusedRow& c : cases) {
        SCOPED_TRACE(c.row);
        ++goodCI;
        const std::string text = "SiteName,CellName,CI,LAC,Longitude,Latitude\nS,N," + std::to_string(goodCI) +
                                 ",4000,121.5,31.2\n" + WithCI(c.row, goodCI) + "\n";
        const CellImportReport report = Import(text, CellSchema::kCellTable, 1);
        EXPECT_EQ(report.imported, 1);
        ASSERT_EQ(report.refused.size(), 1u);
        EXPECT_EQ(report.refused[0].file, "cells.csv");
        EXPECT_EQ(report.refused[0].line, 3);
        EXPECT_EQ(report.refused[0].message, WithCI(c.message, goodCI));
    }
}

// Rows go in by statements of many rows; the table's indexes are made again after a large import,
// kept through a small one, and back as they were after an import that writes nothing.
TEST_F(CellImport, WritesEveryRowAndKeepsTheTableIndexes)
{
    const auto indexes = [&] {
        std::vector<std::string> names;
        SqliteStatement statement(
            m_mapper->Database(),
            "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'tbl_Cell_GSM' ORDER BY name");
        while (statement.Step())
            names.push_back(statement.ColumnText(0));
        return names;
    };
    const std::vector<std::string> made = indexes();
    ASSERT_EQ(made.size(), CellSchema::IndexesOf(CellSchema::kGsmCellTable).size());
    std::string many = "SiteName,CellName,CI,LAC,BCCH,BSIC\n";
    for (int ci = 1000; ci < 1150; ++ci)
        many += "S,N" + std::to_string(ci) + "," + std::to_string(ci) + ",9000,60," + std::to_string(ci % 64) + "\n";
    ASSERT_EQ(Import(many, CellSchema::kGsmCellTable, 2).imported, 150);
    EXPECT_EQ(indexes(), made);
    EXPECT_EQ(Import("SiteName,CellName,CI,LAC\nS,M,2000,9000\n", CellSchema::kGsmCellTable, 2).imported, 1);
    EXPECT_EQ(indexes(), made);
    EXPECT_TRUE(Import("CI,LAC,BCCH\n3000,9000,x\n", CellSchema::kGsmCellTable, 2, CellImportMode::Replace).Failed());
    EXPECT_EQ(indexes(), made);

    m_mapper->Reload();
    CellParamRecord cell;
    for (int ci : {1000, 1063, 1064, 1149, 2000}) {
        ASSERT_EQ(m_mapper->GetGsmCellByCIAndLAC(ci, 9000, cell), 1) << ci;
        EXPECT_EQ(cell.CellName, ci == 2000 ? "M" : "N" + std::to_string(ci));
        EXPECT_EQ(cell.Code, ci == 2000 ? -255 : ci % 64);
    }
    SqliteStatement count(m_mapper->Database(), "SELECT count(*) FROM tbl_Cell_GSM");
    ASSERT_TRUE(count.Step());
    EXPECT_EQ(count.ColumnInt(0), 3 + 150 + 1);
}

TEST_F(CellImport, ReportsHeaderProblemsAndReadsGbk)
{
    CellImportReport report = Import("", CellSchema::kCellTable, 1);
    EXPECT_TRUE(report.fileRefused);
    ASSERT_EQ(report.refused.size(), 1u);
    EXPECT_EQ(report.refused[0].message, "缺少表头行");

    // Without the column that identifies a cell no row can be kept: the file is refused as a whole.
    report = Import("SiteName,Longitude\nS,121.5\n", CellSchema::kCellTable, 1);
    EXPECT_TRUE(report.fileRefused);
    EXPECT_EQ(report.missingColumns, std::vector<std::string>{"CI"});
    EXPECT_EQ(report.imported, 0);
    ASSERT_EQ(report.refused.size(), 1u);
    EXPECT_EQ(report.refused[0].line, 1);
    EXPECT_EQ(report.refused[0].message, "缺少 CI 列");

    // GSM identity is (CI, LAC): the same CI in another LAC is a different cell.
    report = Import("ci,lac,Secret,SiteName\n900,1,x,\xD0\xA1\xC7\xF8\n900,2,y,B\n", CellSchema::kGsmCellTable, 2);
    EXPECT_EQ(report.imported, 2);
    EXPECT_FALSE(report.fileRefused);
    ASSERT_EQ(report.refused.size(), 1u);
    EXPECT_EQ(report.refused[0].message, "未知的列 'Secret'，已忽略");
    m_mapper->Reload();
    CellParamRecord cell;
    ASSERT_EQ(m_mapper->GetGsmCellByCIAndLAC(900, 1, cell), 1);
    EXPECT_EQ(cell.SiteName, "小区");
}

// A file is read whole: a FIFO would wait for a writer for ever, a device never end. Only a
// regular file is imported; the others are refused unread.
TEST_F(CellImport, OnlyRegularFilesAreImported)
{
    const std::string fifo = (m_folder / "cells-fifo.csv").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = (m_folder / "cells-folder.csv").string();
    std::filesystem::create_directory(folder);
    const CellTable& table = *CellSchema::FindCellTable(CellSchema::kCellTable);
    for (const std::string& path : {fifo, folder, std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        const CellImportReport report = CellTableImporter::ImportFile(m_mapper->Database(), path, table, 1);
        EXPECT_TRUE(report.fileRefused);
        ASSERT_EQ(report.refused.size(), 1u);
        EXPECT_EQ(report.refused[0].file, path);
        EXPECT_EQ(report.refused[0].message, "不是普通文件");
    }
    const std::string cells = (m_folder / "cells.csv").string();
    std::ofstream(cells) << "CI,Longitude,Latitude\n9001,121.4,31.2\n";
    EXPECT_EQ(CellTableImporter::ImportFile(m_mapper->Database(), cells, table, 1).imported, 1);
}
}  // namespace

namespace {
// The CIs of a network's cells in the project database, in order.
std::vector<std::int64_t> NetworkCIs(const SqliteConnection& db, int protocol)
{
    const std::string condition = CellSchema::NetworkRowsCondition(protocol);
    SqliteStatement select(db, std::string("SELECT CI FROM ") + CellSchema::CellTableOfProtocol(protocol)->name +
                                   (condition.empty() ? "" : " WHERE " + condition) + " ORDER BY CI");
    std::vector<std::int64_t> cis;
    while (select.Step())
        cis.push_back(select.ColumnInt(0));
    return cis;
}

const std::vector<std::int64_t> kTdCIs{101, 102, 201, 301};

// Only data rows count as refused; of them, rows of cells already there are duplicates, and a
// file whose every row is refused has failed.
TEST_F(CellImport, CountsRefusedAndDuplicateRowsAndFailsWhenEveryRowIsRefused)
{
    CellImportReport report = Import("CI,Secret\n101,x\n102,y\n", CellSchema::kCellTable, 1);
    EXPECT_EQ(report.refused.size(), 3u);  // the unknown column and two rows
    EXPECT_EQ(report.refusedRows, 2);
    EXPECT_EQ(report.duplicateRows, 2);
    EXPECT_TRUE(report.Failed());

    report = Import("CI,Longitude\n101,121.5\n990,200\n991,121.5\n", CellSchema::kCellTable, 1);
    EXPECT_EQ(report.imported, 1);
    EXPECT_EQ(report.refusedRows, 2);
    EXPECT_EQ(report.duplicateRows, 1);
    EXPECT_FALSE(report.Failed());

    report = Import("CI\n", CellSchema::kCellTable, 1);
    EXPECT_EQ(report.refusedRows, 0);
    EXPECT_FALSE(report.Failed());  // nothing to add is no failure
}

// A replacement takes the network's cells away and writes the file's: the other network sharing
// tbl_Cell (LTE) and the other tables keep theirs, and so does the network itself whenever
// nothing of the file can be written, even when the database refuses a row half-way.
TEST_F(CellImport, AReplacementPutsTheFilesCellsInPlaceOfTheNetworksOrLeavesThemWhole)
{
    SqliteConnection& db = m_mapper->Database();
    const struct {
        const char* what;
        const char* text;
        bool fileRefused;
    } failures[] = {
        {"no header", "", true},
        {"no CI column", "SiteName\nS\n", true},
        {"no rows", "CI,SiteName\n", false},
        {"every row refused", "CI,Longitude\nabc,121.5\n7001,121.5\n950,181\n", false},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.what);
        const CellImportReport report = Import(f.text, CellSchema::kCellTable, 1, CellImportMode::Replace);
        EXPECT_TRUE(report.Failed());
        EXPECT_EQ(report.fileRefused, f.fileRefused);
        EXPECT_EQ(report.imported, 0);
        EXPECT_EQ(report.removed, 0);
        EXPECT_EQ(NetworkCIs(db, 1), kTdCIs);
    }
    // The LTE cell holds CellSynIndex 5: the second row fails in the database after the first was written.
    EXPECT_THROW(Import("CellSynIndex,CI\n1,900\n5,901\n", CellSchema::kCellTable, 1, CellImportMode::Replace),
                 std::runtime_error);
    EXPECT_EQ(NetworkCIs(db, 1), kTdCIs);

    // A CI the other network holds is refused; 101 is no duplicate once the old cells are gone.
    const CellImportReport report =
        Import("CI,SiteName\n101,N1\n7001,N2\n902,N3\n", CellSchema::kCellTable, 1, CellImportMode::Replace);
    EXPECT_FALSE(report.Failed());
    EXPECT_EQ(report.removed, 4);
    EXPECT_EQ(report.imported, 2);
    EXPECT_EQ(report.duplicateRows, 1);
    EXPECT_EQ(NetworkCIs(db, 1), (std::vector<std::int64_t>{101, 902}));
    EXPECT_EQ(NetworkCIs(db, 7), std::vector<std::int64_t>{7001});
    EXPECT_EQ(NetworkCIs(db, 2), (std::vector<std::int64_t>{501, 501, 503}));

    EXPECT_FALSE(Import("CI,LAC\n600,1\n", CellSchema::kGsmCellTable, 2, CellImportMode::Replace).Failed());
    EXPECT_EQ(NetworkCIs(db, 2), std::vector<std::int64_t>{600});
    EXPECT_EQ(NetworkCIs(db, 1), (std::vector<std::int64_t>{101, 902}));
}

// The network a table's columns suggest, else the one its name does.
TEST(CellTableNetworkTest, TheColumnsOrElseTheNameSuggestTheNetwork)
{
    const struct {
        std::vector<std::string_view> columns;
        const char* name;
        int protocol;
    } cases[] = {
        {{"SiteName", "CI", "LAC", "bcch", " BSIC "}, "cells_TD-SCDMA", Protocol::kGsm},
        {{"CI", "UARFCN", "CellParameterID", "Sync_dl"}, "table", Protocol::kTdScdma},
        {{"CI", "UARFCN", "PSC"}, "table", Protocol::kWcdma},
        {{"CI", "SID", "NID", "PN"}, "table", Protocol::kCdma},
        {{"CI", "TAC", "Frequency", "CellPhyID"}, "table", Protocol::kLte},
        {{"CI", "UARFCN"}, "cells_TD-SCDMA", Protocol::kTdScdma},  // UARFCN is TD-SCDMA's and WCDMA's
        {{"CI", "BCCH", "PSC"}, "lte", Protocol::kLte},  // a tie says nothing
        {{"CI"}, "移动GSM900小区", Protocol::kGsm},
        {{"CI"}, "td小区", Protocol::kTdScdma},
        {{"CI"}, "WCDMA-cells", Protocol::kWcdma},
        {{"CI"}, "cdma_2024", Protocol::kCdma},
        {{"CI"}, "LTE1800", Protocol::kLte},
        {{"CI"}, "deleted_cells", Protocol::kNone},
        {{"CI"}, "gsm_or_lte", Protocol::kNone},
        {{}, "", Protocol::kNone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CellTableNetwork::Suggest(c.columns, c.name), c.protocol) << c.name;
}

TEST(CellTableNetworkTest, AFileIsJudgedByItsHeaderLineOrItsName)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("cell_network_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto write = [&](const char* name, const char* text) {
        std::ofstream(folder / name, std::ios::binary) << text;
        return (folder / name).string();
    };
    EXPECT_EQ(CellTableNetwork::SuggestForFile(write("a.csv", "\xEF\xBB\xBF\r\n\"CI\",\"BSIC\",BCCH\r\n1,2,3\r\n")),
              Protocol::kGsm);
    EXPECT_EQ(CellTableNetwork::SuggestForFile(write("lte.csv", "CI,\"unclosed\n")), Protocol::kLte);
    EXPECT_EQ(CellTableNetwork::SuggestForFile((folder / "gsm.csv").string()), Protocol::kGsm);  // no such file
    const std::string fifo = (folder / "td.csv").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(CellTableNetwork::SuggestForFile(fifo), Protocol::kTdScdma);  // never opened, so never blocks
    std::filesystem::remove_all(folder);
}
}  // namespace
