// The cell modification dialog: its checks of the edited values, and an edit written end to end
// (project database, cell layer, master cell shapefile), with the failures told.
#include "support/NeighbourChecksFixture.h"

#include "afx/controls/list/CListCtrl.h"
#include "afx/dialogs/CDialog.h"
#include "afx/dialogs/DialogTesting.h"
#include "cells/CellModifyRows.h"
#include "cells/MasterCellFiles.h"
#include "forgeworks/IDBMapper.h"

#include <filesystem>
#include <fstream>

namespace {

TEST(CellModifyRows, EditsAreCheckedValueByValue)
{
    const cellmodify::Rows shown = {{"CellParameterID", "20"}, {"Sync_dl", "5"},    {"UARFCN", "10055"},
                                    {"Azimuth", "10"},         {"BeamWidth", "65"}, {"Indoor", "0"}};
    // The dialog's rows: UARFCN, CellParameterID, Sync_dl, Azimuth, BeamWidth, Indoor.
    const std::vector<CString> rows =
        cellmodify::RowOrder(1, {"CellParameterID", "Sync_dl", "UARFCN", "Azimuth", "BeamWidth", "Indoor"});
    struct Case {
        const char* name;
        const char* value;
        const char* refusal;  // null: accepted
    };
    const Case cases[] = {
        {"CellParameterID", "37", nullptr},
        {"CellParameterID", "128", "CellParameterID的值无效,请输入0~127之间的整数!"},
        {"CellParameterID", "", "CellParameterID的值无效,请输入0~127之间的整数!"},
        {"UARFCN", "0", "UARFCN的值无效,请输入1~16382之间的整数!"},
        {"UARFCN", "16382", nullptr},
        {"UARFCN", "", "UARFCN的值无效,请输入1~16382之间的整数!"},
        {"Azimuth", "abc", "Azimuth的值无效,请输入0~360之间的数!"},
        {"Azimuth", "361", "Azimuth的值无效,请输入0~360之间的数!"},
        {"Azimuth", "360", nullptr},
        {"BeamWidth", "400", "BeamWidth的值无效,请输入0~360之间的数!"},
        {"Indoor", "2", "Indoor的值无效,请输入0~1之间的整数!"},
        {"Indoor", "1", nullptr},
    };
    for (const Case& c : cases) {
        cellmodify::Rows current = shown;
        current[c.name] = c.value;
        bool changed = false;
        const auto refusal = cellmodify::CheckChanges(1, rows, shown, current, changed);
        EXPECT_TRUE(changed) << c.name << " " << c.value;
        EXPECT_EQ(refusal ? refusal->message : CString(), c.refusal ? CString(c.refusal) : CString())
            << c.name << " " << c.value;
    }
    // A changed code keeps its Sync_dl group; the record reads the rows.
    cellmodify::Rows current = shown;
    current["CellParameterID"] = "37";
    bool changed = false;
    EXPECT_FALSE(cellmodify::CheckChanges(1, rows, shown, current, changed));
    EXPECT_EQ(current["Sync_dl"], "9");
    const CellParamRecord record = cellmodify::ReadBackRecord(1, current);
    EXPECT_EQ(std::pair(record.Code, record.Sync_dl), std::pair(37, 9));
    // Nothing changed; LTE has no code or channel checks.
    current = shown;
    EXPECT_FALSE(cellmodify::CheckChanges(1, rows, shown, current, changed));
    EXPECT_FALSE(changed);
    cellmodify::Rows lte = {{"CellParameterID", "500"}};
    EXPECT_FALSE(cellmodify::CheckChanges(7, {"CellParameterID"}, {{"CellParameterID", "5"}}, lte, changed));
    // Of two refused values the upper row's is told, though its name sorts after the other's.
    current = shown;
    current["UARFCN"] = "0";
    current["Azimuth"] = "abc";
    const auto first = cellmodify::CheckChanges(1, rows, shown, current, changed);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, "UARFCN");
    EXPECT_TRUE(cellmodify::IsReadOnly("Protocol"));
    EXPECT_FALSE(cellmodify::IsReadOnly("CellParameterID"));
    EXPECT_EQ(cellmodify::RowOrder(2, {"HCS", "Extra", "BCCH", "CellName"}),
              (std::vector<CString>{"CellName", "BCCH", "HCS", "Extra"}));
}

