/*
 * Feeds short logs, written as strings, to the log reader and checks both halves of what it gives:
 * the streams that could be loaded and the issues met on the way. Tests about issues call
 * LogFileReader::ReadText and look at the LogReadResult itself; tests about finished logs go
 * through LogFromText and read by cursor and field name. Both use the default column catalog,
 * which decides how a column's text is judged. Expected issue lines count from 1 in the whole
 * text, key lines and blank lines included, so a change to a test's text also moves its expected
 * lines.
 */
#include "LogFixture.h"

#include "feedsource/IDataStream.h"
#include "feedsource/IMessageCursor.h"
#include "feedsource/log/LogNotices.h"
#include "feedsource/log/LogParser.h"

#include <gtest/gtest.h>

namespace {
const char* const kHeader = "#StreamName=UE1\n#Network=TD-SCDMA\nMessageID,Longitude,Latitude,PCCPCH_RSCP,Time\n";

// A faulty row and the whole message it must give, compared exactly.
struct BadRowCase {
    const char* row;
    const char* message;
};

// Each bad row is reported with its line (5: after four header lines) and skipped; the good rows around it load.
TEST(LogReader, BadRowsAreReportedWithTheirLineAndSkipped)
{
    // The cases fail at different stages: field count, number, message order, position range,
    // quoting, encoding. 1e999 is well formed but overflows a double, so it counts as no number.
    // An ID equal to the one before it is refused too, as the second 1 shows. 181.0 and -91 lie
    // just past the 180 and 90 degree bounds.
    const BadRowCase cases[] = {
        {"2,121.5,31.2", "应有 5 个字段，实有 3 个"},
        {"2,121.5,31.2,abc,t", "列 'PCCPCH_RSCP'：'abc' 不是数值"},
        {"2,121.5,31.2,1e999,t", "列 'PCCPCH_RSCP'：'1e999' 不是数值"},
        {"1,121.5,31.2,-80,t", "MessageID 1 应大于前一条消息的 1"},
        {"1.5,121.5,31.2,-80,t", "MessageID '1.5' 不是有效的编号"},
        {"x,121.5,31.2,-80,t", "列 'MessageID'：'x' 不是数值"},
        {"2,181.0,31.2,-80,t", "经纬度超出范围"},
        {"2,121.5,-91,-80,t", "经纬度超出范围"},
        {"2,121.5,31.2,-80,\"t", "引号没有闭合"},
        {"2,121.5,31.2,-80,\xFF", "列 'Time'：文本既不是 UTF-8 也不是 GBK"},
    };
    for (const BadRowCase& c : cases) {
        SCOPED_TRACE(c.row);
        auto catalog = DefaultCatalog();
        // The row after the bad one shows that reading recovers: an open quote ends with its own
        // line and does not swallow row 3, and row 3 is still greater than 1, the last ID
        // accepted.
        const LogReadResult result = LogFileReader::ReadText(
            std::string(kHeader) + "1,121.5,31.2,-80,t\n" + c.row + "\n3,121.6,31.3,-90,u\n", "drive.csv", *catalog);
        // Exactly one issue: a bad row is given up at its first problem. The assertion is fatal
        // because the next lines index the list.
        ASSERT_EQ(result.issues.size(), 1u);
        EXPECT_EQ(result.issues[0].file, "drive.csv");
        EXPECT_EQ(result.issues[0].line, 5);
        EXPECT_EQ(result.issues[0].message, c.message);
        ASSERT_EQ(result.streams.size(), 1u);
        EXPECT_EQ(result.streams[0]->MessageIds().Values(), (std::vector<int>{1, 3}));
    }
}

// Problems past the first thousand are counted in one closing record, not kept one by one.
TEST(LogReader, ProblemsPastTheListedOnesAreSummedUp)
{
    std::string text = std::string(kHeader) + "1,121.5,31.2,-80,t\n";
    for (int i = 0; i < 1500; ++i)
        text += "2,121.5,31.2\n";
    auto catalog = DefaultCatalog();
    const LogReadResult result = LogFileReader::ReadText(text, "drive.csv", *catalog);
    // A thousand single records and the closing one.
    ASSERT_EQ(result.issues.size(), 1001u);
    // Index 999 is the thousandth bad row: 5 + 999 = 1004.
    EXPECT_EQ(result.issues[999].line, 1004);
    EXPECT_EQ(result.issues.back().line, 0);
    EXPECT_EQ(result.issues.back().message, "另有 500 处问题未列出");
    // Summing count gives the true number of problems however they are listed: 1000 records of one
    // and a last one of 500.
    std::size_t total = 0;
    for (const LogIssue& issue : result.issues)
        total += issue.count;
    EXPECT_EQ(total, 1500u);
    ASSERT_EQ(result.streams.size(), 1u);
    EXPECT_EQ(result.streams[0]->MessageIds().Values(), (std::vector<int>{1}));
}

// Empty text, keys without a column row and blank lines end the same way: no stream and one issue.
TEST(LogReader, MissingHeaderAndEmptyTextAreReported)
{
    auto catalog = DefaultCatalog();
    for (const char* text : {"", "#StreamName=UE1\n#Network=GSM\n", "\n\n"}) {
        const LogReadResult result = LogFileReader::ReadText(text, "empty.csv", *catalog);
        EXPECT_TRUE(result.streams.empty());
        ASSERT_EQ(result.issues.size(), 1u) << text;
        EXPECT_EQ(result.issues[0].message, "缺少表头行");
    }
}

// Text that is no log stops the reading where that shows, at most a line's limit in: without
// a first header row no stream is left, a later section keeps the streams before it.
TEST(LogReader, TextThatIsNoLogStopsTheReading)
{
    const std::string comment = "#a comment line\n";
    std::string comments;
    while (comments.size() <= LogParser::kMaxLineBytes)
        comments += comment;
    // The division is exact, since the text is whole comment lines; it gives the line in which the
    // limit is passed, where the issue is expected.
    const int lastComment = static_cast<int>(comments.size() / comment.size());
    struct Case {
        std::string text;
        int line;
        const char* message;
        size_t streams;
    };
    const Case cases[] = {
        {std::string(2 << 20, '\0'), 1, "前 1 MiB 内没有表头行", 0},
        {std::string(3, '\0') + "\n1,2\n", 1, "表头中有控制字符", 0},
        {comments + "MessageID\n1\n", lastComment, "前 1 MiB 内没有表头行", 0},
        {"#StreamName=A\n\"MessageID,CI\n1,2\n", 2, "表头中的引号没有闭合", 0},
        {"MessageID\n1\n#StreamName=B\nMessage\x01ID\n2\n", 4, "表头中有控制字符", 1},
    };
    auto catalog = DefaultCatalog();
    for (const Case& c : cases) {
        // Some of these texts are over a mebibyte, so the trace shows just their start.
        SCOPED_TRACE(c.text.substr(0, 40));
        const LogReadResult result = LogFileReader::ReadText(c.text, "drive.csv", *catalog);
        EXPECT_EQ(result.streams.size(), c.streams);
        EXPECT_EQ(LinesAndMessages(result.issues), (IssueLines{{c.line, c.message}}));
    }
}

// A log that is usable as read says what was done: a header without rows, messages numbered
// for want of a MessageID column. Rows that were there but bad are reported as such only.
TEST(LogReader, StreamsWithoutRowsOrMessageIdsAreNoted)
{
    struct Case {
        const char* text;
        IssueLines issues;
    };
    // A notice names the line of the column row, not of the keys above it: 2 in the first case, 2
    // and 4 for the two sections of the last. The blank line in the first case is no row. In the
    // third and fourth no row loads either, yet the bad value is the sole issue.
    const Case cases[] = {
        {"#StreamName=UE1\nMessageID,CI\n\n", {{2, LogNotice::kNoRows}}},
        {"CI,PCCPCH_RSCP\n10,-80\n11,-81\n", {{1, LogNotice::kNoMessageId}}},
        {"MessageID,CI\n1,abc\n", {{2, "列 'CI'：'abc' 不是数值"}}},
        {"CI\nabc\n", {{2, "列 'CI'：'abc' 不是数值"}}},
        {"#StreamName=A\nMessageID,CI\n#StreamName=B\nCI\n5\n",
         {{2, LogNotice::kNoRows}, {4, LogNotice::kNoMessageId}}},
    };
    auto catalog = DefaultCatalog();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const LogReadResult result = LogFileReader::ReadText(c.text, "drive.csv", *catalog);
        // A section with a valid column row gives a stream even when none of its rows load.
        EXPECT_FALSE(result.streams.empty());
        EXPECT_EQ(LinesAndMessages(result.issues), c.issues);
    }
}

