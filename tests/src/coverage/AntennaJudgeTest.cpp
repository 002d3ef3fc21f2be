// The antenna direction judgement of a three-sector TD-SCDMA site: the samples in which the whole
// site is heard, their classes and counts by direction sector, each cell's judged direction, the
// result rows with their marked deviations, and the antenna tool that runs it from a click.
#include "support/CoverageTestSupport.h"

#include "../../support/Workbook.h"
#include "afx/controls/list/CListCtrl.h"
#include "afx/dialogs/CDialog.h"
#include "afx/dialogs/DialogTesting.h"
#include "coverage/AntennaJudgeTable.h"
#include "coverage/CAntennaAngleJudge.h"
#include "coverage/CAntennaAngleJudgeData.h"
#include "frame/CMapFrame.h"
#include "mapctl/CMoToolManager.h"
#include "molib/core/Factory.h"
#include "molib/geometry/CMoParts.h"
#include "portage/SaveFileName.h"
#include "tools/CMoToolCellAntennaJudge.h"
#include "view/MapCommandIds.h"

#include <QTemporaryDir>

#include <cmath>

namespace {

constexpr double kSiteLon = 121.30;
constexpr double kSiteLat = 31.30;
constexpr double kPi = 3.14159265358979323846;

class AntennaJudgeTest : public CoverageTest {
protected:
    void SetUp() override
    {
        CoverageTest::SetUp();
        // A1: three sectors at 0, 120 and 240 degrees; A2: one sector.
        Import(std::string("SiteName,CellName,CI,LAC,UARFCN,CellParameterID") + kPlacement +
                   "A1,A1_1,201,4000,10100,51,1,1,121.30,31.30,0,65\n"
                   "A1,A1_2,202,4000,10100,52,1,1,121.30,31.30,120,65\n"
                   "A1,A1_3,203,4000,10100,53,1,1,121.30,31.30,240,65\n"
                   "A2,A2_1,301,4000,10110,61,1,1,121.36,31.30,0,65\n",
               CellSchema::kCellTable, 1);
        saved = g_systemConfig.GetArtenaAngleJdgInfo();
        g_systemConfig.SetArtenaAngleJdgInfo(tagArtenaAngleJdgSetting{});
    }
    void TearDown() override
    {
        g_systemConfig.SetArtenaAngleJdgInfo(saved);
        afx::testing::SetModalDriver(nullptr);
        portage::SetSaveFileNameProvider(nullptr);
        CoverageTest::TearDown();
    }

    // A sample 1 km from the site at the bearing, each cell's level falling a quarter dB per
    // degree off its azimuth (a cell's azimuth as the antennas really point); the strongest cell
    // serves, the others are heard by channel and code.
    static std::string SiteSample(int id, double bearing, const double (&azimuths)[3])
    {
        std::vector<std::pair<int, int>> levels;  // (level, cell index)
        for (int i = 0; i < 3; ++i) {
            double off = std::fabs(std::fmod(bearing - azimuths[i] + 720.0, 360.0));
            off = off > 180.0 ? 360.0 - off : off;
            levels.emplace_back(static_cast<int>(-50.0 - 0.25 * off), i);
        }
        std::sort(levels.rbegin(), levels.rend());
        const double radians = bearing * kPi / 180.0;
        std::vector<HeardNeighbour> heard;
        for (std::size_t k = 1; k < 3; ++k)
            heard.push_back({"10100", std::to_string(51 + levels[k].second), std::to_string(levels[k].first)});
        return Row(id, kSiteLon + std::sin(radians) * 0.0105, kSiteLat + std::cos(radians) * 0.009,
                   std::to_string(201 + levels[0].second), "10100", std::to_string(51 + levels[0].second),
                   std::to_string(levels[0].first), heard);
    }
    // Samples all around the site, two per sector of 45 degrees.
    static std::string Around(const double (&azimuths)[3])
    {
        std::string rows = TdHeader();
        for (int i = 0; i < 16; ++i)
            rows += SiteSample(i + 1, 11.25 + 22.5 * i, azimuths);
        return rows;
    }

