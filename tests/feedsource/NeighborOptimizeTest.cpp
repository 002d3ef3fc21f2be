// Neighbour optimisation: the samples that heard strong cells missing from
// their main cell's neighbour list, and the advice per main cell.

#include "LogFixture.h"

#include "basekit/geo/GeoMath.h"
#include "feedsource/CServiceManager.h"
#include "feedsource/IDataStream.h"
#include "feedsource/analysis/CStatResult.h"
#include "feedsource/analysis/INetworkCells.h"
#include "feedsource/analysis/NeighborOptimizeProducer.h"
#include "feedsource/analysis/StreamSamples.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {
// One cell as a phone or scanner hears it; the level is in dBm.
struct Heard {
    int channel, code, level;
};

// One log row: level is that of the main cell, heard holds the other cells. Without a position the
// longitude is written as 0.
struct Sample {
    int level;
    std::vector<Heard> heard;
    bool positioned = true;
};

// Main cell 1 (10055/12) at the start of the street; 5 (10063/5) is its neighbour, 6 (10071/6) and
// 9 (10055/9) are not; it also lists 8, which nothing hears; 10079/7 is no cell of the network.
class FakeCells : public INetworkCells {
public:
    // Both outputs are filled whatever the cell, but true is returned for cell 1 alone, so callers
    // must go by the result.
    bool GetCellPosition(int ci, double& longitude, double& latitude) const override
    {
        longitude = 121.40;
        latitude = 31.23;
        return ci == 1;
    }
    bool IsIndoorCell(int) const override { return false; }
    // The position is ignored: channel and code alone name a cell here. The parameters come as
    // code, channel while the map's keys are channel, code. -255 means that there is no such cell.
    int FindNearestCell(double, double, int code, int channel) const override
    {
        const std::map<std::pair<int, int>, int> cells = {
            {{10055, 12}, 1}, {{10063, 5}, 5}, {{10071, 6}, 6}, {{10055, 9}, 9}};
        const auto it = cells.find({channel, code});
        return it == cells.end() ? -255 : it->second;
    }
    // The relation goes one way, from 1 to 5; asked from 5 to 1 it is false. It must agree with
    // NeighboursOf.
    bool HasNeighbourRelation(int servingCI, int neighbourCI) const override
    {
        return servingCI == 1 && neighbourCI == 5;
    }
    std::vector<int> NeighboursOf(int servingCI) const override
    {
        // FindNearestCell never returns 8, so 8 stays an unheard neighbour, the case for removal
        // advice.
        return servingCI == 1 ? std::vector<int>{5, 8} : std::vector<int>{};
    }
};

// Each sample lies 0.0005 degrees further east, about 48 m at this latitude, so the last sample is
// the farthest from cell 1.
double LongitudeOf(size_t i)
{
    return 121.40 + 0.0005 * static_cast<double>(i);
}

// A UE log whose samples are served by 10055/12, or a scanner log whose first pilot is that cell at -70 dBm.
std::string Log(const std::vector<Sample>& samples, int kind, const char* network = "TD-SCDMA")
{
    const bool scanner = kind == 11;
    std::string text = std::string("#StreamName=S\n#Network=") + network + "\n#StreamType=" + std::to_string(kind) +
                       "\nMessageID,Longitude,Latitude";
    if (!scanner)
        text += ",UARFCN,CellParameterID,PCCPCH_RSCP";
    const std::vector<std::string> prefixes =
        scanner ? std::vector<std::string>{"UARFCN_Scan_", "CellParameterID_Scan_", "PCCPCH_RSCP_Scan_"}
                : std::vector<std::string>{"NborUARFCN_", "NborCellParameterID_", "NborPCCPCHRSCP_"};
    // Scanner columns are numbered from 1 and UE neighbour columns from 0. The scanner has a
    // fourth entry because its main cell takes the first.
    const int first = scanner ? 1 : 0, entries = scanner ? 4 : 3;
    for (const std::string& prefix : prefixes)
        for (int i = 0; i < entries; ++i)
            text += "," + prefix + std::to_string(first + i);
    text += "\n";
    for (size_t i = 0; i < samples.size(); ++i) {
        const Sample& s = samples[i];
        // Message IDs start at 1, so samples[4] is message 5 in the expected lists.
        text += std::to_string(i + 1) + "," + (s.positioned ? std::to_string(LongitudeOf(i)) : "0") + ",31.23";
        std::vector<Heard> heard = s.heard;
        // A scanner has no serving cell columns; its main cell goes in as the first pilot.
        if (scanner)
            heard.insert(heard.begin(), Heard{10055, 12, s.level});
        else
            text += ",10055,12," + std::to_string(s.level);
        // Values are grouped by quantity, in the order of the header: all channels, then codes,
        // then levels. Unused entries stay empty but keep their commas; one UE neighbour 10063/5
        // at -85 gives ",10063,,,5,,,-85,,".
        for (int column = 0; column < 3; ++column)
            for (size_t n = 0; n < static_cast<size_t>(entries); ++n) {
                text += ",";
                if (n < heard.size())
                    text += std::to_string(column == 0   ? heard[n].channel
                                           : column == 1 ? heard[n].code
                                                         : heard[n].level);
            }
        text += "\n";
    }
    return text;
}