class CellModifyTest : public NeighbourChecksFixture {
protected:
    void TearDown() override
    {
        afx::testing::SetModalDriver({});
        NeighbourChecksFixture::TearDown();
    }
    // The dialog of cell 101 with the rows' values typed over, "修改" pressed; the name of the row
    // selected afterwards.
    CString Edit(const std::vector<std::pair<const char*, const char*>>& edits)
    {
        CString selected;
        afx::testing::SetModalDriver([&](CDialog& dialog) {
            auto* list = dynamic_cast<CListCtrl*>(dialog.GetDlgItem(15009));
            ASSERT_NE(list, nullptr);
            for (const auto& [row, value] : edits)
                for (int item = 0; item < list->GetItemCount(); ++item)
                    if (list->GetItemText(item, 0) == row)
                        list->SetItemText(item, 1, value);
            afx::testing::PressButton(dialog, IDOK);
            if (const int item = list->GetNextItem(-1, LVNI_SELECTED); item >= 0)
                selected = list->GetItemText(item, 0);
        });
        Manager().ModifyCells({{101, -255}});
        return selected;
    }
    void Edit(const char* row, const char* value) { Edit({{row, value}}); }
    int CodeOf(int ci)
    {
        CellParamRecord cell;
        CFactory::Instance()->CreateDBMapper()->GetCellByCI(ci, cell);
        return cell.Code;
    }
    std::filesystem::path Master() const { return MasterCellShapefile(g_project->GetPath(), 1).str(); }
};

TEST_F(CellModifyTest, AnEditReachesTheDatabaseTheLayerAndTheMasterFile)
{
    Edit("CellParameterID", "37");
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes.front().str());
    EXPECT_EQ(CodeOf(101), 37);
    CellParamRecord cell;
    CFactory::Instance()->CreateDBMapper()->GetCellByCI(101, cell);
    EXPECT_EQ(cell.Sync_dl, 9);
    // The cell layer shows the new code.
    const moLib::CMoRecordset shown = Manager().GetMapLayer(kTdLayer).SearchExpression(CellFieldName("CI") + " = 101");
    EXPECT_EQ(CellFieldInt(shown.GetFields().Item(CellFieldName("CellParameterID"))), 37);
    // The master set is the layer's.
    for (const char* extension : {".shp", ".shx", ".dbf"}) {
        std::filesystem::path file = Master();
        file.replace_extension(extension);
        EXPECT_TRUE(std::filesystem::exists(file)) << extension;
    }
    // Only the TD-SCDMA and GSM networks have a master set: an LTE edit copies nothing.
    EXPECT_TRUE(MasterCellShapefile(g_project->GetPath(), 7).IsEmpty());
    // A refused value writes nothing.
    Edit("CellParameterID", "");
    EXPECT_EQ(boxes, std::vector<CString>{"CellParameterID的值无效,请输入0~127之间的整数!"});
    EXPECT_EQ(CodeOf(101), 37);
}

TEST_F(CellModifyTest, OfTwoRefusedValuesTheUpperRowIsToldAndSelected)
{
    // UARFCN stands above Azimuth in the dialog, though its name sorts after it.
    EXPECT_EQ(Edit({{"Azimuth", "abc"}, {"UARFCN", "0"}}), "UARFCN");
    EXPECT_EQ(boxes, std::vector<CString>{"UARFCN的值无效,请输入1~16382之间的整数!"});
}

TEST_F(CellModifyTest, AFailedWriteOrCopyIsTold)
{
    // The master folder cannot be made: a file stands in its place.
    std::filesystem::create_directories(Master().parent_path().parent_path());
    std::ofstream(Master().parent_path()) << "not a folder";
    Edit("CellParameterID", "40");
    EXPECT_EQ(CodeOf(101), 40);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_GE(boxes.front().Find("主小区图层文件没有更新"), 0);

    // The cell went from the database meanwhile.
    boxes.clear();
    {
        const std::unique_ptr<SqliteConnection> db = ProjectDatabase::Open(g_project->GetDatabasePath().str());
        SqliteStatement remove(*db, "DELETE FROM tbl_Cell WHERE CI = 101");
        remove.Step();
    }
    Edit("CellParameterID", "41");
    EXPECT_EQ(boxes, std::vector<CString>{"小区参数没有写入项目数据库，该小区可能已不存在。"});
}

}  // namespace
