/*
 * Builds small scanner logs as text, runs a producer over them and checks the subject and
 * statistics that it leaves on the stream. ScannerLog turns lists of entries into a log, Analyse
 * passes that log and a producer to AnalyseLog, and the tests read the resulting subject through
 * its record calls. The fixed samples kPolluted, kClean and kWeak decide which messages the
 * analysis should pick, so the expected MessageIDs follow from their places in the list. Later
 * tests cover the rules for running producers on a stream, directly and through CServiceManager,
 * and the removal of advice from a cell's statistics.
 */
#include "LogFixture.h"

#include "feedsource/CServiceManager.h"
#include "feedsource/IDataStream.h"
#include "feedsource/analysis/CScanAnalysisSubject.h"
#include "feedsource/analysis/CStatResult.h"
#include "feedsource/analysis/PilotPollutionProducer.h"
#include "feedsource/analysis/StreamSamples.h"
#include "listenkit/CObserver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {
struct Scanned {
    int channel, code;
    double level;
};

// A scanner log of four entries per sample; sample i has MessageID 10 * (i + 1).
std::string ScannerLog(const std::vector<std::vector<Scanned>>& samples, int streamType = 11)
{
    // No sample may hold more entries than this: the row loop writes the first four and would
    // silently drop a fifth.
    constexpr int kEntries = 4;
    std::string text = "#StreamName=S_Scanner\n#Network=TD-SCDMA\n#StreamType=" + std::to_string(streamType) +
                       "\nMessageID,Longitude,Latitude";
    // The columns are grouped by quantity: four channels, then four codes, then four levels. The
    // row loop below must keep this order, or values land under the wrong names.
    for (const char* prefix : {"UARFCN_Scan_", "CellParameterID_Scan_", "PCCPCH_RSCP_Scan_"})
        for (int i = 1; i <= kEntries; ++i)
            text.append(",").append(prefix).append(std::to_string(i));
    text += "\n";
    for (size_t s = 0; s < samples.size(); ++s) {
        text += std::to_string(10 * (s + 1)) + ",121.47,31.23";
        for (int column = 0; column < 3; ++column)
            for (size_t i = 0; i < kEntries; ++i) {
                text += ",";
                // The comma is written even when the sample has no such entry, so each row keeps 3
                // + 12 fields. An empty sample {} gives twelve empty ones.
                if (i >= samples[s].size())
                    continue;
                const Scanned& e = samples[s][i];
                // The level is a double, so std::to_string writes it with six decimals: -80
                // becomes -80.000000.
                text += column == 0   ? std::to_string(e.channel)
                        : column == 1 ? std::to_string(e.code)
                                      : std::to_string(e.level);
            }
        text += "\n";
    }
    return text;
}

// Four pilots within 6 dB, the strongest not listed first.
const std::vector<Scanned> kPolluted = {{10055, 3, -80}, {10063, 7, -78}, {10071, 9, -83}, {10055, 12, -82}};
// Only two pilots near the main one.
const std::vector<Scanned> kClean = {{10055, 3, -70}, {10063, 7, -72}, {10071, 9, -75}, {10055, 12, -90}};
// Four similar pilots, all too weak.
const std::vector<Scanned> kWeak = {{10055, 3, -96}, {10063, 7, -97}, {10071, 9, -96}, {10055, 12, -98}};

AnalysedLog Analyse(const std::vector<std::vector<Scanned>>& samples, IProducer& producer, int streamType = 11)
{
    return AnalyseLog(ScannerLog(samples, streamType), producer);
}

// What one pass of the record loop saw. The cells are copied, so a reading does not depend on the
// subject's list after the loop has moved on.
struct Reading {
    int messageId;
    CString mainCell;
    int count;
    std::vector<CString> cells;
};

