// The record loop every layer load runs, over both kinds of subject: how
// often each record is read for empty, one-, two- and many-record subjects.

#include "feedsource/IDataStream.h"
#include "feedsource/LogFixture.h"
#include "feedsource/log/LogFileReader.h"
#include "feedsource/stream/CLogFile.h"
#include "forgeworks/query/CQuerySubject.h"

#include <gtest/gtest.h>

#include <map>

namespace {
// The loop as the loads write it; query-subject loads also count a single record.
std::map<int, int> ReadsPerRecord(ISubject& subject, bool querySubject)
{
    std::map<int, int> reads;
    // n counts the moves that end on the last record, and the loop stops once it reaches 2.
    // Starting at 2 keeps an empty subject, which already answers that it is on its last record,
    // from being read at all.
    int n = subject.IsEmpty() == 1 ? 2 : 0;
    if (querySubject && subject.GetRecordTotal() == 1)
        ++n;
    subject.BeginIteration();
    subject.MoveFirst();
    // With two records, 100 is read and the move to 101 makes n 1; 101 is read, the failed move
    // leaves the cursor there and makes n 2, which ends the loop. A single stream record is read
    // at n 0 and again at n 1, while a query subject starts at 1 and reads it once. The guard ends
    // the loop if a cursor never reports its last record.
    for (int guard = 0; (subject.IsLastRecord() == 0 || n <= 1) && guard < 1000; ++guard) {
        double key = -1;
        if (querySubject)
            subject.GetFieldValue("CellSynIndex", key);
        else
            key = subject.GetCurMessageID();
        ++reads[static_cast<int>(key)];
        subject.MoveNext(1);
        if (subject.IsLastRecord() == 1)
            ++n;
    }
    subject.EndIteration();
    return reads;
}

// Message ids count up from 100, so three records are 100, 101 and 102; none gives a text with
// only the header line.
std::unique_ptr<CLogFile> StreamOf(int records)
{
    std::string text = "MessageID,CI\n";
    for (int i = 0; i < records; ++i)
        text += std::to_string(100 + i) + ",1\n";
    return LogFromText(text);
}

// Uses the same keys from 100 as StreamOf, so one set of expectations serves both kinds of
// subject.
void FillQuery(CQuerySubject& subject, int records)
{
    std::vector<std::vector<SqlValue>> rows;
    for (int i = 0; i < records; ++i)
        rows.push_back({std::int64_t{100 + i}});
    subject.SetRows({{"CellSynIndex", true}}, std::move(rows));
}

// Only the first record's count varies; in subjects of two or more records the later ones are
// expected exactly once.
struct LoopCase {
    int records;
    int streamReadsOfFirst;  // a one-record stream-view subject is read twice
    int queryReadsOfFirst;
};

TEST(SubjectCursor, RecordLoopReadsAsTheLoadsExpect)
{
    for (const LoopCase& c : {LoopCase{0, 0, 0}, LoopCase{1, 2, 1}, LoopCase{2, 1, 1}, LoopCase{7, 1, 1}}) {
        SCOPED_TRACE(c.records);
        const auto log = StreamOf(c.records);
        ISubject* stream = log ? log->GetStreams().begin()->second->GetSubject(1) : nullptr;
        ASSERT_TRUE(stream);
        CQuerySubject query;
        FillQuery(query, c.records);
        for (auto [subject, isQuery, firstReads] :
             {std::tuple{stream, false, c.streamReadsOfFirst},
              std::tuple{static_cast<ISubject*>(&query), true, c.queryReadsOfFirst}}) {
            const std::map<int, int> reads = ReadsPerRecord(*subject, isQuery);
            // The number of keys shows that no record was skipped, and for an empty subject that
            // the loop body never ran.
            ASSERT_EQ(static_cast<int>(reads.size()), c.records);
            for (const auto& [key, count] : reads)
                EXPECT_EQ(count, key == 100 ? firstReads : 1) << key;
        }
    }
}

struct CursorAnswers {
    int isEmpty, isLastAtFirst, moveNextAtLast, isLastAfter;
};

TEST(SubjectCursor, AnswersOnEmptyOneAndLastRecords)
{
    // An empty subject also answers 1 to IsLastRecord, so that answer alone doesn't mean there is
    // a record to read.
    const std::map<int, CursorAnswers> expected = {{0, {1, 1, 0, 1}}, {1, {0, 1, 0, 1}}, {3, {0, 0, 0, 1}}};
    for (const auto& [records, answers] : expected) {
        SCOPED_TRACE(records);
        const auto log = StreamOf(records);
        CQuerySubject query;
        FillQuery(query, records);
        for (ISubject* subject : {log->GetStreams().begin()->second->GetSubject(1), static_cast<ISubject*>(&query)}) {
            subject->BeginIteration();
            subject->MoveFirst();
            EXPECT_EQ(subject->IsEmpty(), answers.isEmpty);
            EXPECT_EQ(subject->IsLastRecord(), answers.isLastAtFirst);
            // Stops at the first move that returns 0, which for empty and one-record subjects is
            // the very first.
            while (subject->MoveNext(1)) {
            }
            const int lastKey = subject->GetCurMessageID();
            EXPECT_EQ(subject->MoveNext(1), answers.moveNextAtLast);
            EXPECT_EQ(subject->IsLastRecord(), answers.isLastAfter);
            EXPECT_EQ(subject->GetCurMessageID(), lastKey);  // the cursor stays on the last record
            subject->EndIteration();
        }
    }
}

// Iterations nest, each with its own position; the host's current record stays.
TEST(SubjectCursor, NestedIterationsKeepTheirPositions)
{
    const auto log = StreamOf(5);
    ISubject* subject = log->GetStreams().begin()->second->GetSubject(1);
    ASSERT_EQ(subject->SelectRecord(103, nullptr), 1);
    subject->BeginIteration();
    EXPECT_EQ(subject->GetCurMessageID(), 103);  // an iteration starts where the host stands
    subject->MoveFirst();
    subject->MoveNext(1);
    EXPECT_EQ(subject->GetCurMessageID(), 101);
    subject->BeginIteration();
    // Moves the inner iteration only: after its end the outer one is still at 101, and after the
    // outer end the host is back at 103.
    ASSERT_EQ(subject->LocateRecord(104), 1);
    EXPECT_EQ(subject->GetCurMessageID(), 104);
    subject->EndIteration();
    EXPECT_EQ(subject->GetCurMessageID(), 101);
    subject->EndIteration();
    EXPECT_EQ(subject->GetCurMessageID(), 103);
    subject->EndIteration();  // an unmatched end does nothing
    EXPECT_EQ(subject->GetCurMessageID(), 103);
}
}  // namespace
