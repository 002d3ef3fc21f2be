/*
 * Opens small logs from a temporary folder through CServiceManager and checks what the manager
 * then knows: the logs, their streams, the active stream and the issues met while reading. The
 * fixture writes the files before each test and removes the folder afterwards, so each test starts
 * with a fresh manager and fresh files. Further tests cover the zone filters and the handlers
 * through which the manager passes requests on to the application.
 */
#include "LogFixture.h"

#include "feedsource/CServiceManager.h"
#include "feedsource/IDataStream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {
class ServiceManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        m_folder = std::filesystem::temp_directory_path() / ("feedsource_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
        Write("b.csv", "#StreamName=UE_B\n#Network=GSM\nMessageID,RxLev\n1,-70\n");
        // This log holds two streams, the second starting at its own #StreamName line.
        Write("a.csv", "#StreamName=UE_A\n#Network=TD-SCDMA\nMessageID,CI\n1,5\n#StreamName=Scan_A\n#StreamType="
                       "11\nMessageID,CI\n1,5\n");
        // There are no # lines here, and the text in the CI column makes the only row unreadable
        // as numbers.
        Write("bad.csv", "MessageID,CI\n1,abc\n");
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::string Write(const std::string& name, const std::string& text)
    {
        const std::string path = (m_folder / name).string();
        // Binary mode writes the line ends just as given, on each platform.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::string PathOf(const std::string& name) const { return (m_folder / name).string(); }

    std::filesystem::path m_folder;
    CServiceManager m_services{DefaultCatalog(), {}};
};

TEST_F(ServiceManagerTest, KnowsLoadedLogsStreamsAndTheActiveStream)
{
    std::vector<LogIssue> issues;
    ASSERT_TRUE(m_services.OpenLog(PathOf("b.csv"), issues));
    ASSERT_TRUE(m_services.OpenLog(PathOf("a.csv"), issues));
    EXPECT_TRUE(issues.empty());
    const auto logs = m_services.GetLogFileList();
    ASSERT_EQ(logs.size(), 2u);
    // The list is ordered by path and not by opening: a.csv comes first although it was opened
    // second.
    EXPECT_EQ(logs.begin()->first, PathOf("a.csv"));
    EXPECT_EQ(logs.begin()->second->GetDisplayName(), "a.csv");
    EXPECT_EQ(m_services.GetStreamNames(1), (std::vector<CString>{"Scan_A", "UE_A", "UE_B"}));
    EXPECT_EQ(m_services.GetDataStream("UE_C"), nullptr);
    ASSERT_TRUE(m_services.GetDataStream("UE_B"));
    EXPECT_EQ(m_services.GetDataStream("UE_B")->GetProtocolName(), "GSM");
    // Opening a log makes none of its streams active, and the failed activation below must not be
    // counted as one.
    EXPECT_EQ(m_services.GetActiveSourceFile(), nullptr);
    EXPECT_EQ(m_services.ActivateStream("UE_C", 1, 0), 0);
    EXPECT_EQ(m_services.ActivateStream("UE_B", 1, 0), 1);
    EXPECT_EQ(m_services.GetActiveSourceFile()->GetFilePath(), PathOf("b.csv"));
    // Closing the log that owns the active stream must also clear the active source, or it would
    // point to a closed log.
    m_services.CloseLog(PathOf("b.csv"));
    EXPECT_EQ(m_services.GetActiveSourceFile(), nullptr);
    EXPECT_EQ(m_services.GetDataStream("UE_B"), nullptr);
}

TEST_F(ServiceManagerTest, ReportsWhatALogCouldNotGive)
{
    std::vector<LogIssue> issues;
    ILogFile* log = m_services.OpenLog(PathOf("bad.csv"), issues);
    ASSERT_TRUE(log);  // the header made a stream, without messages
    EXPECT_EQ(log->GetStreams().begin()->second->GetMessageCount(), 0);
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].line, 2);
    // Emptied so that the next count covers the missing file alone.
    issues.clear();
    EXPECT_EQ(m_services.OpenLog(PathOf("missing.csv"), issues), nullptr);
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].message, "无法打开文件");
}

// Zone names are keys, taken literally whatever characters they hold.
TEST_F(ServiceManagerTest, KeepsGeographicFiltersPerZone)
{
    const CString zone("区域'1\"; DROP"), other("北区");
    m_services.AddZoneFilter(zone, "RSCP<-90");
    m_services.AddZoneFilter(other, "RxLev");
    EXPECT_EQ(m_services.IsZoneUsedByFilter(zone), 1);
    // A zone name has to match as a whole; the beginning of one is not enough.
    EXPECT_EQ(m_services.IsZoneUsedByFilter("区域"), 0);
    // The new name already has a filter. The renamed zone's filters are added after it, giving
    // RxLev and then RSCP<-90, and neither is lost.
    m_services.RenameZoneFilters(zone, other);
    EXPECT_EQ(m_services.IsZoneUsedByFilter(zone), 0);
    EXPECT_EQ(m_services.GetZoneFilters(other), (std::vector<CString>{"RxLev", "RSCP<-90"}));
    m_services.DeleteZoneFilters(other);
    EXPECT_EQ(m_services.IsZoneUsedByFilter(other), 0);
}

TEST_F(ServiceManagerTest, HandsShowingAndChangesToTheApplication)
{
    // All three handlers write to one list, so the final comparison checks their order as well as
    // their arguments.
    std::vector<CString> seen;
    m_services.SetShowSubjectHandler([&](const CString& map, const CString& layer, int type, ISubject*) {
        seen.push_back(map + "|" + layer + "|" + CString(std::to_string(type)));
    });
    m_services.SetSegmentsHandler([&](const CString& ie) { seen.push_back(ie); });
    m_services.SetChangeHandler([&](int kind) { seen.push_back(CString(std::to_string(kind))); });
    m_services.ShowSubjectOnMap("Map1", "UE_A-PCCPCH_RSCP", 0, nullptr);
    m_services.SegmentsChanged("PCCPCH_RSCP");
    m_services.NotifyChange(2);
    EXPECT_EQ(seen, (std::vector<CString>{"Map1|UE_A-PCCPCH_RSCP|0", "PCCPCH_RSCP", "2"}));
}
}  // namespace
