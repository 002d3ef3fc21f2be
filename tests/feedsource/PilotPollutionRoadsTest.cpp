// The pilot pollution of a stream read by its columns (on several threads when it is long) lists
// the same records, in the same order, as the same stream walked sample by sample.
#include "LogFixture.h"

#include "feedsource/analysis/PilotPollutionProducer.h"
#include "listenkit/ISubject.h"
#include "make-project/SampleProject.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Record {
    int messageId;
    CString mainCell;
    std::vector<CString> cells;
    bool operator==(const Record&) const = default;
};

std::vector<Record> RecordsOf(ISubject* subject)
{
    std::vector<Record> records;
    if (!subject || subject->IsEmpty())
        return records;
    subject->BeginIteration();
    subject->MoveFirst();
    do {
        const std::vector<CString>* cells = subject->GetCellList();
        records.push_back({subject->GetScanMessageID(), subject->GetMainCell(), cells ? *cells : std::vector<CString>{}});
    } while (subject->MoveNext(1));
    subject->EndIteration();
    return records;
}

// The analysis of the log's scanner stream, the log read and shown by that road.
std::vector<Record> Analysed(const std::string& text, StreamRoad road)
{
    auto catalog = DefaultCatalog();
    LogReadResult result = LogFileReader::ReadText(text, "scan.csv", *catalog);
    const auto log = CLogFile::FromResult("scan.csv", std::move(result), catalog, {}, road);
    IDataStream* stream = nullptr;
    for (const auto& [name, each] : log->GetStreams())
        if (IDataStream::IsScannerKind(each->GetStreamType()))
            stream = each;
    EXPECT_TRUE(stream);
    if (!stream)
        return {};
    PilotPollutionProducer producer;
    stream->AddProducer(&producer);
    stream->GetProducerRunner()->Run(&producer);
    return RecordsOf(stream->GetSubject(PilotPollutionProducer::kSubjectType));
}

const char* const kHeader = "#StreamName=S_Scanner\n#Network=TD-SCDMA\n#StreamType=11\n";

constexpr int kEntries = 5;

// The scan columns of entries 1 to kEntries, but for the level of entry without.
std::string EntryColumns(int without = 0)
{
    std::string columns;
    for (int i = 1; i <= kEntries; ++i) {
        const std::string n = std::to_string(i);
        columns += ",UARFCN_Scan_" + n + ",CellParameterID_Scan_" + n;
        if (i != without)
            columns += ",PCCPCH_RSCP_Scan_" + n;
    }
    return columns;
}

// Entry i (from 0) of a row: channel, code and level, with the level's comma before it (the
// level left out when entry i is that of a missing column). Rows are polluted or not by turns.
std::string Entry(int row, int i, int without)
{
    const int levels[kEntries] = {-80, -78, row % 3 == 0 ? -83 : -95, -82 - row % 5, -81};
    std::string text = "," + std::to_string(10055 + 8 * i) + "," + std::to_string((row + i) % 128);
    if (i + 1 != without)
        text += "," + std::to_string(levels[i]) + (row % 7 == 0 ? ".5" : "");
    return text;
}

// Now and then a level written as text, or an empty channel.
std::string DamagedEntry(int row, int i, int without)
{
    if ((row + i) % 11 == 0)
        return "," + std::to_string(10055 + 8 * i) + "," + std::to_string(i) + ",weak";
    if ((row + i) % 13 == 0)
        return ",," + std::to_string(i) + ",-79";
    return Entry(row, i, without);
}

std::string ScannerRows(int rows, std::string (*entry)(int row, int i, int without), int without = 0)
{
    std::string text = std::string(kHeader) + "MessageID,Longitude,Latitude" + EntryColumns(without) + "\n";
    for (int row = 0; row < rows; ++row) {
        text += std::to_string(row + 1) + ",121.47,31.23";
        for (int i = 0; i < kEntries; ++i)
            text += entry(row, i, without);
        text += "\n";
    }
    return text;
}

TEST(PilotPollutionRoads, ColumnsGiveTheRecordsOfTheSampleWalk)
{
    struct Case {
        const char* what;
        std::string log;
        bool anyRecord;
    };
    const std::vector<Case> cases = {
        {"a long stream, read on several threads", ScannerRows(40'000, Entry), true},
        {"a short stream", ScannerRows(30, Entry), true},
        {"no samples", ScannerRows(0, Entry), false},
        {"text and gaps in the numbers", ScannerRows(40'000, DamagedEntry), true},
        {"an entry without its level column", ScannerRows(30, Entry, 2), true},
        {"no level columns at all",
         std::string(kHeader) + "MessageID,Longitude,Latitude,UARFCN_Scan_1,CellParameterID_Scan_1\n1,121.4,31.2,10055,3\n",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Record> bySamples = Analysed(c.log, StreamRoad::Serial);
        EXPECT_EQ(Analysed(c.log, StreamRoad::Columns), bySamples);
        EXPECT_EQ(!bySamples.empty(), c.anyRecord);
    }
}

TEST(PilotPollutionRoads, TheSampleProjectsScannerLogAnalysesAlike)
{
    const fs::path root = fs::temp_directory_path() / ("pollution_roads_" + std::to_string(::getpid()));
    SampleProjectOptions options;
    options.sites = 12;
    options.messages = 20'000;
    options.gsmLog = false;
    options.lteLog = false;
    const SampleProjectResult project = SampleProject::Make(root.string(), options);
    ASSERT_EQ(project.logs.size(), 1u);  // the drive's UE and scanner streams
    std::stringstream content;
    content << std::ifstream(project.logs.front()).rdbuf();
    const std::string text = content.str();
    fs::remove_all(root);
    const std::vector<Record> bySamples = Analysed(text, StreamRoad::Serial);
    EXPECT_FALSE(bySamples.empty());
    EXPECT_EQ(Analysed(text, StreamRoad::Columns), bySamples);
}

}  // namespace
