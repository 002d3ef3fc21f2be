// The automatic coverage analysis: which samples of a TD-SCDMA drive lie on
// which problem segment of each category.

#include "LogFixture.h"

#include "feedsource/CServiceManager.h"
#include "feedsource/IDataStream.h"
#include "feedsource/IMessageCursor.h"
#include "feedsource/analysis/AutoCoverageProducer.h"
#include "feedsource/analysis/CAutomaticCoverageAnalysisData.h"
#include "feedsource/analysis/INetworkCells.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {
// A neighbour cell as one sample hears it. The level loses its fraction when DriveLog writes it.
struct Heard {
    int channel, code;
    double level;
};

// One sample of the log. The defaults describe a sample without a problem: served by cell 1,
// strong and undisturbed.
struct Drive {
    int ci = 1;
    double level = -80;
    double cir = 5;
    std::vector<Heard> neighbours;
    // When false, DriveLog writes longitude 0, which marks the sample as having no place.
    bool positioned = true;
};

// Serving channel of every sample; a neighbour is co-channel when it is heard on this one.
constexpr int kChannel = 10055;

Drive At(int ci, double level, double cir = 5, std::vector<Heard> neighbours = {})
{
    return Drive{ci, level, cir, std::move(neighbours), true};
}

// A UE log along a street eastwards, about 48 m between samples, driven again from its start every
// kStreetSamples samples; sample i has MessageID i + 1.
constexpr int kStreetSamples = 24;

// Builds the log as comma-separated text: a header naming the stream, then one row per sample with
// room for three neighbours.
std::string DriveLog(const std::vector<Drive>& samples, const char* network = "TD-SCDMA")
{
    std::string text = std::string("#StreamName=S_UE\n#Network=") + network +
                       "\n#StreamType=1\nMessageID,Longitude,Latitude,CI,UARFCN,CellParameterID,PCCPCH_RSCP,PCCPCH_CIR";
    // Neighbour columns are grouped by quantity: three channels, then three codes, then three
    // levels. The row loop below has to follow the same order.
    for (const char* prefix : {"NborUARFCN_", "NborCellParameterID_", "NborPCCPCHRSCP_"})
        for (int i = 0; i < 3; ++i)
            text.append(",").append(prefix).append(std::to_string(i));
    text += "\n";
    for (size_t i = 0; i < samples.size(); ++i) {
        const Drive& s = samples[i];
        // The remainder sends sample 24 back to longitude 121.40. Without it a long drive would
        // leave cell 1 far behind, and its good samples could turn into over coverage.
        text += std::to_string(i + 1) + "," + (s.positioned ? std::to_string(121.40 + 0.0005 * static_cast<double>(i % kStreetSamples)) : "0") + ",31.23," +
                std::to_string(s.ci) + "," + std::to_string(kChannel) + ",12," + std::to_string(s.level) + "," +
                std::to_string(s.cir);
        for (int column = 0; column < 3; ++column)
            for (size_t n = 0; n < 3; ++n) {
                // The comma is written even where no neighbour exists, so the field stays empty
                // and the later columns keep their places.
                text += ",";
                if (n < s.neighbours.size())
                    text += std::to_string(column == 0   ? s.neighbours[n].channel
                                           : column == 1 ? s.neighbours[n].code
                                                         : static_cast<int>(s.neighbours[n].level));
            }
        text += "\n";
    }
    return text;
}

// Cells 1 (outdoor, at the start of the street), 2 (indoor), 3 (2 km north) and 7 (code 40, neighbour of
// cell 1 only); code 41 on the serving channel is cell 8, nobody's neighbour.
class FakeCells : public INetworkCells {
public:
    bool GetCellPosition(int ci, double& longitude, double& latitude) const override
    {
        // Cell 2 lies about 56 m north of the start of the street and cell 3 about 2 km. Cells 7
        // and 8 have no position, so asking for them returns false and leaves the outputs
        // untouched.
        const std::map<int, std::pair<double, double>> positions = {
            {1, {121.40, 31.23}}, {2, {121.40, 31.2305}}, {3, {121.40, 31.248}}};
        const auto it = positions.find(ci);
        if (it == positions.end())
            return false;
        longitude = it->second.first;
        latitude = it->second.second;
        return true;
    }
    bool IsIndoorCell(int ci) const override { return ci == 2; }
    int FindNearestCell(double, double, int code, int channel) const override
    {
        // The channel is tested first, so code 41 on another channel finds no cell, which is told
        // by -255. The position is ignored.
        return channel != kChannel ? -255 : code == 40 ? 7 : code == 41 ? 8 : -255;
    }
    bool HasNeighbourRelation(int servingCI, int neighbourCI) const override
    {
        // Holds in one direction only: 1 lists 7, but 7 does not list 1.
        return servingCI == 1 && neighbourCI == 7;
    }
    std::vector<int> NeighboursOf(int) const override { return {}; }
};