// The record loop of the scanner layers' loads.
std::vector<Reading> ReadAsTheLoadsDo(ISubject& subject)
{
    std::vector<Reading> reads;
    // n counts how often the loop has found itself on the last record after a move. Starting at 2
    // for an empty subject makes the condition false at once, as IsLastRecord is 1 there too.
    int n = subject.IsEmpty() == 1 ? 2 : 0;
    subject.BeginIteration();
    subject.MoveFirst();
    // The loop goes on until n reaches 2, so that the last record is still read after the move
    // onto it. With records 10 and 30 it reads 10, moves (n = 1), reads 30, fails to move (n = 2)
    // and stops. A single record is last from the start and is read twice. The guard ends the loop
    // after 100 reads if the last record is never reported.
    for (int guard = 0; (subject.IsLastRecord() == 0 || n <= 1) && guard < 100; ++guard) {
        const std::vector<CString>* list = subject.GetCellList();
        reads.push_back({subject.GetScanMessageID(), subject.GetMainCell(), subject.GetCellCount(),
                         list ? *list : std::vector<CString>{}});
        EXPECT_EQ(subject.GetCurMessageID(), reads.back().messageId);
        subject.MoveNext(1);
        if (subject.IsLastRecord() == 1)
            ++n;
    }
    subject.EndIteration();
    return reads;
}

// One log and the reads expected of it. The ids come from the samples' places: a polluted sample
// at index 1 has MessageID 20.
struct LoopCase {
    const char* what;
    std::vector<std::vector<Scanned>> samples;
    std::vector<int> readIds;  // MessageIDs in the order the loop reads them
};

TEST(ScanAnalysisSubject, PollutedSamplesReadByTheRecordLoop)
{
    const std::vector<LoopCase> cases = {
        {"no polluted sample", {kClean, kWeak, {}}, {}},
        {"one polluted sample, read twice", {kClean, kPolluted, kWeak}, {20, 20}},
        {"two polluted samples", {kPolluted, kClean, kPolluted}, {10, 30}},
        {"many", {kPolluted, kPolluted, kPolluted, kClean, kPolluted}, {10, 20, 30, 50}},
    };
    // One producer serves all the cases, so a result carried over from an earlier log would show
    // up as wrong ids in a later one.
    PilotPollutionProducer producer;
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.what);
        const AnalysedLog a = Analyse(c.samples, producer);
        ASSERT_TRUE(a.subject);
        EXPECT_EQ(a.subject->GetSubjectType(), PilotPollutionProducer::kSubjectType);
        EXPECT_EQ(a.subject->GetDataStream(), a.stream);
        const std::vector<Reading> reads = ReadAsTheLoadsDo(*a.subject);
        std::vector<int> ids;
        for (const Reading& r : reads) {
            // Each polluted sample here is kPolluted, so each read must give the same cells. Its
            // levels sort to -78 (10063/7), -80 (10055/3), -82 (10055/12) and -83 (10071/9); the
            // first is the main cell and the count of 3 leaves it out.
            ids.push_back(r.messageId);
            // The strongest pilot is the main cell; the others follow strongest first.
            EXPECT_EQ(r.mainCell, "10063/7");
            EXPECT_EQ(r.count, 3);
            EXPECT_EQ(r.cells, (std::vector<CString>{"10055/3", "10055/12", "10071/9"}));
        }
        EXPECT_EQ(ids, c.readIds);
    }
}

// A stream long enough to be judged in several stretches at once lists its polluted samples in
// stream order, each once.
TEST(ScanAnalysisSubject, ALongStreamListsEachPollutedSampleOnceInOrder)
{
    // The fixed seed repeats the same mix of samples on each run, so a failure can be reproduced.
    std::mt19937 random(3);
    std::bernoulli_distribution polluted(0.3);
    std::vector<std::vector<Scanned>> samples;
    std::vector<int> expected;
    for (int s = 0; s < 60'000; ++s) {
        const bool isPolluted = polluted(random);
        samples.push_back(isPolluted ? kPolluted : kClean);
        // The expected ids are gathered while the samples are made, which puts them in stream
        // order. A stretch judged twice, lost or joined out of turn would make the lists differ.
        if (isPolluted)
            expected.push_back(10 * (s + 1));
    }
    PilotPollutionProducer producer;
    const AnalysedLog a = Analyse(samples, producer);
    ASSERT_TRUE(a.subject);
    std::vector<int> listed;
    ForEachSample(*a.subject, [&] { listed.push_back(a.subject->GetScanMessageID()); });
    EXPECT_EQ(listed, expected);
}

