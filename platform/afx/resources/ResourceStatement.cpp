/*
 * Reads one lexed line token by token and turns the tokens into words, strings, numbers,
 * rectangles and style bits. Word and Text fetch through Next, which moves the cursor, and the
 * other readers build on them, so calls must follow the order of the fields on the line. Any
 * mismatch ends in Fail, which throws with the line number and the leading keyword. ExpectEnd
 * comes last, to refuse leftover tokens.
 */
#include "afx/resources/ResourceStatement.h"

#include "afx/resources/ResourceSymbols.h"

#include <charconv>

namespace afx {

std::optional<long long> ParseResourceInteger(std::string_view text)
{
    bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    int base = 10;
    // std::from_chars does not accept a 0x prefix, so it is stripped here: "0x1F" becomes "1F" in
    // base 16, giving 31. A bare "0x" stays decimal and is refused for its trailing x.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // The end check refuses trailing characters such as "12ab". The limit applies to the
    // magnitude, before the sign is put back.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value > 0xFFFFFFFFLL)
        return std::nullopt;
    return negative ? -value : value;
}

// Appended piece by piece: GCC 12 at -O3 sees a false overlap (-Wrestrict) in "\"" + std::string.
std::string Quoted(std::string_view text)
{
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted += text;
    quoted += '"';
    return quoted;
}

// Does not check for a lexing error, because Fail calls it while reporting one.
std::string_view ResourceStatement::Keyword() const
{
    return m_line.tokens.empty() || m_line.tokens[0].quoted ? std::string_view() : m_line.tokens[0].text;
}

bool ResourceStatement::AtEnd()
{
    // Next and ExpectEnd both come through here, so a line that failed to lex is reported at the
    // first read.
    CheckLexed();
    return m_next == m_line.tokens.size();
}

void ResourceStatement::Fail(std::string message) const
{
    throw ResourceSyntaxError{m_lineNumber, std::move(message), std::string(Keyword())};
}

std::string ResourceStatement::Word(std::string_view what)
{
    const ResourceToken& token = Next(what);
    if (token.quoted)
        Fail("expected " + std::string(what) + ", found a string");
    return token.text;
}

std::string ResourceStatement::Text(std::string_view what)
{
    const ResourceToken& token = Next(what);
    if (!token.quoted)
        Fail("expected " + std::string(what) + " in quotes, found " + Quoted(token.text));
    return token.text;
}

long long ResourceStatement::Integer(std::string_view what, long long min, long long max)
{
    std::string word = Word(what);
    std::optional<long long> value = ParseResourceInteger(word);
    if (!value)
        Fail("expected " + std::string(what) + ", found " + Quoted(word));
    // Both bounds are allowed values: an Id of 65535 passes and 65536 fails.
    if (*value < min || *value > max)
        Fail(std::string(what) + " " + word + " is out of range");
    return *value;
}

DialogRect ResourceStatement::Rect()
{
    constexpr long long kMin = -32768;
    constexpr long long kMax = 32767;
    DialogRect rect;
    rect.x = static_cast<int>(Integer("x", kMin, kMax));
    rect.y = static_cast<int>(Integer("y", kMin, kMax));
    rect.cx = static_cast<int>(Integer("width", kMin, kMax));
    rect.cy = static_cast<int>(Integer("height", kMin, kMax));
    return rect;
}

StyleBits ResourceStatement::Style()
{
    std::string expression = Word("style expression");
    // Joins tokens while a bar touches the gap between them. "A | B exstyle" gathers "A|B" and
    // stops, since neither B nor exstyle has a bar at the gap.
    while (m_next < m_line.tokens.size() && !m_line.tokens[m_next].quoted &&
           (expression.back() == '|' || m_line.tokens[m_next].text.front() == '|'))
        expression += m_line.tokens[m_next++].text;
    // Set and cleared bits are collected apart and Apply clears last, so "~0x10|0x10" still
    // removes 0x10 whatever the order.
    StyleBits bits;
    std::string_view rest = expression;
    while (true) {
        std::size_t bar = rest.find('|');
        std::string_view term = rest.substr(0, bar);
        bool clear = term.starts_with('~');
        if (clear)
            term.remove_prefix(1);
        // Catches a doubled, leading or trailing bar and a lone '~'.
        if (term.empty())
            Fail("empty term in style " + Quoted(expression));
        std::optional<DWORD> value;
        // A negative number is not taken as bits; it falls through to the name look-up.
        if (auto number = ParseResourceInteger(term); number && *number >= 0)
            value = static_cast<DWORD>(*number);
        else
            value = LookupStyleName(term);
        if (!value)
            Fail("unknown style name " + Quoted(term));
        (clear ? bits.cleared : bits.set) |= *value;
        if (bar == std::string_view::npos)
            return bits;
        rest.remove_prefix(bar + 1);
    }
}

void ResourceStatement::ExpectEnd()
{
    if (!AtEnd())
        Fail("unexpected " + Quoted(m_line.tokens[m_next].text));
}

void ResourceStatement::CheckLexed() const
{
    if (!m_line.error.empty())
        Fail(m_line.error);
}

const ResourceToken& ResourceStatement::Next(std::string_view what)
{
    if (AtEnd())
        Fail("missing " + std::string(what));
    // The reference points into this statement's own tokens, so it lives as long as the statement.
    return m_line.tokens[m_next++];
}

}  // namespace afx