using Segments = std::vector<std::vector<int>>;  // MessageIDs of each segment, segment 1 first

// The stream and data pointers own nothing, so the log is kept beside them for as long as they are
// used.
struct Analysed {
    std::unique_ptr<CLogFile> log;
    IDataStream* stream = nullptr;
    CAutomaticCoverageAnalysisData* data = nullptr;
};

// Runs the producer over a generated log. Null cells stand for an analysis without network data.
// The producer is gone on return, so the result has to stand without it, and data is null when no
// coverage subject was made, which callers check first.
Analysed Analyse(const std::vector<Drive>& samples, const INetworkCells* cells, const char* network = "TD-SCDMA")
{
    AutoCoverageProducer producer;
    producer.SetNetworkCells(cells);
    AnalysedLog analysed = AnalyseLog(DriveLog(samples, network), producer);
    return {std::move(analysed.log), analysed.stream, dynamic_cast<CAutomaticCoverageAnalysisData*>(analysed.subject)};
}

// The segments as the layers read them: each message's segment number through the stream's cursor.
Segments SegmentsOf(Analysed& a, int category)
{
    // Null for a category outside 0 to 6, so callers must stay within that range.
    CCoverageProblemProbeData* probe = a.data->GetCoverageProblemProbeDataByType(category);
    // Sized by the reported count, so a segment that no message belongs to stays an empty list and
    // fails the comparison, while a number above the count makes at() throw.
    Segments segments(static_cast<size_t>(a.data->GetSegmentCount(category)));
    IMessageCursor* cursor = a.stream->GetMessageCursor();
    // Starts where the cursor stands without rewinding it, so the cursor handed out has to be at
    // the first message.
    for (bool more = !cursor->IsEmpty(); more; more = cursor->MoveNext(1) == 1) {
        const int segment = probe->GetSegmentNo(cursor);
        if (segment > 0)
            segments.at(static_cast<size_t>(segment - 1)).push_back(cursor->GetMessageID());
    }
    return segments;
}

std::vector<Drive> Repeat(const Drive& sample, int times)
{
    return std::vector<Drive>(static_cast<size_t>(times), sample);
}