// What the subject shows for one sample, held by value so that whole lists can be compared.
struct Listed {
    int messageId;
    CString mainCell;
    std::vector<CString> cells;
    bool operator==(const Listed&) const = default;
};

// The network is set before AnalyseLog runs the producer; a null pointer is passed on as it is,
// for the case without a network.
AnalysedLog Analyse(const std::string& text, const INetworkCells* cells)
{
    NeighborOptimizeProducer producer;
    producer.SetNetworkCells(cells);
    return AnalyseLog(text, producer);
}

// The getters speak of the subject's current sample, so each one is copied out during the walk.
std::vector<Listed> ListedOf(ISubject& subject)
{
    std::vector<Listed> listed;
    ForEachSample(subject, [&] {
        listed.push_back({subject.GetScanMessageID(), subject.GetMainCell(), *subject.GetCellList()});
    });
    return listed;
}

TEST(NeighborOptimizeProducer, ListsUeSamplesThatHeardStrongCellsMissingFromTheNeighbourList)
{
    const FakeCells cells;
    // In the first sample 10071/6 is 8 dB below the main cell and no neighbour, so it is listed;
    // 10055/9 is 11 dB below and is left out. In the fifth both are near enough, and -84 comes
    // before -85 although the log has them the other way round.
    const std::vector<Sample> samples = {
        {-80, {{10063, 5, -85}, {10071, 6, -88}, {10055, 9, -91}}},  // 9 is more than 10 dB below the main cell
        {-80, {{10063, 5, -82}}},  // only a neighbour heard
        {-80, {{10079, 7, -81}}},  // a cell the network does not have
        {-80, {{10071, 6, -84}}, false},  // no position
        {-80, {{10055, 9, -85}, {10071, 6, -84}}},  // strongest first
        {-80, {{10071, 6, -96}}},  // below -95 dBm
    };
    AnalysedLog a = Analyse(Log(samples, 1), &cells);
    ASSERT_TRUE(a.subject);
    EXPECT_EQ(a.subject->GetDataStream(), a.stream);
    EXPECT_EQ(ListedOf(*a.subject),
              (std::vector<Listed>{{1, "10055/12", {"10071/6"}}, {5, "10055/12", {"10071/6", "10055/9"}}}));

    const CStatResult* statistics = a.stream->GetStatResult(a.subject->GetStatKey());
    ASSERT_TRUE(statistics);
    const std::vector<CCellInfoStatResult>& results = statistics->GetNCellOptStatResult();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].GetSCellCI(), 1);
    // The radius reaches to the sixth sample, the farthest, though that one is not listed: 0.0025
    // degrees, about 0.24 km.
    EXPECT_DOUBLE_EQ(results[0].GetNCellRadius(), CalDistance(LongitudeOf(5), 31.23, 121.40, 31.23) / 1000.0);
    std::vector<std::pair<int, CString>> advice;
    for (const Struct_NeighborCellAdvice& a : results[0].GetOptAdvice()) {
        advice.emplace_back(a.nCI, a.strAdvice);
        EXPECT_EQ(a.nLAC, -255);
        EXPECT_EQ(a.strProtocol, "TD-SCDMA");
    }
    // Heard cells come first, then the neighbour never heard. 5 is heard and already listed, so it
    // is kept; 6 and 9 are heard but not listed; 8 is listed but unheard. 10079/7 gets no advice
    // because it maps to no cell.
    EXPECT_EQ(advice, (std::vector<std::pair<int, CString>>{
                          {5, "保持邻区关系"}, {6, "建立邻区关系"}, {9, "建立邻区关系"}, {8, "删除邻区关系"}}));
}

TEST(NeighborOptimizeProducer, TheStrongestPilotIsTheMainCellOfAScannerSample)
{
    const FakeCells cells;
    // The -70 pilot leads, 10071/6 is 5 dB below it and missing from the list, and 10063/5 is
    // already a neighbour.
    AnalysedLog a = Analyse(Log({{-70, {{10071, 6, -75}, {10063, 5, -78}}}}, 11), &cells);
    ASSERT_TRUE(a.subject);
    EXPECT_EQ(ListedOf(*a.subject), (std::vector<Listed>{{1, "10055/12", {"10071/6"}}}));
}

TEST(NeighborOptimizeProducer, NothingWithoutTheNetworkOrForOtherTechnologies)
{
    const FakeCells cells;
    // This sample would be listed with the network and TD-SCDMA, so a null subject comes from the
    // one thing changed in each call.
    const std::vector<Sample> samples = {{-80, {{10071, 6, -84}}}};
    EXPECT_EQ(Analyse(Log(samples, 1), nullptr).subject, nullptr);
    EXPECT_EQ(Analyse(Log(samples, 1, "GSM"), &cells).subject, nullptr);
}

TEST(NeighborOptimizeProducer, OfferedByTheServiceManagerForSlot21)
{
    CServiceManager manager(DefaultCatalog(), {});
    int offered = 0;
    // Counting, rather than stopping at the first match, also catches a producer offered twice.
    for (IProducer* producer : manager.GetProducers())
        offered += producer->GetSubjectType() == 21 ? 1 : 0;
    EXPECT_EQ(offered, 1);
}
}  // namespace