    tagArtenaAngleJdgSetting saved;
    const std::vector<int> site = {201, 202, 203};
};

TEST_F(AntennaJudgeTest, SamplesHearingTheWholeSiteAreKeptOnceAtEachPlace)
{
    // Moving along a meridian keeps every sample; standing still keeps one.
    const double azimuths[3] = {0, 120, 240};
    std::string rows = TdHeader() + SiteSample(1, 10, azimuths);
    rows += Row(2, kSiteLon + std::sin(10 * kPi / 180) * 0.0105, kSiteLat + 0.004, "201", "10100", "51", "-55",
                {{"10100", "52", "-70"}, {"10100", "53", "-80"}});
    rows += Row(3, kSiteLon + std::sin(10 * kPi / 180) * 0.0105, kSiteLat + 0.004, "201", "10100", "51", "-55",
                {{"10100", "52", "-70"}, {"10100", "53", "-80"}});
    // A sample that does not hear the whole site is not kept.
    rows += Row(4, 121.31, 31.31, "201", "10100", "51", "-55", {{"10100", "52", "-70"}});
    OpenLog("UE", "TD-SCDMA", rows);
    CAntennaAngleJudgeData data(site);
    ASSERT_TRUE(data.Collect(services.GetDataStream("UE")));
    ASSERT_EQ(data.GetKeptSamples().size(), 2U);
    EXPECT_EQ(data.GetKeptSamples()[1].Levels, (std::vector<int>{-55, -70, -80}));
    EXPECT_EQ(data.GetSamples().begin()->first, 0);

    // One neighbour entry is too few; a stream that is no outdoor drive is refused.
    OpenLog("UE1", "TD-SCDMA", TdHeader(1) + Row(1, 121.31, 31.31, "201", "10100", "51", "-55", {}, 1));
    CAntennaAngleJudgeData one(site);
    ASSERT_TRUE(one.Collect(services.GetDataStream("UE1")));
    EXPECT_TRUE(one.GetKeptSamples().empty());
    OpenLog("UE2", "TD-SCDMA", rows, 2);
    CAntennaAngleJudgeData indoor(site);
    EXPECT_FALSE(indoor.Collect(services.GetDataStream("UE2")));
    EXPECT_EQ(boxes, (std::vector<CString>{"该功能目前只支持T模下的室外测试数据"}));
}

TEST_F(AntennaJudgeTest, SamplesAreClassedAndCountedAgainstTheirSectorAndItsOpposite)
{
    // Four sectors hold a sample, so the judgement runs and knows the site's place.
    AntennaDirSamples sectors;
    for (const int sector : {0, 2, 4, 6})
        sectors[sector].push_back({kSiteLon, kSiteLat + 0.01, {-60, -60, -60}});
    CAntennaAngleJudge judge(&sectors, &site);
    ASSERT_TRUE(judge.Judge());
    struct Case {
        std::vector<int> levels;
        double latOffset;  // near the site (within 100 m) or 1 km away
        int expectedClass;
        std::vector<int> order;
    };
    const Case cases[] = {
        {{-60, -70, -71}, 0.0005, 1, {0, 1, 2}},
        {{-62, -60, -80}, 0.0005, 2, {1, 0, 2}},
        {{-75, -60, -50}, 0.0005, 3, {2, 1, 0}},
        {{-60, -62, -64}, 0.0005, 0, {0, 1, 2}},
        // 7 dB is clear near the site, not far away.
        {{-60, -67, -80}, 0.0005, 3, {0, 1, 2}},
        {{-60, -67, -80}, 0.009, 2, {0, 1, 2}},
        // Of equal levels the later cell of the list comes first.
        {{-60, -60, -80}, 0.0005, 2, {1, 0, 2}},
    };
    for (const Case& c : cases) {
        std::vector<int> order;
        EXPECT_EQ(judge.Classify({kSiteLon, kSiteLat + c.latOffset, c.levels}, order), c.expectedClass)
            << c.levels[0] << c.levels[1] << c.levels[2];
        EXPECT_EQ(order, c.order);
    }

    // In sector 2 (opposite 6): the dominant cell is not in 6, the weak one not in 2; in a class 3
    // sample with a weak third cell the middle one is in neither, so both go.
    CAntennaAngleJudge::RuledOut ruled;
    judge.CountDirection(2,
                         {{kSiteLon, kSiteLat + 0.0005, {-60, -70, -71}},
                          {kSiteLon, kSiteLat + 0.0005, {-60, -62, -80}},
                          {kSiteLon, kSiteLat + 0.0005, {-50, -60, -75}}},
                         ruled);
    EXPECT_EQ(ruled, (CAntennaAngleJudge::RuledOut{{201, {6}}, {202, {2, 6}}, {203, {2}}}));
    judge.CountDirection(6, {{kSiteLon, kSiteLat + 0.0005, {-60, -70, -71}}}, ruled);
    EXPECT_EQ(ruled.at(201), (std::set<int>{2, 6}));
}

TEST_F(AntennaJudgeTest, TheDirectionIsTheCentreOfTheOnlyWidestRunOfCandidateSectors)
{
    const AntennaDirSamples none;
    const CAntennaAngleJudge judge(&none, &site);
    struct Case {
        std::set<int> ruledOut;
        bool judged;
        double azimuth;
        const char* area;
    };
    const Case cases[] = {
        {{0, 4, 5}, true, 112.5, "1;2;3;6;7;"},
        // Across north: the run from 5 on continues into 0..2.
        {{3, 4}, true, 360.0, "0;1;2;5;6;7;"},
        {{2, 5}, true, 360.0, "0;1;3;4;6;7;"},
        {{1, 2}, true, 270.0, "0;3;4;5;6;7;"},
        // Two runs equally wide, or nothing left.
        {{0, 4}, false, -255.0, "1;2;3;5;6;7;"},
        {{0, 1, 2, 3, 4, 5, 6, 7}, false, -255.0, ""},
    };
    for (const Case& c : cases) {
        AntennaJudgeResult result;
        judge.JudgeCell(c.ruledOut, result);
        EXPECT_EQ(result.bJudged, c.judged) << c.area;
        EXPECT_DOUBLE_EQ(result.dJudgeAzimuth, c.azimuth) << c.area;
        EXPECT_EQ(result.strArea, CString(c.area));
    }
}

TEST_F(AntennaJudgeTest, RowsShowTheDeviationOnlyForAJudgedCellWithAnAzimuth)
{
    struct Case {
        AntennaJudgeResult result;
        std::vector<CString> row;
        bool marked;
    };
    const Case cases[] = {
        {{true, "A", 350, 10, "7;0;"}, {"A", "350.00", "10.00", "20.00", "7;0;"}, true},
        // The limit is exclusive.
        {{true, "B", 30, 40, "0;"}, {"B", "30.00", "40.00", "10.00", "0;"}, false},
        {{false, "C", 30, -255, "1;5;"}, {"C", "30.00", "--", "--", "1;5;"}, false},
        // A cell without azimuth has no deviation.
        {{true, "D", -255, 90, "2;"}, {"D", "-255.00", "90.00", "--", "2;"}, false},
    };
    for (const Case& c : cases) {
        const std::vector<CString> row = AntennaJudgeRow(c.result);
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(IsDeviationMarked(row[kDeviationColumn], 10), c.marked) << c.row[0];
    }
}

TEST_F(AntennaJudgeTest, TheToolJudgesTheClickedSiteDrawsItsDirectionsAndShowsTheRows)
{
    // The database has 202 at 120 degrees; its antenna really points to 180.
    const double real[3] = {0, 180, 240};
    OpenLog("UE", "TD-SCDMA", Around(real));
    auto* frame = dynamic_cast<CMapFrame*>(view->GetParentFrame());
    frame->SendMessage(WM_COMMAND, kCmdMapCellAntennaJudge, 0);
    auto* tool = static_cast<CMoToolCellAntennaJudge*>(
        view->GetMapPtr()->GetToolManager()->GetTool(CMoToolCellAntennaJudge::ToolName()));
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(frame->GetCurToolID(), static_cast<int>(kCmdMapCellAntennaJudge));

    QTemporaryDir folder;
    const QString workbook = folder.filePath("天线.xlsx");
    portage::SetSaveFileNameProvider([&](const CString&, const CString&) { return CString::FromQString(workbook); });
    std::vector<std::vector<CString>> shown;
    afx::testing::SetModalDriver([&](CDialog& dialog) {
        auto* list = static_cast<CListCtrl*>(dialog.GetDlgItem(3213));
        for (int row = 0; list && row < list->GetItemCount(); ++row) {
            std::vector<CString>& texts = shown.emplace_back();
            for (int column = 0; column < 5; ++column)
                texts.push_back(list->GetItemText(row, column));
        }
        afx::testing::PressButton(dialog, 3214);
    });
    view->GetMapMgr().SetStreamName("UE");
    view->GetMapMgr().JudgeAntennaAngle(202, -255);
    ASSERT_EQ(shown.size(), 3U);
    // Each judged direction lies within a sector of where the antenna points.
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_NE(shown[i][2], "--") << i;
        double off = std::fabs(std::atof(shown[i][2]) - real[i]);
        off = off > 180 ? 360 - off : off;
        EXPECT_LE(off, 45.0) << shown[i][2].GetString();
    }
    EXPECT_EQ(shown[1][0], "A1_2");
    EXPECT_EQ(shown[1][1], "120.00");
    EXPECT_TRUE(IsDeviationMarked(shown[1][3], 10)) << shown[1][3].GetString();
    EXPECT_EQ(tool->GetJudgeLines().GetParts().GetCount(), 3);
    const auto sheets = ReadWorkbook(workbook);
    ASSERT_EQ(sheets.count("小区天线角判断结果"), 1U);
    EXPECT_EQ(sheets.at("小区天线角判断结果").at("D1"), "偏离度数");
    EXPECT_EQ(sheets.at("小区天线角判断结果").at("A3"), "A1_2");

