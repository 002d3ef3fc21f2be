#include "MapperFixture.h"

#include "forgeworks/query/CQuerySubject.h"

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
        {"S,N,601,4000,121.5", "应有 6 个字段，实有 5 个"},
        {"S,N,abc,4000,121.5,31.2", "CI：'abc' 不是有效的值"},
        {"S,N,601.5,4000,121.5,31.2", "CI：'601.5' 不是有效的值"},
        {"S,N,,4000,121.5,31.2", "缺少 CI"},
        {"S,N,101,4000,121.5,31.2", "CI 101 重复"},  // already in the project
        {"S,N,#,4000,121.5,31.2", "CI # 重复"},      // earlier in the same file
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
}