TEST(LogReader, SectionsBecomeStreamsOrderedByNameWithTheirKeys)
{
    // Zeta comes first in the text and Alpha first in the streams. Alpha's lines partly end in
    // CRLF, so its position key, last column name and last value must be read without the CR.
    const auto log = LogFromText("#StreamName=Zeta\n#Network=TD-SCDMA\n#StreamType=1\nMessageID,CI\n1,10\n2,11\n"
                                 "#StreamName=Alpha\n#Network=TD-SCDMA\n#StreamType=11\n#HasPosition=0\r\n"
                                 "MessageID,UARFCN_Scan_1,UARFCN_Scan_2,CellParameterID_Scan_1\r\n5,10055,10063,7\r\n");
    ASSERT_TRUE(log);
    const auto& streams = log->GetStreams();
    ASSERT_EQ(streams.size(), 2u);
    EXPECT_EQ(streams.begin()->first, "Alpha");
    IDataStream* scanner = streams.begin()->second;
    EXPECT_EQ(scanner->GetStreamType(), 11);
    EXPECT_EQ(scanner->HasPosition(), 0);
    // Numbered columns count under their common name: UARFCN_Scan_1 and _2 give 2. The shorter
    // UARFCN gives 0, so a shared beginning is not enough.
    EXPECT_EQ(scanner->GetFieldCount("UARFCN_Scan"), 2);
    EXPECT_EQ(scanner->GetFieldCount("UARFCN"), 0);
    EXPECT_EQ(scanner->GetMessageCount(), 1);
    IDataStream* ue = streams.at("Zeta");
    EXPECT_EQ(ue->GetProtocolName(), "TD-SCDMA");
    EXPECT_EQ(ue->GetMessageCount(), 2);
    EXPECT_EQ(ue->GetSourceFile(), log.get());
}

