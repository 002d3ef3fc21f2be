// The log read on several threads gives what the serial reading gives: the same streams, rows,
// values, problems and line numbers, wherever the blocks that it reads apart begin and end.
#include "LogFixture.h"

#include "afx/core/Gbk.h"
#include "feedsource/log/LogParser.h"
#include "make-project/SampleProject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// Everything a reading gives, one line of text per stream key, column, row and issue.
std::vector<std::string> Described(const LogReadResult& result)
{
    // The order is fixed: for each stream its header, columns and rows, then all issues. Two
    // readings are the same exactly when these lists are.
    std::vector<std::string> lines;
    for (const auto& stream : result.streams) {
        const LogStreamHeader& h = stream->Header();
        std::ostringstream header;
        header << "stream " << h.name << " | " << h.network << " | " << h.streamType << h.hasPosition << h.routeBased
               << " | " << h.placePath << " | " << stream->RowCount() << " rows";
        lines.push_back(header.str());
        for (size_t c = 0; c < stream->ColumnCount(); ++c) {
            const LogColumn& column = stream->Column(c);
            // The kind is part of the line, so a column read as Integer one way and Float the
            // other differs even where the values print alike.
            lines.push_back("column " + column.Name() + " " + std::to_string(column.IEID()) + " " +
                            std::to_string(static_cast<int>(column.Kind())));
        }
        for (size_t row = 0; row < stream->RowCount(); ++row) {
            // The message ID comes from the stream, so numbers given for want of a MessageID
            // column are compared too.
            std::string line = std::to_string(stream->MessageIds()[row]) + ":";
            for (size_t c = 0; c < stream->ColumnCount(); ++c)
                line += " [" + stream->Column(c).Format(row) + "]";
            lines.push_back(line);
        }
    }
    // The count is included because the closing record of a long list stands for many problems.
    for (const LogIssue& issue : result.issues)
        lines.push_back(issue.file + ":" + std::to_string(issue.line) + ": " + issue.message + " x" +
                        std::to_string(issue.count));
    return lines;
}

// The first line where the readings differ, so that a failure says where.
void ExpectSameReading(const LogReadResult& serial, const LogReadResult& parallel)
{
    const std::vector<std::string> expected = Described(serial);
    const std::vector<std::string> actual = Described(parallel);
    // The common part is compared first, so a missing or extra row shows at its own place and not
    // just as a different size. A fatal assertion leaves this function alone; the caller goes on
    // with its next case.
    for (size_t i = 0; i < std::min(expected.size(), actual.size()); ++i)
        ASSERT_EQ(expected[i], actual[i]) << "line " << i;
    EXPECT_EQ(expected.size(), actual.size());
}

// Options for one way of cutting the text; the rest keeps its defaults.
LogReadOptions Parallel(size_t blockBytes, unsigned threads)
{
    LogReadOptions options;
    options.blockBytes = blockBytes;
    options.threads = threads;
    return options;
}

// The reading that the others are measured against.
LogReadOptions Serial()
{
    LogReadOptions options;
    options.parallel = false;
    return options;
}

// Two sections with a bad row of every kind, CRLF and LF line ends, quoted fields with commas
// and doubled quotes, texts of several bytes a character, a MessageID that does not increase.
const std::string kDamagedLog = "#StreamName=UE1\n#Network=TD-SCDMA\n#Bogus=1\n"
                                "MessageID,Longitude,Latitude,PCCPCH_RSCP,CI,SiteName,Time\n"
                                "1,121.5,31.2,-80.5,10,\"小区,A\"\"B\",08:00:01\r\n"
                                "2,121.5,31.2,abc,10,站,08:00:02\n"
                                "3,121.5,31.2,-81,10.5,站,08:00:03\n"
                                "\n"
                                "4,121.5,31.2,-82,11,\"未闭合,08:00:04\n"
                                "5,121.6,31.3,-83,11,\"小区二\",08:00:05\r\n"
                                "5,121.6,31.3,-84,11,x,08:00:06\n"
                                "4,121.6,31.3,-84,11,x,08:00:06\n"
                                "6,121.6,31.3,,12,,08:00:07\n"
                                "7,121.6,31.3,-85\n"
                                "x,121.6,31.3,-85,12,y,t\n"
                                "8,121.7,-91,-86,13,区,08:00:08\n"
                                "9,181,31.4,-87,13,\"引号\"\"内\",08:00:09\r\n"
                                "10,121.7,31.4,-88.25,14,末,08:00:10\n"
                                "#StreamName=UE2\n"
                                "CI,PCCPCH_RSCP,SiteName\n"
                                "20,-70,甲\n21,bad,乙\n22,-72,丙丁";

// A damaged text and the name under which its failures are traced.
struct DamagedCase {
    const char* name;
    std::string text;
};

std::vector<DamagedCase> DamagedLogs()
{
    // 1200 bad rows and an overlong one pass the thousand that are listed, so the closing record
    // must agree as well. The long row is two bytes over the limit, for its "3,". The row and the
    // section after it show that reading picks up again.
    std::string manyProblems = "MessageID,PCCPCH_RSCP\n1,-80\n";
    for (int i = 0; i < 1200; ++i)
        manyProblems += "2,x\n";
    manyProblems += "3," + std::string(LogParser::kMaxLineBytes, '9') + "\n4,-81\n#StreamName=B\nMessageID\n1\n";
    // The GBK text is the same log with two bytes for each Chinese character instead of three. The
    // cut one loses the last byte of its final character and has no line break at its end.
    return {
        {"UTF-8", kDamagedLog},
        {"GBK", *afx::Utf8ToGbk(kDamagedLog)},
        {"cut inside its last character", kDamagedLog.substr(0, kDamagedLog.size() - 1)},
        {"more problems than are listed and an overlong row", manyProblems},
    };
}