std::vector<Drive> Join(std::initializer_list<std::vector<Drive>> parts)
{
    std::vector<Drive> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(AutoCoverageProducer, RunsOfAtLeastThreeProblemSamplesAreSegmentsAndUnplacedSamplesDoNotBreakThem)
{
    const Drive weak = At(1, -100), good = At(1, -80);
    Drive weakUnplaced = weak;
    weakUnplaced.positioned = false;
    Analysed a =
        Analyse(Join({Repeat(weak, 3), {good}, Repeat(weak, 2), {good}, {weak, weakUnplaced, weak, weak}}), nullptr);
    ASSERT_TRUE(a.data);
    EXPECT_EQ(a.data->GetSubjectType(), 11);
    EXPECT_EQ(a.data->GetDataStream(), a.stream);
    // Samples 5 and 6 are too short a run. Sample 9 has no position: it joins no segment, yet 8,
    // 10 and 11 still count as one run of three.
    EXPECT_EQ(SegmentsOf(a, 0), (Segments{{1, 2, 3}, {8, 10, 11}}));
    EXPECT_EQ(a.data->GetCoverageProblemProbeDataByType(7), nullptr);
    EXPECT_EQ(a.data->GetSegmentCount(-1), 0);
}

TEST(AutoCoverageProducer, EachCategoryByItsRule)
{
    const FakeCells cells;
    const Drive good = At(1, -80);
    const Drive interfered = At(1, -80, -5);
    // The two drives differ only in the third neighbour, 6 dB below the serving cell here and 7 dB
    // below it in twoClose. Only the first makes a segment, so two close neighbours are not
    // enough.
    const Drive noDominant = At(1, -90, 0, {{10063, 5, -92}, {10071, 6, -95}, {kChannel, 9, -96}});
    const Drive twoClose = At(1, -90, 0, {{10063, 5, -92}, {10071, 6, -95}, {kChannel, 9, -97}});
    const Drive far = At(3, -80);
    // As distant as far but 8 dB weaker, which keeps it out of over coverage: distance alone does
    // not decide.
    const Drive farWeak = At(3, -88);
    const Drive indoor = At(2, -80);
    // Code 41 resolves to cell 8, which cell 1 does not list. The next two drives each remove one
    // condition: code 40 is a listed neighbour, and channel 10063 is not the serving one, although
    // it is heard louder.
    const Drive missing = At(1, -80, 5, {{kChannel, 41, -82}});
    const Drive listed = At(1, -80, 5, {{kChannel, 40, -81}});
    const Drive otherChannel = At(1, -80, 5, {{10063, 41, -79}});
    struct Case {
        const char* what;
        int category;
        std::vector<Drive> samples;
        Segments expected;
    };
    // Expected numbers count samples from 1. In the first pinpoint case, 3 is a lone indoor sample
    // and 6 and 7 are two far ones, each run with cell 1 on both sides; 10 to 12 are one sample
    // too many. In the second, sample 1 has nothing before it, 4 lies between cells 1 and 2, and 5
    // and 6 lie between cells 3 and 1, so none counts.
    const std::vector<Case> cases = {
        {"over coverage from 2 km", 1, Join({{good}, Repeat(far, 3), Repeat(farWeak, 3)}), {{2, 3, 4}}},
        {"interference", 2, Join({Repeat(interfered, 3), {good}, Repeat(interfered, 4)}), {{1, 2, 3}, {5, 6, 7, 8}}},
        {"no dominant cell", 4, Join({Repeat(noDominant, 3), Repeat(twoClose, 3)}), {{1, 2, 3}}},
        {"missing co-channel neighbour",
         5,
         Join({Repeat(missing, 3), Repeat(listed, 3), Repeat(otherChannel, 3)}),
         {{1, 2, 3}}},
        {"indoor leakage", 6, Join({Repeat(indoor, 3), Repeat(good, 2), Repeat(indoor, 2)}), {{1, 2, 3}}},
        {"pinpoint runs of one and two samples",
         3,
         Join({Repeat(good, 2),
               {indoor},
               Repeat(good, 2),
               Repeat(far, 2),
               Repeat(good, 2),
               Repeat(indoor, 3),
               Repeat(good, 1)}),
         {{3}, {6, 7}}},
        {"no pinpoint at the ends or between two other cells",
         3,
         Join({{indoor}, Repeat(good, 2), {far}, Repeat(indoor, 2), {good}}),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Analysed a = Analyse(c.samples, &cells);
        ASSERT_TRUE(a.data);
        EXPECT_EQ(SegmentsOf(a, c.category), c.expected);
    }
}

// A drive long enough to be read in several stretches at once: every stretch is judged alike, and runs
// and neighbour candidates keep their places across the stretches' ends.
TEST(AutoCoverageProducer, ALongDriveIsJudgedAlikeInEveryStretch)
{
    const FakeCells cells;
    const Drive good = At(1, -80);
    struct Run {
        Drive sample;
        int count;
        int category;  // the segment the run makes, -1 for none
    };
    // A period has 22 samples. Its problem runs have the shortest length that makes a segment, so
    // one sample lost or misjudged at the end of a stretch changes the result. Runs of the same
    // category never touch, even where one period follows another.
    const std::vector<Run> period = {
        {At(1, -80, 5, {{kChannel, 41, -82}}), 3, 5},
        {good, 2, -1},
        {At(1, -100), 3, 0},
        {good, 1, -1},
        {At(1, -80, -5), 3, 2},
        {At(2, -80), 1, 3},
        {good, 1, -1},
        {At(1, -90, 0, {{10063, 5, -92}, {10071, 6, -95}, {kChannel, 9, -96}}), 3, 4},
        {At(3, -80), 3, 1},
        {good, 2, -1},
    };
    // A period begins, at random, with a listed co-channel neighbour instead of a missing one: each
    // stretch hears its own neighbours.
    const Run listed = {At(1, -80, 5, {{kChannel, 40, -81}}), 3, -1};
    // A fixed seed repeats the same drive on each run. The expected segments are collected along
    // with the samples, so they agree whatever is drawn.
    std::mt19937 random(5);
    std::bernoulli_distribution listedFirst(0.5);
    // Gives 2,800 times 22, or 61,600 samples.
    constexpr int kPeriods = 2'800;
    std::vector<Drive> samples;
    std::map<int, Segments> expected;
    for (int p = 0; p < kPeriods; ++p)
        for (const Run& planned : period) {
            // Compares addresses, so planned has to be a reference into period and not a copy. A
            // random value is drawn only for the first run of a period.
            const Run& run = &planned == &period.front() && listedFirst(random) ? listed : planned;
            std::vector<int> ids;
            for (int k = 0; k < run.count; ++k) {
                samples.push_back(run.sample);
                // The size after the push is the MessageID of the sample just added, as DriveLog
                // numbers rows from 1.
                ids.push_back(static_cast<int>(samples.size()));
            }
            if (run.category >= 0)
                expected[run.category].push_back(ids);
        }
    Analysed a = Analyse(samples, &cells);
    ASSERT_TRUE(a.data);
    // No run is planned for category 6, so expected yields an empty list there: the single indoor
    // samples must not count as leakage.
    for (int category = 0; category < 7; ++category)
        EXPECT_EQ(SegmentsOf(a, category), expected[category]) << category;
}

TEST(AutoCoverageProducer, CategoriesThatNeedTheNetworkAreEmptyWithoutIt)
{
    const Drive far = At(3, -80), indoor = At(2, -80);
    const Drive missing = At(1, -80, 5, {{kChannel, 41, -82}});
    // With FakeCells these same runs of three would make segments in categories 1, 6 and 5, so the
    // zeros below come from the null network alone.
    Analysed a = Analyse(Join({Repeat(far, 3), Repeat(indoor, 3), Repeat(missing, 3)}), nullptr);
    ASSERT_TRUE(a.data);
    for (int category : {1, 5, 6})
        EXPECT_EQ(a.data->GetSegmentCount(category), 0) << category;
}

TEST(AutoCoverageProducer, AnalysesOnlyTdScdmaUeStreams)
{
    const Drive weak = At(1, -100);
    // The samples are the same in both calls; only the network name decides whether a result is
    // made.
    EXPECT_EQ(Analyse(Repeat(weak, 3), nullptr, "GSM").data, nullptr);
    EXPECT_NE(Analyse(Repeat(weak, 3), nullptr, "TD-SCDMA").data, nullptr);
}

TEST(AutoCoverageProducer, TheChosenSegmentIsToldToTheOtherObservers)
{
    Analysed a = Analyse(Repeat(At(1, -100), 3), nullptr);
    ASSERT_TRUE(a.data);
    // Starting values differ from the expected -1 and 0, so the check proves that the call writes
    // both outputs even when nothing is chosen.
    int category = 0;
    unsigned short segment = 9;
    a.data->GetCurCategoryAndSegmentNO(category, segment);
    EXPECT_EQ(category, -1);
    EXPECT_EQ(segment, 0);
    a.data->SelectSegment(0, 1, nullptr);
    a.data->GetCurCategoryAndSegmentNO(category, segment);
    EXPECT_EQ(category, 0);
    EXPECT_EQ(segment, 1);
}

TEST(AutoCoverageProducer, OfferedByTheServiceManagerForSlot44)
{
    CServiceManager manager(DefaultCatalog(), {});
    // Collects the numbers the producers themselves report; 44 has to be among them, whatever else
    // is offered.
    std::set<int> slots;
    for (IProducer* producer : manager.GetProducers())
        slots.insert(producer->GetSubjectType());
    EXPECT_TRUE(slots.contains(44));
}
}  // namespace
