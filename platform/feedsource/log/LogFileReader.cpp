#include "feedsource/log/LogFileReader.h"

#include "feedsource/log/LogBlockCutter.h"
#include "feedsource/log/LogLineSplitter.h"
#include "feedsource/log/LogParser.h"
#include "feedsource/log/ParallelLogReading.h"
#include "feedsource/log/ReadingThreads.h"

#include "afx/core/RegularFile.h"
#include "afx/core/Utf8.h"

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

namespace {
// The serial reading's chunks; the first of them decides the encoding of a file.
constexpr size_t kChunkSize = 4 << 20;

std::string BaseName(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string_view WithoutBom(std::string_view text)
{
    return text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
}

// A chunk that more text follows may end inside a character: its last three bytes get the
// benefit of the doubt.
bool LooksLikeUtf8(std::string_view text, bool whole)
{
    for (size_t cut = 0; cut <= (whole ? 0 : 3) && cut <= text.size(); ++cut)
        if (afx::IsValidUtf8(text.substr(0, text.size() - cut)))
            return true;
    return false;
}

LogReadResult Finished(LogParser& parser)
{
    LogReadResult result;
    result.streams = parser.Finish();
    result.issues = std::move(parser.Issues());
    return result;
}

// The serial reading of a log's text, chunk by chunk; the first chunk decides the encoding, and
// whole says it is all the text there is.
class LogReading {
public:
    LogReading(const std::string& fileName, const ILogColumnCatalog& catalog)
        : m_parser(fileName, BaseName(fileName), catalog), m_lines(m_parser)
    {}

    bool Stopped() const { return m_parser.Stopped(); }
    void Feed(std::string_view chunk, bool whole)
    {
        if (m_first) {
            chunk = WithoutBom(chunk);
            m_parser.SetGbk(!LooksLikeUtf8(chunk, whole));
            m_first = false;
        }
        m_lines.Feed(chunk);
    }
    LogReadResult Finish()
    {
        m_lines.Finish();
        return Finished(m_parser);
    }

private:
    LogParser m_parser;
    LogLineSplitter m_lines;
    bool m_first = true;
};
// The parallel reading of a source whose first bytes (after a byte order mark) were taken from
// it already; ended says they are all there is.
// totalBytes: of the source after the byte order mark, as far as known.
LogReadResult ReadInParallel(const std::string& fileName, const ILogColumnCatalog& catalog,
                             const LogReadOptions& options, const LogBlockCutter::Source& source,
                             std::string_view first, bool ended, bool gbk, size_t totalBytes, bool& readFailed)
{
    const unsigned threads = options.threads ? options.threads : std::max(1u, std::thread::hardware_concurrency());
    // A log of a few blocks is read on the calling thread: starting threads would cost more.
    const bool few = totalBytes <= 2 * options.blockBytes && options.threads == 0;
    ReadingThreads readers(threads > 1 && !few ? threads : 0);
    LogParser parser(fileName, BaseName(fileName), catalog);
    parser.SetGbk(gbk);
    parser.SetThreads(&readers);
    LogBlockCutter blocks(source, options.blockBytes, first, ended);
    ParallelLogReading::Feed(blocks, parser, readers, totalBytes);
    readFailed = blocks.ReadFailed();
    return Finished(parser);
}

LogReadResult ReadFileSerially(RegularFile& file, const std::string& path, const ILogColumnCatalog& catalog,
                               bool& readFailed)
{
    LogReading reading(path, catalog);
    std::vector<char> chunk(kChunkSize);
    long read = 0;
    while (!reading.Stopped() && (read = file.Read(chunk.data(), chunk.size())) > 0)
        reading.Feed(std::string_view(chunk.data(), static_cast<size_t>(read)),
                     static_cast<size_t>(read) < chunk.size());
    readFailed = read < 0;
    return reading.Finish();
}
}  // namespace

namespace LogFileReader {
LogReadResult ReadFile(const std::string& path, const ILogColumnCatalog& catalog, const LogReadOptions& options)
{
    std::string error;
    const std::unique_ptr<RegularFile> file = RegularFile::Open(path, error);
    if (!file) {
        LogReadResult refused;
        refused.issues.push_back({path, 0, std::move(error)});
        return refused;
    }
    bool readFailed = false;
    LogReadResult result;
    if (options.parallel) {
        std::vector<char> first(kChunkSize);
        const long read = file->Read(first.data(), first.size());
        const auto source = [&file](char* buffer, size_t size) { return file->Read(buffer, size); };
        const std::string_view start =
            WithoutBom(std::string_view(first.data(), static_cast<size_t>(std::max(read, 0L))));
        const bool ended = read < static_cast<long>(first.size());
        const size_t bom = static_cast<size_t>(std::max(read, 0L)) - start.size();
        result = ReadInParallel(path, catalog, options, source, start, ended, !LooksLikeUtf8(start, ended),
                                file->Size() - bom, readFailed);
        readFailed = readFailed || read < 0;
    }
    else {
        result = ReadFileSerially(*file, path, catalog, readFailed);
    }
    if (readFailed)
        result.issues.push_back({path, 0, "读取出错"});
    return result;
}

LogReadResult ReadText(std::string_view text, const std::string& fileName, const ILogColumnCatalog& catalog,
                       const LogReadOptions& options)
{
    if (!options.parallel) {
        LogReading reading(fileName, catalog);
        reading.Feed(text, true);
        return reading.Finish();
    }
    // The whole text decides the encoding, as it does for the serial reading.
    const std::string_view withoutBom = WithoutBom(text);
    const bool gbk = !LooksLikeUtf8(withoutBom, true);
    size_t at = text.size() - withoutBom.size();
    const auto source = [&](char* buffer, size_t size) {
        const size_t taken = std::min(size, text.size() - at);
        std::memcpy(buffer, text.data() + at, taken);
        at += taken;
        return static_cast<long>(taken);
    };
    bool readFailed = false;
    return ReadInParallel(fileName, catalog, options, source, {}, false, gbk, withoutBom.size(), readFailed);
}
}  // namespace LogFileReader
