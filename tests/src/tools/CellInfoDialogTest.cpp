// The cell information window on cells loaded from the project database: the technology's rows
// first, then the other fields its cells carry once each; what it shows outlives the subject; and it
// stays open while the project must not close.
#include "support/CellDatabaseFixture.h"

#include "afx/dialogs/DialogTesting.h"
#include "basekit/project/CProject.h"
#include "forgeworks/IDBMapper.h"
#include "listenkit/ISubject.h"
#include "tools/CDlgToolBaseInfo.h"

#include <QApplication>
#include <QWidget>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

class CellInfoDialogTest : public CellDatabaseFixture {
protected:
    void SetUp() override
    {
        CellDatabaseFixture::SetUp();
        ASSERT_TRUE(m_dialog.Create(CDlgToolBaseInfo::IDD));
        m_dialog.ShowWindow(SW_SHOW);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        g_project->m_bCloseLocked = FALSE;
        m_dialog.DestroyWindow();
        CellDatabaseFixture::TearDown();
    }

    // A cell subject of the technology standing on the cell the condition names.
    static std::unique_ptr<ISubject> CellSubject(int protocol, const char* condition)
    {
        std::unique_ptr<ISubject> subject(CFactory::Instance()->CreateSubject(2));
        EXPECT_TRUE(CFactory::Instance()->CreateDBMapper()->LoadCellsToSubject(0, subject.get(), protocol, condition));
        EXPECT_EQ(subject->GetRecordTotal(), 1) << condition;
        subject->MoveFirst();
        return subject;
    }

    CListCtrl& List() { return *static_cast<CListCtrl*>(m_dialog.GetDlgItem(3191)); }

    Rows ShownRows()
    {
        Rows rows;
        for (int i = 0; i < List().GetItemCount(); ++i)
            rows.emplace_back(List().GetItemText(i, 0).str(), List().GetItemText(i, 1).str());
        return rows;
    }

    CDlgToolBaseInfo m_dialog;
};

// After the technology's rows come the other fields its cells carry, in the table's order: not
// the columns of the other network that shares the TD-SCDMA and LTE table, nor its bookkeeping.
TEST_F(CellInfoDialogTest, TheTechnologysRowsComeFirstThenItsOtherFieldsOnce)
{
    struct Case {
        int protocol;
        const char* condition;
        Rows first;  // the technology's rows with their values, in order
        std::vector<std::string> rest;
    };
    const Case cases[] = {
        {1,
         "CI = 101",
         {{"SiteName", "T1"},
          {"CellName", "T1_1"},
          {"CI", "101"},
          {"CalCarrNum", ""},
          {"S_UARFCN1", ""},
          {"S_UARFCN2", ""},
          {"UARFCN", "10055"},
          {"CellParameterID", "12"},
          {"Sync_dl", "3"},
          {"Longitude", "121.47"},
          {"Latitude", "31.23"},
          {"Azimuth", "0"},
          {"BeamWidth", "65"}},
         {"LAC", "MCC", "MNC", "RNCID", "CellID", "CellSynID", "AtnHeight", "AtnDowntilt", "Indoor"}},
        // Its LAC is unset; a row the cell table does not have is shown empty.
        {2,
         "CellName = 'G3_1'",
         {{"SiteName", "G3"},
          {"CellName", "G3_1"},
          {"CI", "503"},
          {"LAC", ""},
          {"CalCarrNum", ""},
          {"BCCH", "60"},
          {"BSIC", "7"},
          {"Band", "GSM900"},
          {"HCS", ""},
          {"Longitude", "121.52"},
          {"Latitude", "31.24"},
          {"Azimuth", ""},
          {"BeamWidth", ""}},
         {"MCC", "MNC", "AtnHeight", "AtnDowntilt", "Indoor"}},
        {7,
         "CI = 7001",
         {{"CellName", "L1_1"},
          {"CellID", "1"},
          {"TAC", "6000"},
          {"Frequency", "38950"},
          {"CellPhyID", "12"},
          {"Longitude", "121.47"},
          {"Latitude", "31.23"},
          {"Azimuth", ""},
          {"BeamWidth", ""}},
         {"SiteName", "CI", "LAC", "MCC", "MNC", "PN", "Tilt", "Tilt_T", "Tilt_E", "AtnHeight", "AtnDowntilt",
          "Indoor"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.protocol);
        std::unique_ptr<ISubject> subject = CellSubject(c.protocol, c.condition);
        m_dialog.FillCellInfo(subject.get(), c.protocol);
        // Read back only once the subject is gone: the window keeps what it was given.
        subject.reset();

        const Rows rows = ShownRows();
        ASSERT_GE(rows.size(), c.first.size());
        EXPECT_EQ(Rows(rows.begin(), rows.begin() + static_cast<long>(c.first.size())), c.first);
        std::vector<std::string> rest;
        for (auto it = rows.begin() + static_cast<long>(c.first.size()); it != rows.end(); ++it)
            rest.push_back(it->first);
        EXPECT_EQ(rest, c.rest);
    }
}

TEST_F(CellInfoDialogTest, OtherTechnologiesAndEmptySubjectsLeaveTheListEmpty)
{
    const std::unique_ptr<ISubject> cell = CellSubject(1, "CI = 101");
    const std::unique_ptr<ISubject> empty(CFactory::Instance()->CreateSubject(2));
    const std::pair<ISubject*, int> cases[] = {
        {cell.get(), 4}, {cell.get(), 5}, {cell.get(), 3}, {empty.get(), 1}, {nullptr, 1}};
    for (const auto& [subject, protocol] : cases) {
        m_dialog.FillCellInfo(cell.get(), 1);
        ASSERT_GT(List().GetItemCount(), 0);
        m_dialog.FillCellInfo(subject, protocol);
        EXPECT_EQ(List().GetItemCount(), 0) << protocol;
    }
}

TEST_F(CellInfoDialogTest, ItsCaptionAndColumns)
{
    CString caption;
    m_dialog.GetWindowText(caption);
    EXPECT_EQ(caption, CString("小区信息"));
    char heading[32] = {};
    LVCOLUMN column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = heading;
    column.cchTextMax = sizeof heading;
    ASSERT_TRUE(List().GetColumn(0, &column));
    EXPECT_STREQ(heading, "小区参数");
    EXPECT_EQ(column.cx, 90);
    EXPECT_EQ(List().GetColumnWidth(1), 140);
    EXPECT_EQ(List().GetExtendedStyle() & (LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT),
              LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
}

TEST_F(CellInfoDialogTest, ClosingWaitsWhileTheProjectMustNotClose)
{
    m_dialog.GetWidget()->activateWindow();
    QApplication::processEvents();
    g_project->m_bCloseLocked = TRUE;
    m_dialog.GetWidget()->close();
    afx::testing::PressKey(m_dialog, VK_ESCAPE);
    QApplication::processEvents();
    EXPECT_TRUE(m_dialog.IsWindowVisible());

    g_project->m_bCloseLocked = FALSE;
    m_dialog.GetWidget()->close();
    QApplication::processEvents();
    EXPECT_FALSE(m_dialog.IsWindowVisible());
}

}  // namespace