// Nothing has moved to a record yet, so the readers must give their empty answers both for a
// subject without records and for one that holds a record.
TEST(ScanAnalysisSubject, AnswersWithoutACurrentRecord)
{
    PilotPollutionProducer producer;
    for (const auto& samples : {std::vector<std::vector<Scanned>>{kClean}, {kPolluted}}) {
        const AnalysedLog a = Analyse(samples, producer);
        SCOPED_TRACE(a.subject->GetRecordTotal());
        EXPECT_EQ(a.subject->GetScanMessageID(), -1);
        EXPECT_EQ(a.subject->GetCurMessageID(), -1);
        EXPECT_EQ(a.subject->GetMainCell(), "");
        EXPECT_EQ(a.subject->GetCellCount(), 0);
        EXPECT_EQ(a.subject->GetCellList(), nullptr);
        // This ties the two answers together for both logs: with no current record, the subject
        // claims to be at its last record just when it is empty.
        EXPECT_EQ(a.subject->IsLastRecord(), a.subject->IsEmpty());
        // MoveNext does not step from nowhere onto the first record; a caller has to use MoveFirst
        // or LocateRecord before it.
        EXPECT_EQ(a.subject->MoveNext(1), 0);
        // The only message in either log is 10, so 20 is not found.
        EXPECT_EQ(a.subject->LocateRecord(20), 0);
    }
}

// The analysis holds messages 10, 30 and 40. Moves made between BeginIteration and EndIteration
// must be undone at the end, so that a layer can walk the records without shifting the one the
// host has selected.
TEST(ScanAnalysisSubject, LocateAndIterationsKeepTheHostsRecord)
{
    PilotPollutionProducer producer;
    const AnalysedLog a = Analyse({kPolluted, kClean, kPolluted, kPolluted}, producer);
    ASSERT_EQ(a.subject->LocateRecord(30), 1);
    a.subject->BeginIteration();
    EXPECT_EQ(a.subject->GetScanMessageID(), 30);  // an iteration starts where the host stands
    EXPECT_EQ(a.subject->LocateRecord(40), 1);
    EXPECT_EQ(a.subject->IsLastRecord(), 1);
    a.subject->EndIteration();
    EXPECT_EQ(a.subject->GetScanMessageID(), 30);
    // A failed search must also leave the current record alone, which the next line checks.
    EXPECT_EQ(a.subject->LocateRecord(20), 0);  // a sample the analysis did not pick
    EXPECT_EQ(a.subject->GetScanMessageID(), 30);
}

// Keeps what it was told: updates holds the subjects as plain pointers, good for comparing
// addresses, while positions takes the MessageID at the moment of the call, because the subject
// may move again later.
class RecordingObserver : public CObserver {
public:
    void Update(ISubject* subject) override { updates.push_back(subject); }
    void UpdatePosition(ISubject* subject) override { positions.push_back(subject->GetCurMessageID()); }
    std::vector<ISubject*> updates;
    std::vector<int> positions;
};

// Selecting a sample makes it the host's current record in the stream as well.
TEST(ScanAnalysisSubject, SelectRecordMovesTheStreamsCurrentRecord)
{
    PilotPollutionProducer producer;
    const AnalysedLog a = Analyse({kPolluted, kClean, kPolluted}, producer);
    ISubject* view = a.stream->GetSubject(1);
    // Layer watches both subjects and the other two watch one each. This shows which subject sent
    // a notification, and whether the sender is left out on both.
    RecordingObserver layer, streamView, analysisView;
    layer.Attach(a.subject);
    layer.Attach(view);
    streamView.Attach(view);
    analysisView.Attach(a.subject);
    EXPECT_EQ(a.subject->SelectRecord(30, &layer), 1);
    EXPECT_EQ(a.subject->GetScanMessageID(), 30);
    EXPECT_EQ(view->GetCurMessageID(), 30);
    EXPECT_EQ(streamView.positions, std::vector<int>{30});
    EXPECT_EQ(analysisView.positions, std::vector<int>{30});
    // Layer was passed as the sender, so it hears from neither subject although it is attached to
    // both.
    EXPECT_TRUE(layer.positions.empty());
    // A message the analysis did not pick still becomes the stream's current one.
    EXPECT_EQ(a.subject->SelectRecord(20, &layer), 1);
    EXPECT_EQ(view->GetCurMessageID(), 20);
    EXPECT_EQ(a.subject->GetScanMessageID(), 30);
    // 25 is in neither the analysis nor the stream, so nothing can be selected.
    EXPECT_EQ(a.subject->SelectRecord(25, &layer), 0);
}