// Where the first block is to end: a read of that many bytes ends there.
std::vector<std::pair<std::string, size_t>> Boundaries(const std::string& text)
{
    // A block as long as the text leaves nothing to join.
    std::vector<std::pair<std::string, size_t>> boundaries = {{"at the end", text.size()}};
    // The first block ends the given number of bytes into the first match; for "\r\n" and 1 that
    // is between CR and LF. A marker the text does not hold, such as UTF-8 bytes in the GBK log,
    // adds no case.
    const auto after = [&](const char* name, const std::string& marker, size_t into) {
        const size_t at = text.find(marker);
        if (at != std::string::npos)
            boundaries.emplace_back(name, at + into);
    };
    // Three bytes are the quote and two of the three bytes of the first character, so this cut
    // splits both the quoted field and a character.
    after("inside a quote", "\"小区", 3);
    after("inside a quote", "\"\xD0\xA1", 2);  // the same in GBK
    after("at a CRLF", "\r\n", 1);
    after("inside a UTF-8 character", "站", 1);
    after("inside a row of the next section", "\n21,", 3);
    after("at a key line", "#StreamName", 0);
    // The second row numbered 5 starts a new block, while the 5 it must be checked against lies in
    // the block before.
    after("before a MessageID that does not increase", "\n5,121.6,31.3,-84", 1);
    // 4828 bytes come before this row, so the block size is 4833 and the mebibyte that follows is
    // far longer than one block.
    after("inside the overlong row", "3,999", 5);
    // Blocks shorter than a row spread it over several; at one byte there is a cut between every
    // two bytes.
    for (size_t bytes : {1, 2, 3, 5, 8, 13, 64})
        boundaries.emplace_back("every " + std::to_string(bytes) + " bytes", bytes);
    return boundaries;
}

TEST(ParallelLogReading, DamagedLogsReadAsSerially)
{
    auto catalog = DefaultCatalog();
    for (const DamagedCase& log : DamagedLogs()) {
        SCOPED_TRACE(log.name);
        // Read once per log, then compared with each block size and thread count.
        const LogReadResult serial = LogFileReader::ReadText(log.text, "damaged.csv", *catalog, Serial());
        // A log without problems would leave the merging of issues untested.
        ASSERT_FALSE(serial.issues.empty());
        for (const auto& [where, bytes] : Boundaries(log.text)) {
            SCOPED_TRACE(where);
            // One thread tests the cutting and joining alone; three add blocks that may finish out
            // of order.
            for (unsigned threads : {1u, 3u})
                ExpectSameReading(serial,
                                  LogFileReader::ReadText(log.text, "damaged.csv", *catalog, Parallel(bytes, threads)));
        }
    }
}

// The damaged log as a file: the same problems, named by the file's path.
TEST(ParallelLogReading, ADamagedFileReadsAsSerially)
{
    // The process id keeps test processes that run at the same time off each other's file.
    const fs::path path = fs::temp_directory_path() / ("damaged_" + std::to_string(::getpid()) + ".csv");
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before it is read.
    std::ofstream(path, std::ios::binary) << kDamagedLog;
    auto catalog = DefaultCatalog();
    const LogReadResult serial = LogFileReader::ReadFile(path.string(), *catalog, Serial());
    // 40 bytes are less than most of the log's rows, so rows are cut here too.
    ExpectSameReading(serial, LogFileReader::ReadFile(path.string(), *catalog, Parallel(40, 4)));
    // Options left at their defaults must give the same.
    ExpectSameReading(serial, LogFileReader::ReadFile(path.string(), *catalog));
    // Reached even when the readings differ, as a failed comparison returns only from
    // ExpectSameReading.
    fs::remove(path);
}

// The sample project's logs (UE, scanner, GSM, LTE) read the same in blocks of any size.
TEST(ParallelLogReading, SampleLogsReadAsSerially)
{
    const fs::path root = fs::temp_directory_path() / ("parallel_logs_" + std::to_string(::getpid()));
    SampleProjectOptions options;
    options.sites = 12;
    options.messages = 3000;
    const SampleProjectResult project = SampleProject::Make(root.string(), options);
    // Without logs the loop would pass and check nothing.
    ASSERT_FALSE(project.logs.empty());
    auto catalog = DefaultCatalog();
    for (const std::string& log : project.logs) {
        SCOPED_TRACE(log);
        const LogReadResult serial = LogFileReader::ReadFile(log, *catalog, Serial());
        ASSERT_FALSE(serial.streams.empty());
        // Enough rows for 4096-byte blocks to cut the first stream in many places.
        ASSERT_GT(serial.streams[0]->RowCount(), 1000u);
        // From many small blocks to the default size, with the thread count held at four.
        for (size_t bytes : {size_t{4096}, size_t{65536}, LogReadOptions().blockBytes})
            ExpectSameReading(serial, LogFileReader::ReadFile(log, *catalog, Parallel(bytes, 4)));
    }
    fs::remove_all(root);
}
}  // namespace
