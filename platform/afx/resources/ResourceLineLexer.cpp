/*
 * Cuts a line into tokens from left to right, with one position that ReadQuoted and the word loop
 * both advance. On a bad string it stops and returns the tokens found so far together with the
 * error text.
 */
#include "afx/resources/ResourceLineLexer.h"

namespace afx {
namespace {

bool IsBlank(char c)
{
    // Counting the carriage return as blank lets lines with CRLF endings through.
    return c == ' ' || c == '\t' || c == '\r';
}

// Reads the string whose opening quote is at pos; pos ends after the closing quote.
bool ReadQuoted(std::string_view line, std::size_t& pos, std::string& text, std::string& error)
{
    // The first increment steps over the opening quote.
    for (++pos; pos < line.size(); ++pos) {
        char c = line[pos];
        if (c == '"') {
            ++pos;
            return true;
        }
        if (c != '\\') {
            text += c;
            continue;
        }
        // A backslash at the very end has nothing to escape, so the string counts as unterminated.
        if (++pos == line.size())
            break;
        switch (line[pos]) {
        case 'n': text += '\n'; break;
        case 't': text += '\t'; break;
        case 'r': text += '\r'; break;
        case '\\': text += '\\'; break;
        case '"': text += '"'; break;
        default: error = std::string("unknown escape \\") + line[pos]; return false;
        }
    }
    error = "unterminated string";
    return false;
}

}  // namespace

ResourceLine TokenizeResourceLine(std::string_view line)
{
    ResourceLine result;
    std::size_t pos = 0;
    while (pos < line.size()) {
        if (IsBlank(line[pos])) {
            ++pos;
            continue;
        }
        // Tested only where a token could begin, so a word such as a//b keeps its slashes.
        if (line.substr(pos, 2) == "//")
            break;
        ResourceToken token;
        if (line[pos] == '"') {
            token.quoted = true;
            if (!ReadQuoted(line, pos, token.text, result.error))
                return result;
        }
        else {
            std::size_t end = pos;
            // A quote also ends a word: abc"def" gives the word abc and then the string def.
            while (end < line.size() && !IsBlank(line[end]) && line[end] != '"')
                ++end;
            token.text = line.substr(pos, end - pos);
            pos = end;
        }
        result.tokens.push_back(std::move(token));
    }
    return result;
}

}  // namespace afx
