#include "feedsource/log/LogFileReader.h"

#include "afx/core/RegularFile.h"
#include "feedsource/log/LogLineSplitter.h"
#include "feedsource/log/LogParser.h"

#include "afx/core/Utf8.h"

#include <vector>

namespace {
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

// One reading of a log's text, chunk by chunk; the first chunk decides the encoding, and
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
        LogReadResult result;
        result.streams = m_parser.Finish();
        result.issues = std::move(m_parser.Issues());
        return result;
    }

private:
    LogParser m_parser;
    LogLineSplitter m_lines;
    bool m_first = true;
};
}  // namespace

namespace LogFileReader {
LogReadResult ReadFile(const std::string& path, const ILogColumnCatalog& catalog)
{
    std::string error;
    const std::unique_ptr<RegularFile> file = RegularFile::Open(path, error);
    if (!file) {
        LogReadResult refused;
        refused.issues.push_back({path, 0, std::move(error)});
        return refused;
    }
    LogReading reading(path, catalog);
    std::vector<char> chunk(kChunkSize);
    long read = 0;
    while (!reading.Stopped() && (read = file->Read(chunk.data(), chunk.size())) > 0)
        reading.Feed(std::string_view(chunk.data(), static_cast<size_t>(read)),
                     static_cast<size_t>(read) < chunk.size());
    LogReadResult result = reading.Finish();
    if (read < 0)
        result.issues.push_back({path, 0, "读取出错"});
    return result;
}

LogReadResult ReadText(std::string_view text, const std::string& fileName, const ILogColumnCatalog& catalog)
{
    LogReading reading(fileName, catalog);
    reading.Feed(text, true);
    return reading.Finish();
}
}  // namespace LogFileReader