TEST(LogReader, QuotedFieldsAndGbkTextAreRead)
{
    // "小区" in GBK, in a quoted field holding a comma.
    const std::string gbkName = "\xD0\xA1\xC7\xF8";
    // The row is 1, a quoted name and 12. The comma inside the quotes belongs to the name, and the
    // doubled quote stands for a single one.
    const auto log = LogFromText("MessageID,SiteName,CI\n1,\"" + gbkName + ",A\"\"B\",12\n");
    ASSERT_TRUE(log);
    IMessageCursor* cursor = log->GetStreams().begin()->second->GetMessageCursor();
    EXPECT_EQ(cursor->GetFieldText("SiteName"), "小区,A\"B");
    // The CI value is found by number here; getting 12 also shows that the quoted comma did not
    // shift the columns.
    EXPECT_EQ(cursor->GetIEText(146), "12");
}

TEST(LogReader, MessagesWithoutIdsAreNumberedFromZero)
{
    // The cursor belongs to the log's stream, so the log is held for the whole test.
    const auto log = LogFromText("CI,PCCPCH_RSCP\n10,-80\n11,-81\n");
    ASSERT_TRUE(log);
    IMessageCursor* cursor = log->GetStreams().begin()->second->GetMessageCursor();
    EXPECT_EQ(cursor->GetMessageID(), 0);
    // The numbers given also answer as a MessageID field, though the text has no such column.
    EXPECT_EQ(cursor->GetFieldText("MessageID"), "0");
    cursor->MoveNext();
    EXPECT_EQ(cursor->GetMessageID(), 1);
    EXPECT_EQ(cursor->IsLastMessage(), 1);
    // On the last message MoveNext returns 0 instead of moving on.
    EXPECT_EQ(cursor->MoveNext(), 0);
}
}  // namespace

namespace {
// Real-sized identities: E-UTRAN cell ids of one site differ in their last digits only, far
// above what a float keeps exactly.
TEST(LogReader, IdentitiesAreKeptExactlyAndMustBeIntegers)
{
    auto catalog = DefaultCatalog();
    const std::string header =
        "#StreamName=UE1\n#Network=LTE\nMessageID,Longitude,Latitude,LTEServCI,EARFCN_DL,Cell_ID,PBCH_RSRP\n";
    const LogReadResult result = LogFileReader::ReadText(header + "1,121.5,31.2,168962068,38950,301,-85.5\n"
                                                                  "2,121.5,31.2,168962069,38950,302,-86.25\n"
                                                                  "3,121.5,31.2,268435455,38950,,-87\n"
                                                                  "4,121.5,31.2,16896206.5,38950,303,-88\n",
                                                         "lte.csv", *catalog);
    ASSERT_EQ(result.issues.size(), 1u);
    EXPECT_EQ(result.issues[0].line, 7);
    EXPECT_EQ(result.issues[0].message, "列 'LTEServCI'：'16896206.5' 不是整数");
    ASSERT_EQ(result.streams.size(), 1u);
    const LogStreamData& stream = *result.streams[0];
    const LogColumn* ci = stream.ColumnByName("LTEServCI");
    ASSERT_NE(ci, nullptr);
    EXPECT_EQ(ci->Kind(), LogColumnKind::Integer);
    EXPECT_EQ(ci->Number(0), 168962068.0);
    EXPECT_EQ(ci->Number(1), 168962069.0);
    EXPECT_EQ(ci->Number(2), 268435455.0);
    EXPECT_EQ(ci->Format(1), "168962069");
    const LogColumn* code = stream.ColumnByName("Cell_ID");
    // An empty field is no error: the row loads and the gap reads as NaN, so it cannot be taken
    // for cell 0.
    EXPECT_TRUE(std::isnan(code->Number(2))) << "a missing identity stays missing";
    EXPECT_FALSE(code->HasValue(2));
    // Measured values stay compact.
    EXPECT_EQ(stream.ColumnByName("PBCH_RSRP")->Kind(), LogColumnKind::Float);
}
}  // namespace
