#include "portage/CIOManager.h"
#include "portage/SaveFileName.h"
#include "portage/SheetNames.h"
#include "support/Workbook.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

portage::Table JudgeTable()
{
    return {{"小区\n名称", "偏差角", "编码"}, {"站点一_1", "72.5", "0037"}, {"站点一_2", "--", "-12"}};
}

TEST(Exporter, WorkbookReadsBackSheetByTable)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("结果.xlsx");
    CIOManager manager;
    IExporter* exporter = manager.GetExporterByType(2);
    ASSERT_NE(exporter, nullptr);
    EXPECT_EQ(manager.GetExporterByType(1), nullptr);
    ASSERT_TRUE(
        exporter->Export(CString::FromQString(path), {JudgeTable(), {{"a"}}}, {"小区天线角判断结果", "邻区修改日志"}))
        << exporter->GetLastErrorText();

    const auto sheets = ReadWorkbook(path);
    ASSERT_EQ(sheets.size(), 2u);
    const auto& judge = sheets.at("小区天线角判断结果");
    EXPECT_EQ(judge.at("A1"), "小区\n名称");
    EXPECT_EQ(judge.at("B2"), "#72.5");  // a number
    EXPECT_EQ(judge.at("C2"), "0037");  // a code keeps its zeros
    EXPECT_EQ(judge.at("B3"), "--");
    EXPECT_EQ(judge.at("C3"), "#-12");
    EXPECT_EQ(sheets.at("邻区修改日志").at("A1"), "a");
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Hidden | QDir::Files).filter(".tmp").isEmpty());
}

TEST(Exporter, EmptyFileNameAsksThroughTheProvider)
{
    QTemporaryDir dir;
    CIOManager manager;
    IExporter* exporter = manager.GetExporterByType(2);

    portage::SetSaveFileNameProvider(nullptr);
    EXPECT_FALSE(exporter->Export("", {JudgeTable()}, {"t"}));
    EXPECT_FALSE(exporter->GetLastErrorText().IsEmpty());

    portage::SetSaveFileNameProvider([](const CString&, const CString&) { return std::optional<CString>(); });
    EXPECT_FALSE(exporter->Export("", {JudgeTable()}, {"t"}));  // cancelled

    const QString chosen = dir.filePath("chosen.xlsx");
    CString filter;
    portage::SetSaveFileNameProvider([&](const CString& f, const CString&) {
        filter = f;
        return std::optional<CString>(CString::FromQString(chosen));
    });
    EXPECT_TRUE(exporter->Export("", {JudgeTable()}, {"t"})) << exporter->GetLastErrorText();
    EXPECT_TRUE(QFile::exists(chosen));
    EXPECT_NE(filter.Find("*.xlsx"), -1);
    portage::SetSaveFileNameProvider(nullptr);
}

TEST(Exporter, FailureKeepsTheOldFileAndSaysWhy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("old.xlsx");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("previous");
    }
    CIOManager manager;
    IExporter* exporter = manager.GetExporterByType(2);
    portage::Table tooLong = {{CString(std::string(40000, 'x'))}};
    EXPECT_FALSE(exporter->Export(CString::FromQString(path), {tooLong}, {"t"}));
    EXPECT_FALSE(exporter->GetLastErrorText().IsEmpty());
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "previous");
    EXPECT_FALSE(exporter->Export(CString::FromQString(dir.filePath("no/such/folder.xlsx")), {JudgeTable()}, {"t"}));
}

TEST(SheetNames, WorkbookRulesAndClashes)
{
    const std::vector<CString> names =
        portage::MakeSheetNames({"a/b:c", "", "'q'", "ABC", "abc", CString(std::string(40, 'n'))}, 7);
    const std::vector<CString> expected = {"a_b_c", "Sheet2", "q", "ABC", "abc (2)", CString(std::string(31, 'n')),
                                           "Sheet7"};
    EXPECT_EQ(names, expected);
    EXPECT_TRUE(portage::IsPlainNumber("0"));
    EXPECT_TRUE(portage::IsPlainNumber("-0.5"));
    EXPECT_FALSE(portage::IsPlainNumber("007"));
    EXPECT_FALSE(portage::IsPlainNumber("1e5"));
    EXPECT_FALSE(portage::IsPlainNumber("1."));
    EXPECT_FALSE(portage::IsPlainNumber("1234567890123456"));
}

}  // namespace
