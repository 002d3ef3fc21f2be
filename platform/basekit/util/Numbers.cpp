/*
 * Checks numeric texts character by character and splits a pair of short integers at a slash.
 * IsNumber and ParseShort drop surrounding spaces and tabs first, while IsInputInt takes the text
 * as it stands. ParseFreqCPI passes both halves through ParseShort and sets its outputs after both
 * have succeeded.
 */
#include "basekit/util/Numbers.h"

#include <charconv>
#include <limits>
#include <string_view>

namespace {

std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    // A text of blanks alone ends here; substr would throw for npos.
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool ParseShort(std::string_view text, short& value)
{
    text = Trimmed(text);
    int parsed = 0;
    // from_chars accepts a minus but no plus, so "+5" is refused. "12a" stops before the end and
    // fails the next test, while 70000 fits an int and fails the range test.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        return false;
    if (parsed < std::numeric_limits<short>::min() || parsed > std::numeric_limits<short>::max())
        return false;
    value = static_cast<short>(parsed);
    return true;
}

}  // namespace

BOOL IsNumber(const CString& strText)
{
    const std::string_view text = Trimmed(strText.str());
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i)
        ++digits;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && IsDigit(text[i]); ++i)
            ++digits;
    // Digits on both sides of the point count together, so "5." and ".5" pass but "." does not.
    if (digits == 0)
        return FALSE;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        const std::size_t exponentStart = i;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
        // An exponent needs a digit of its own: "1e" and "1e+" are refused.
        if (i == exponentStart)
            return FALSE;
    }
    return i == text.size() ? TRUE : FALSE;
}

BOOL IsInputInt(const CString& strText)
{
    const std::string_view text = strText.str();
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    for (; i < text.size(); ++i)
        if (!IsDigit(text[i]))
            return FALSE;
    return TRUE;
}

BOOL ParseFreqCPI(const CString& strText, short& nFreq, short& nCPI)
{
    const std::string_view text = strText.str();
    // The first slash splits, so "1/2/3" leaves "2/3" as the second half, which is refused.
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos)
        return FALSE;
    short freq = 0, cpi = 0;
    if (!ParseShort(text.substr(0, slash), freq) || !ParseShort(text.substr(slash + 1), cpi))
        return FALSE;
    nFreq = freq;
    nCPI = cpi;
    return TRUE;
}