    // A right press clears the lines.
    view->GetMapPtr()->GetToolManager()->OnMouseDown(moLib::MouseButton::Right, 0, 5, 5);
    EXPECT_EQ(tool->GetJudgeLines().GetParts().GetCount(), 0);
    // A site of one sector is refused; so is a site whose samples fill too few sectors.
    shown.clear();
    view->GetMapMgr().JudgeAntennaAngle(301, -255);
    OpenLog("UE_FEW", "TD-SCDMA", TdHeader() + SiteSample(1, 10, real) + SiteSample(2, 100, real));
    view->GetMapMgr().SetStreamName("UE_FEW");
    view->GetMapMgr().JudgeAntennaAngle(201, -255);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(boxes,
              (std::vector<CString>{"目前该功能仅针对三扇区的TD小区",
                                    "满足条件的路测区域不足当前基站覆盖区域的一半 \n无法正确的判断天线朝向角！"}));
    // A direction count of 0 is refused in the same words rather than divided by.
    g_systemConfig.SetArtenaAngleJdgInfo({100, 6, 8, 0, 10, -70});
    view->GetMapMgr().SetStreamName("UE");
    view->GetMapMgr().JudgeAntennaAngle(201, -255);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(boxes.size(), 3U);
}

TEST_F(AntennaJudgeTest, ALineThatCannotBeMadeLeavesNoHalfDrawnJudgement)
{
    CMoToolCellAntennaJudge tool;
    const std::vector<AntennaJudgeResult> rows = {
        {true, "A", 0, 0, ""}, {false, "B", 0, -255, ""}, {true, "C", 0, 90, ""}};
    ASSERT_TRUE(tool.DrawJudgeLines(rows, 121.0, 31.0, 500));
    // North and east, one and a half site radii long; the row without a direction has none.
    const moLib::CMoParts parts = tool.GetJudgeLines().GetParts();
    ASSERT_EQ(parts.GetCount(), 2);
    EXPECT_NEAR(parts.Item(0).Item(1).GetY() - 31.0, 500 * 9.013881377321074e-06 * 1.5, 1e-12);
    EXPECT_NEAR(parts.Item(1).Item(1).GetX() - 121.0, 500 * 9.013881377321074e-06 * 1.5, 1e-12);
    // The second line's end point cannot be made: told, and no line stays.
    moLib::Factory::FailCreation("MapObjects2.Point", 2);
    EXPECT_FALSE(tool.DrawJudgeLines(rows, 121.0, 31.0, 500));
    moLib::Factory::ClearFailures();
    EXPECT_EQ(tool.GetJudgeLines().GetParts().GetCount(), 0);
    EXPECT_EQ(boxes, (std::vector<CString>{"创建BlockPoint失败！"}));
}

}  // namespace
