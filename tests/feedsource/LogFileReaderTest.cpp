// The log reader on files: only regular files are read, and however large a file is, the
// reader keeps no more of a line than a log's line may hold.
#include "LogFixture.h"

#include "feedsource/log/LogParser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr size_t kLimit = LogParser::kMaxLineBytes;

class LogFileReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "logfile_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::string PathOf(const std::string& name) const { return (m_folder / name).string(); }
    std::string Write(const std::string& name, const std::string& text) const
    {
        const std::string path = PathOf(name);
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    LogReadResult Read(const std::string& path) const { return LogFileReader::ReadFile(path, *m_catalog); }

    std::filesystem::path m_folder;
    std::shared_ptr<const ILogColumnCatalog> m_catalog = DefaultCatalog();
};

long PeakKilobytes()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A FIFO would block in open, a device never end: each is refused before it is read.
TEST_F(LogFileReaderTest, OnlyRegularFilesAreRead)
{
    const std::string fifo = PathOf("fifo.csv");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = PathOf("folder.csv");
    std::filesystem::create_directory(folder);
    for (const std::string& path : {folder, fifo, std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        const LogReadResult result = Read(path);
        EXPECT_TRUE(result.streams.empty());
        EXPECT_EQ(LinesAndMessages(result.issues), (IssueLines{{0, "不是普通文件"}}));
        for (const LogIssue& issue : result.issues)
            EXPECT_EQ(issue.file, path);
    }
}

// 1 GiB of NULs without a line break (a sparse file, so the test writes nothing): refused
// once a header could have ended, without reading the rest into memory.
TEST_F(LogFileReaderTest, AHugeFileWithoutALineBreakIsRefusedEarly)
{
    const std::string path = PathOf("zeros.csv");
    std::filesystem::resize_file(Write("zeros.csv", ""), std::uintmax_t{1} << 30);
    const long peakBefore = PeakKilobytes();
    const LogReadResult result = Read(path);
    EXPECT_LT(PeakKilobytes() - peakBefore, 64 * 1024);
    EXPECT_TRUE(result.streams.empty());
    EXPECT_EQ(LinesAndMessages(result.issues), (IssueLines{{1, "前 1 MiB 内没有表头行"}}));
}

// A row line across the reader's 4 MiB chunks: kept up to the limit, one byte more is skipped.
TEST_F(LogFileReaderTest, ARowLongerThanTheLimitIsSkippedAcrossChunks)
{
    const std::string start = "MessageID,Note\n1,a\n";
    const size_t padding = (4 << 20) - start.size() - kLimit / 2;  // blank lines, passed over
    const int longLine = 2 + static_cast<int>(padding) + 1;
    struct Case {
        size_t length;
        std::vector<int> messages;
        IssueLines issues;
    };
    const Case cases[] = {
        {kLimit, {1, 2, 3}, {}},
        {kLimit + 1, {1, 3}, {{longLine, "行长超过 1 MiB，已跳过"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string note(c.length - 2, 'x');
        const LogReadResult result =
            Read(Write("long.csv", start + std::string(padding, '\n') + "2," + note + "\n3,c\n"));
        ASSERT_EQ(result.streams.size(), 1u);
        const LogStreamData& stream = *result.streams[0];
        EXPECT_EQ(stream.MessageIds().Values(), c.messages);
        EXPECT_EQ(stream.ColumnByName("Note")->Format(1) == note, c.messages.size() == 3);
        EXPECT_EQ(LinesAndMessages(result.issues), c.issues);
    }
}
}  // namespace