// An analysis with statistics, as the neighbour optimisation leaves them.
class StatisticsProducer : public IProducer {
public:
    int GetSubjectType() const override { return 21; }
    ProducerOutput Produce(IDataStream& stream) override
    {
        ++runs;
        ProducerOutput output;
        // The record list is empty because the test needs only a subject that leads to the
        // statistics through its GetStatKey.
        output.subject = std::make_unique<CScanAnalysisSubject>(stream, 21, 7, std::vector<ScanRecord>{});
        CCellInfoStatResult cell(10001, 1.5);
        cell.AddOptAdvice({"保持邻区关系", -255, 10002, "TD-SCDMA"});
        output.statistics = std::make_unique<CStatResult>();
        output.statistics->SetNCellOptStatResult({cell});
        return output;
    }
    // Lets the test tell a second Run that kept the old result from one that called Produce again.
    int runs = 0;
};

// A stream runs a producer only after AddProducer, and a repeated Run keeps the first result.
// Callers may therefore hold on to the subject across repeated runs.
TEST(StreamProducers, RunOnlyWhenGivenAndKeepWhatTheyMade)
{
    CServiceManager services(DefaultCatalog(), {});
    const std::vector<IProducer*>& producers = services.GetProducers();
    const auto offered = std::find_if(producers.begin(), producers.end(), [](IProducer* producer) {
        return producer->GetSubjectType() == PilotPollutionProducer::kSubjectType;
    });
    // The iterator is dereferenced next, so a missing producer has to end the test here.
    ASSERT_NE(offered, producers.end());
    IProducer* pollution = *offered;

    const auto log = LogFromText(ScannerLog({kPolluted}));
    IDataStream* stream = log->GetStreams().begin()->second;
    EXPECT_EQ(stream->GetSubject(PilotPollutionProducer::kSubjectType), nullptr);
    EXPECT_EQ(stream->GetProducerRunner()->Run(pollution), 0);  // not given to the stream
    stream->AddProducer(pollution);
    // Adding the same producer again is accepted and does not stop it from running.
    stream->AddProducer(pollution);
    EXPECT_EQ(stream->GetProducerRunner()->Run(pollution), 1);
    ISubject* made = stream->GetSubject(PilotPollutionProducer::kSubjectType);
    ASSERT_TRUE(made);
    // Run answers 1 here as well, though nothing new is made: the next line finds the subject at
    // the same address.
    EXPECT_EQ(stream->GetProducerRunner()->Run(pollution), 1);
    EXPECT_EQ(stream->GetSubject(PilotPollutionProducer::kSubjectType), made);
    EXPECT_EQ(stream->GetStatResult(made->GetStatKey()), nullptr);  // pilot pollution has no statistics

    StatisticsProducer statistics;
    stream->AddProducer(&statistics);
    stream->GetProducerRunner()->Run(&statistics);
    stream->GetProducerRunner()->Run(&statistics);
    EXPECT_EQ(statistics.runs, 1);
    ISubject* optimisation = stream->GetSubject(21);
    ASSERT_TRUE(optimisation);
    CStatResult* result = stream->GetStatResult(optimisation->GetStatKey());
    ASSERT_TRUE(result);
    ASSERT_EQ(result->GetNCellOptStatResult().size(), 1u);
    EXPECT_EQ(result->GetNCellOptStatResult()[0].GetSCellCI(), 10001);
    EXPECT_EQ(stream->GetStatResult(99), nullptr);
}

