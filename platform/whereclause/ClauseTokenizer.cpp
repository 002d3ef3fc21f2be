/*
 * Cuts clause text into tokens from left to right, one per call of Next, with the byte offset m_at
 * as the only state that changes. Next skips blanks and chooses by the first character, handing
 * quoted forms to Quoted and numerals to NumberToken, which both start at m_at and leave it past
 * what they read. A failure is itself a token, whose text is the message with a 1-based position,
 * while the token's position field is 0-based. The text is held as a view, so its buffer must
 * outlive the tokenizer; tokens own copies.
 */
#include "whereclause/ClauseTokenizer.h"

#include "whereclause/AsciiCase.h"

namespace whereclause {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Field names may hold letters, digits, '_' and any non-ASCII (UTF-8) character.
bool IsNameStart(char c)
{
    // The cast matters where char is signed: a UTF-8 byte would be negative there and fail the
    // test against 0x80.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

bool IsNamePart(char c)
{
    return IsNameStart(c) || IsDigit(c);
}

}  // namespace

ClauseToken ClauseTokenizer::Next()
{
    while (m_at < m_text.size() && IsBlank(m_text[m_at]))
        ++m_at;
    const std::size_t start = m_at;
    if (m_at >= m_text.size())
        return {ClauseToken::Kind::End, {}, start};
    const char c = m_text[m_at];
    const auto single = [&](ClauseToken::Kind kind) {
        ++m_at;
        return ClauseToken{kind, std::string(1, c), start};
    };
    switch (c) {
    case '(': return single(ClauseToken::Kind::Open);
    case ')': return single(ClauseToken::Kind::Close);
    case ',': return single(ClauseToken::Kind::Comma);
    // A sign is a token of its own, so "-5" gives Sign then Number and a Number's text has no
    // leading sign.
    case '-':
    case '+': return single(ClauseToken::Kind::Sign);
    case '\'': return Quoted('\'', ClauseToken::Kind::Text, "文本");
    case '[': return Quoted(']', ClauseToken::Kind::QuotedName, "字段名");
    case '"': return Quoted('"', ClauseToken::Kind::QuotedName, "字段名");
    case '=': return single(ClauseToken::Kind::Operator);
    case '<':
    case '>':
    case '!': {
        // '\0' stands for no next character, so a '<' that ends the text is still a one-character
        // operator.
        const char next = m_at + 1 < m_text.size() ? m_text[m_at + 1] : '\0';
        if (next == '=' || (c == '<' && next == '>')) {
            m_at += 2;
            return {ClauseToken::Kind::Operator, std::string(m_text.substr(start, 2)), start};
        }
        // A '!' without '=' is no operator; it leaves the switch, matches neither number nor name,
        // and ends as the Error below.
        if (c != '!')
            return single(ClauseToken::Kind::Operator);
        break;
    }
    default: break;
    }
    if (IsDigit(c) || (c == '.' && m_at + 1 < m_text.size() && IsDigit(m_text[m_at + 1])))
        return NumberToken();
    if (IsNameStart(c)) {
        while (m_at < m_text.size() && IsNamePart(m_text[m_at]))
            ++m_at;
        return {ClauseToken::Kind::Name, std::string(m_text.substr(start, m_at - start)), start};
    }
    return {ClauseToken::Kind::Error,
            "第 " + std::to_string(start + 1) + " 个字符处：意外的字符 '" + std::string(1, c) + "'", start};
}

bool ClauseTokenizer::ClosesLenientText(std::size_t after) const
{
    while (after < m_text.size() && IsBlank(m_text[after]))
        ++after;
    if (after >= m_text.size() || m_text[after] == ')' || m_text[after] == ',')
        return true;
    // The whole word is read before comparing, so "ANDY" does not pass for AND. In 'O'Brien' the
    // inner quote is followed by "Brien" and stays in the text.
    std::size_t end = after;
    while (end < m_text.size() && IsNamePart(m_text[end]))
        ++end;
    const std::string_view word = m_text.substr(after, end - after);
    return EqualsNoCase(word, "AND") || EqualsNoCase(word, "OR") || EqualsNoCase(word, "ESCAPE");
}

ClauseToken ClauseTokenizer::Quoted(char close, ClauseToken::Kind kind, const char* what)
{
    const std::size_t start = m_at++;
    const bool lenient = m_lenientQuotes && kind == ClauseToken::Kind::Text;
    std::string value;
    while (m_at < m_text.size()) {
        const char c = m_text[m_at++];
        if (c != close) {
            value += c;
            continue;
        }
        // A doubled closing character stands for itself.
        if (m_at < m_text.size() && m_text[m_at] == close && close != ']') {
            value += c;
            ++m_at;
            continue;
        }
        if (lenient && !ClosesLenientText(m_at)) {
            value += c;
            continue;
        }
        return {kind, std::move(value), start};
    }
    return {ClauseToken::Kind::Error,
            "第 " + std::to_string(start + 1) + " 个字符处：" + what + "缺少结尾的 " + std::string(1, close), start};
}

ClauseToken ClauseTokenizer::NumberToken()
{
    const std::size_t start = m_at;
    const auto digits = [&] {
        while (m_at < m_text.size() && IsDigit(m_text[m_at]))
            ++m_at;
    };
    digits();
    if (m_at < m_text.size() && m_text[m_at] == '.') {
        ++m_at;
        digits();
    }
    // The exponent is taken only if a digit follows, as in "1.5e-3". For "1e" m_at stays on the
    // 'e', which the check below then reports.
    if (m_at < m_text.size() && (m_text[m_at] == 'e' || m_text[m_at] == 'E')) {
        std::size_t exponent = m_at + 1;
        if (exponent < m_text.size() && (m_text[exponent] == '+' || m_text[exponent] == '-'))
            ++exponent;
        if (exponent < m_text.size() && IsDigit(m_text[exponent])) {
            m_at = exponent;
            digits();
        }
    }
    // A name may not touch a number: "12ab" is an error at character 3, not the number 12 followed
    // by a name.
    if (m_at < m_text.size() && IsNamePart(m_text[m_at]))
        return {ClauseToken::Kind::Error,
                "第 " + std::to_string(m_at + 1) + " 个字符处：数值中有意外的字符 '" + std::string(1, m_text[m_at]) +
                    "'",
                start};
    return {ClauseToken::Kind::Number, std::string(m_text.substr(start, m_at - start)), start};
}

}  // namespace whereclause
