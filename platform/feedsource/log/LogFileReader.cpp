#include "feedsource/log/LogFileReader.h"

#include "feedsource/log/LogParser.h"

#include "afx/core/Utf8.h"

#include <cstdio>
#include <memory>

namespace
{
constexpr size_t kChunkSize = 4 << 20;

std::string BaseName(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// Feeds every complete line of text; returns the bytes of the unfinished last line.
size_t FeedLines(LogParser& parser, std::string_view text)
{
    size_t start = 0;
    for (;;) {
        const size_t newline = text.find('\n', start);
        if (newline == std::string_view::npos)
            return start;
        parser.FeedLine(text.substr(start, newline - start));
        start = newline + 1;
    }
}

std::string_view WithoutBom(std::string_view text)
{
    return text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
}

// A chunk may end inside a character: the last three bytes get the benefit of the doubt.
bool LooksLikeUtf8(std::string_view text)
{
    for (size_t cut = 0; cut <= 3 && cut <= text.size(); ++cut)
        if (afx::IsValidUtf8(text.substr(0, text.size() - cut)))
            return true;
    return false;
}

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};
}

namespace LogFileReader
{
LogReadResult ReadFile(const std::string& path, const ILogColumnCatalog& catalog)
{
    LogReadResult result;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        result.issues.push_back({path, 0, "cannot open the file"});
        return result;
    }
    result.opened = true;
    LogParser parser(path, BaseName(path), catalog);
    std::string buffer;
    size_t carried = 0;
    bool first = true;
    for (;;) {
        buffer.resize(carried + kChunkSize);
        const size_t read = std::fread(buffer.data() + carried, 1, kChunkSize, file.get());
        buffer.resize(carried + read);
        std::string_view text(buffer);
        if (first) {
            text = WithoutBom(text);
            parser.SetGbk(!LooksLikeUtf8(text));
            first = false;
        }
        if (read == 0) {
            if (!text.empty())
                parser.FeedLine(text);
            break;
        }
        const size_t consumed = FeedLines(parser, text);
        const size_t offset = static_cast<size_t>(text.data() - buffer.data());
        carried = buffer.size() - offset - consumed;
        buffer.erase(0, offset + consumed);
    }
    if (std::ferror(file.get()))
        result.issues.push_back({path, 0, "read error"});
    result.streams = parser.Finish();
    result.issues.insert(result.issues.begin(), parser.Issues().begin(), parser.Issues().end());
    return result;
}

LogReadResult ReadText(std::string_view text, const std::string& fileName, const ILogColumnCatalog& catalog)
{
    LogReadResult result;
    result.opened = true;
    LogParser parser(fileName, BaseName(fileName), catalog);
    text = WithoutBom(text);
    parser.SetGbk(!afx::IsValidUtf8(text));
    const size_t consumed = FeedLines(parser, text);
    if (consumed < text.size())
        parser.FeedLine(text.substr(consumed));
    result.streams = parser.Finish();
    result.issues = std::move(parser.Issues());
    return result;
}
}