// The host activates a stream with an analysis's key: the analysis is made, and made again when
// shown, its observers kept and told of the new one; the stream view's record moves reach them.
TEST(StreamProducers, ActivatingAStreamWithAnAnalysisKeyRunsItsProducer)
{
    CServiceManager services(DefaultCatalog(), {});
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "activate_scanner.csv";
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before OpenLog reads it.
    std::ofstream(path) << ScannerLog({kPolluted, kClean, kPolluted});
    std::vector<LogIssue> issues;
    ASSERT_NE(services.OpenLog(path.string(), issues), nullptr);
    std::filesystem::remove(path);
    IDataStream* stream = services.GetDataStream("S_Scanner");
    ASSERT_TRUE(stream);
    EXPECT_EQ(services.ActivateStream("S_Scanner", 99, 0), 0);  // no producer makes it
    EXPECT_EQ(services.ActivateStream("S_Scanner", PilotPollutionProducer::kSubjectType, 0), 1);
    ISubject* first = stream->GetSubject(PilotPollutionProducer::kSubjectType);
    ASSERT_TRUE(first);
    RecordingObserver layer;
    layer.Attach(first);
    EXPECT_EQ(services.ActivateStream("S_Scanner", PilotPollutionProducer::kSubjectType, 0), 1);
    EXPECT_EQ(stream->GetSubject(PilotPollutionProducer::kSubjectType), first);
    EXPECT_TRUE(layer.updates.empty());
    // With 1 as the last argument the analysis is made again, where 0 left the existing one in
    // place and told no observer. The pointer first is not used after this call, since the subject
    // it names may be gone.
    EXPECT_EQ(services.ActivateStream("S_Scanner", PilotPollutionProducer::kSubjectType, 1), 1);
    ISubject* again = stream->GetSubject(PilotPollutionProducer::kSubjectType);
    EXPECT_EQ(layer.GetSubjects(), std::vector<ISubject*>{again});
    EXPECT_EQ(layer.updates, std::vector<ISubject*>{again});

    ISubject* view = stream->GetSubject(IDataStream::kStreamViewSubject);
    // No sender is given, so no observer is left out of the notification.
    view->SelectRecord(30, nullptr);
    view->SelectRecord(20, nullptr);  // a sample the analysis did not pick
    EXPECT_EQ(layer.positions, std::vector<int>{30});
}

// Types 11 and 14 get a subject and types 1 and 3 get none, with the same polluted sample in each
// log. The type alone decides.
TEST(StreamProducers, PilotPollutionAnalysesScannerStreamsOnly)
{
    PilotPollutionProducer producer;
    for (int type : {1, 3, 11, 14}) {
        SCOPED_TRACE(type);
        const AnalysedLog a = Analyse({kPolluted}, producer, type);
        EXPECT_EQ(a.subject != nullptr, type == 11 || type == 14);
    }
}

// Both pieces of advice name cell 20001 and differ in the LAC, so a match needs both numbers. -255
// matches neither, 4101 removes the second, and asking again finds nothing left to remove.
TEST(CellInfoStatResult, DeletesOnlyTheAdviceOfThatNeighbour)
{
    CCellInfoStatResult cell(10001, 2.0);
    cell.AddOptAdvice({"删除邻区关系", 4100, 20001, "GSM"});
    cell.AddOptAdvice({"建立邻区关系", 4101, 20001, "GSM"});
    EXPECT_FALSE(cell.DeleteOptAdvice(20001, -255));
    EXPECT_TRUE(cell.DeleteOptAdvice(20001, 4101));
    EXPECT_FALSE(cell.DeleteOptAdvice(20001, 4101));
    ASSERT_EQ(cell.GetOptAdvice().size(), 1u);
    EXPECT_EQ(cell.GetOptAdvice()[0].nLAC, 4100);
}
}  // namespace
