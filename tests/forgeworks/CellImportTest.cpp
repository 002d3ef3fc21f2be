#include "MapperFixture.h"

#include "forgeworks/query/CQuerySubject.h"

#include <fstream>
#include <sys/stat.h>

namespace
{
using CellImport = MapperFixture;

struct RefusedRow
{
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
        {"S,N,601,4000,121.5", "expected 6 fields, found 5"},
        {"S,N,abc,4000,121.5,31.2", "CI: 'abc' is not a valid value"},
        {"S,N,601.5,4000,121.5,31.2", "CI: '601.5' is not a valid value"},
        {"S,N,,4000,121.5,31.2", "CI missing"},
        {"S,N,101,4000,121.5,31.2", "duplicate CI 101"},  // already in the project
        {"S,N,#,4000,121.5,31.2", "duplicate CI #"},      // earlier in the same file
        {"S,N,603,4000,181,31.2", "Longitude out of range"},
        {"S,N,603,4000,121.5,-90.5", "Latitude out of range"},
        {"S,N,603,4000,1e999,31.2", "Longitude: '1e999' is not a valid value"},
        {"S,\"N,603,4000,121.5,31.2", "unclosed quote"},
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

TEST_F(CellImport, ReportsHeaderProblemsAndReadsGbk)
{
    CellImportReport report = Import("", CellSchema::kCellTable, 1);
    EXPECT_TRUE(report.fileRefused);
    ASSERT_EQ(report.refused.size(), 1u);
    EXPECT_EQ(report.refused[0].message, "missing header row");

    // Without the column that identifies a cell no row can be kept: the file is refused as a whole.
    report = Import("SiteName,Longitude\nS,121.5\n", CellSchema::kCellTable, 1);
    EXPECT_TRUE(report.fileRefused);
    EXPECT_EQ(report.missingColumns, std::vector<std::string>{"CI"});
    EXPECT_EQ(report.imported, 0);
    ASSERT_EQ(report.refused.size(), 1u);
    EXPECT_EQ(report.refused[0].line, 1);
    EXPECT_EQ(report.refused[0].message, "missing column CI");

    // GSM identity is (CI, LAC): the same CI in another LAC is a different cell.
    report = Import("ci,lac,Secret,SiteName\n900,1,x,\xD0\xA1\xC7\xF8\n900,2,y,B\n", CellSchema::kGsmCellTable, 2);
    EXPECT_EQ(report.imported, 2);
    EXPECT_FALSE(report.fileRefused);
    ASSERT_EQ(report.refused.size(), 1u);
    EXPECT_EQ(report.refused[0].message, "unknown column 'Secret', ignored");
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
        EXPECT_EQ(report.refused[0].message, "not a regular file");
    }
    const std::string cells = (m_folder / "cells.csv").string();
    std::ofstream(cells) << "CI,Longitude,Latitude\n9001,121.4,31.2\n";
    EXPECT_EQ(CellTableImporter::ImportFile(m_mapper->Database(), cells, table, 1).imported, 1);
}
}
