#pragma once
// Splits where-clause text into tokens.

#include <cstddef>
#include <string>
#include <string_view>

namespace whereclause {

struct ClauseToken {
    enum class Kind {
        End,
        Name,  // bare field name or keyword
        QuotedName,  // [name] or "name"
        Number,
        Text,  // 'text' with '' undoubled
        Operator,  // = <> != < > <= >=
        Sign,  // + or -
        Open,
        Close,
        Comma,
        Error,  // text holds the message
    };
    Kind kind = Kind::End;
    std::string text;
    std::size_t position = 0;  // 0-based byte offset of the token's first character
};

class ClauseTokenizer {
public:
    // lenientQuotes: see ParseOptions in ClauseParser.h.
    ClauseTokenizer(std::string_view text, bool lenientQuotes) : m_text(text), m_lenientQuotes(lenientQuotes) {}

    // The next token; End repeats at the end, Error stops the parse.
    [[nodiscard]] ClauseToken Next();

private:
    [[nodiscard]] ClauseToken Quoted(char close, ClauseToken::Kind kind, const char* what);
    [[nodiscard]] ClauseToken NumberToken();
    // Whether a lone quote before `after` closes a lenient text: only AND, OR, ESCAPE, ')', ',' or
    // the end may follow it.
    [[nodiscard]] bool ClosesLenientText(std::size_t after) const;

    std::string_view m_text;
    bool m_lenientQuotes;
    std::size_t m_at = 0;
};

}  // namespace whereclause
