/*
 * Implements a byte-indexed UTF-8 string on top of one std::string. Searching, slicing and editing
 * clamp or reject bad positions first, then work on that string. Everything that takes a character
 * set (spans, trims, tokens, FindOneOf) goes through FirstWhere or EndOfLastOutside, which step
 * over whole UTF-8 characters, so cuts do not land inside a valid one. Formatting runs through
 * FormatV under a temporary C locale. Null text counts as empty throughout.
 */
#include "afx/core/CString.h"

#include "afx/core/Utf8.h"

#include <QString>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <locale.h>
#include <ostream>

namespace {

// TrimLeft() and TrimRight() pass data() on as a C string, so this must stay a view of a whole
// literal with its closing NUL.
constexpr std::string_view kWhitespace = " \t\n\r\v\f";

std::string_view View(const char* text)
{
    return text ? std::string_view(text) : std::string_view();
}

// Reduces a comparison result of any size to -1, 0 or 1, so callers may test for exact values.
int Sign(int value)
{
    return (value > 0) - (value < 0);
}

// Switches the calling thread to the C locale for as long as it lives, so that
// "%f" writes a decimal point whatever setlocale() chose for the process.
class CLocaleScope {
public:
    // uselocale() affects only the calling thread and returns the locale it replaces, which the
    // destructor puts back. Copying is deleted because a second restore could undo a later switch.
    CLocaleScope() : m_previous(uselocale(CLocale())) {}
    ~CLocaleScope() { uselocale(m_previous); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    static locale_t CLocale()
    {
        // Made once on first use and kept for the life of the process, so formatting does not
        // build a locale each time.
        static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        return locale;
    }
    locale_t m_previous;
};

std::string FormatV(const char* format, va_list args)
{
    if (!format)
        return {};
    CLocaleScope cLocale;
    char small[256];
    va_list measure;
    // vsnprintf uses up the list it is given. The first pass reads a copy so that args is still
    // fresh for the second pass.
    va_copy(measure, args);
    const int length = std::vsnprintf(small, sizeof small, format, measure);
    va_end(measure);
    if (length < 0)
        return {};
    // The length excludes the NUL, so 255 bytes still fit in small, while 256 would have been cut
    // and need the second pass.
    if (static_cast<std::size_t>(length) < sizeof small)
        return std::string(small, static_cast<std::size_t>(length));
    std::string result(static_cast<std::size_t>(length), '\0');
    // The extra byte lets vsnprintf write its NUL over the string's own terminator; with size()
    // alone the last character would be lost.
    std::vsnprintf(result.data(), result.size() + 1, format, args);
    return result;
}

// Characters of a set are whole UTF-8 characters, so that a set of Chinese
// characters never matches single bytes of other characters. Bytes that are
// not UTF-8 count as characters of their own.
std::size_t CharLength(std::string_view text, std::size_t pos)
{
    // The minimum of 1 keeps every scanning loop moving forward even when the helper reports a
    // length of 0.
    return std::max<std::size_t>(afx::Utf8CharLength(text, pos), 1);
}

// Compares ch with each whole character of the set in turn. An empty set holds nothing.
bool SetHolds(std::string_view charSet, std::string_view ch)
{
    for (std::size_t pos = 0; pos < charSet.size(); pos += CharLength(charSet, pos)) {
        if (charSet.substr(pos, CharLength(charSet, pos)) == ch)
            return true;
    }
    return false;
}

// Byte position of the first character whose membership in `charSet` equals `member`.
std::size_t FirstWhere(std::string_view text, std::string_view charSet, bool member)
{
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t length = CharLength(text, pos);
        if (SetHolds(charSet, text.substr(pos, length)) == member)
            break;
        pos += length;
    }
    return pos;
}

// Byte position just after the last character that is not in `charSet`.
std::size_t EndOfLastOutside(std::string_view text, std::string_view charSet)
{
    std::size_t end = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = CharLength(text, pos);
        if (!SetHolds(charSet, text.substr(pos, length)))
            end = pos + length;
        pos += length;
    }
    return end;
}

// Changes only A to Z, whatever the locale, so the bytes of multi-byte characters stay intact and
// the length never changes.
char AsciiLower(char ch)
{
    return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
}
char AsciiUpper(char ch)
{
    return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
}

}  // namespace

CString::CString(const char* text) : m_str(View(text)) {}

// Takes exactly length bytes, including any NUL among them, so text must have that many readable
// bytes. A null pointer or a length of 0 or less gives an empty string.
CString::CString(const char* text, int length)
    : m_str(text && length > 0 ? std::string(text, static_cast<std::size_t>(length)) : std::string())
{}

CString::CString(char ch, int repeat) : m_str(static_cast<std::size_t>(std::max(repeat, 0)), ch) {}

QString CString::ToQString() const
{
    return QString::fromUtf8(m_str.data(), static_cast<qsizetype>(m_str.size()));
}

CString CString::FromQString(const QString& text)
{
    return CString(text.toStdString());
}

void CString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // The result is complete before m_str is replaced, so an argument may point into this same
    // string, as in s.Format("%s!", s.GetString()).
    m_str = FormatV(format, args);
    va_end(args);
}

void CString::AppendFormat(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    m_str += FormatV(format, args);
    va_end(args);
}

int CString::Find(char ch, int start) const
{
    if (start < 0 || start >= GetLength())
        return -1;
    const auto pos = m_str.find(ch, static_cast<std::size_t>(start));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

// Unlike the char overload, start may equal the length, where an empty sub is still found:
// Find("", 3) on "abc" gives 3.
int CString::Find(const char* sub, int start) const
{
    if (start < 0 || start > GetLength())
        return -1;
    const auto pos = m_str.find(View(sub), static_cast<std::size_t>(start));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(char ch) const
{
    const auto pos = m_str.rfind(ch);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::FindOneOf(const char* charSet) const
{
    const std::size_t pos = FirstWhere(m_str, View(charSet), true);
    return pos < m_str.size() ? static_cast<int>(pos) : -1;
}

CString CString::Mid(int start) const
{
    return Mid(start, GetLength());
}

CString CString::Mid(int start, int count) const
{
    // A negative start moves to 0 without shortening count: Mid(-2, 3) on "abcdef" gives "abc".
    start = std::max(start, 0);
    if (start >= GetLength() || count <= 0)
        return CString();
    // Comparing with the remaining length avoids computing start + count, which could overflow for
    // a large count.
    count = std::min(count, GetLength() - start);
    return CString(m_str.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(count)));
}

CString CString::Left(int count) const
{
    return Mid(0, count);
}

CString CString::Right(int count) const
{
    // Clamping keeps the start passed to Mid from going negative: on "abcde", Right(2) becomes
    // Mid(3, 2), and Right(9) returns the whole string.
    count = std::clamp(count, 0, GetLength());
    return Mid(GetLength() - count, count);
}

CString CString::SpanIncluding(const char* charSet) const
{
    return CString(m_str.substr(0, FirstWhere(m_str, View(charSet), false)));
}

CString CString::SpanExcluding(const char* charSet) const
{
    return CString(m_str.substr(0, FirstWhere(m_str, View(charSet), true)));
}

CString& CString::MakeUpper()
{
    std::transform(m_str.begin(), m_str.end(), m_str.begin(), AsciiUpper);
    return *this;
}

CString& CString::MakeLower()
{
    std::transform(m_str.begin(), m_str.end(), m_str.begin(), AsciiLower);
    return *this;
}

int CString::Compare(const char* other) const
{
    return Sign(std::string_view(m_str).compare(View(other)));
}

int CString::CompareNoCase(const char* other) const
{
    const std::string_view b = View(other);
    const std::size_t common = std::min(m_str.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        // Compared as unsigned bytes so that non-ASCII bytes sort after ASCII even where char is
        // signed.
        const auto x = static_cast<unsigned char>(AsciiLower(m_str[i]));
        const auto y = static_cast<unsigned char>(AsciiLower(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    // With equal common parts the shorter string comes first, so "ab" against "ABC" gives -1.
    if (m_str.size() == b.size())
        return 0;
    return m_str.size() < b.size() ? -1 : 1;
}

// Ordering for people, in the process locale (byte order under the C locale).
int CString::Collate(const char* other) const
{
    // strcoll stops at the first NUL, so bytes after an embedded one do not count here, though
    // Compare does see them.
    return Sign(std::strcoll(m_str.c_str(), other ? other : ""));
}

int CString::Replace(char oldCh, char newCh)
{
    int count = 0;
    for (char& ch : m_str) {
        if (ch == oldCh) {
            ch = newCh;
            ++count;
        }
    }
    return count;
}

int CString::Replace(const char* oldText, const char* newText)
{
    const std::string_view from = View(oldText);
    const std::string_view to = View(newText);
    // An empty search text matches at every position without advancing, so the loop below would
    // never end.
    if (from.empty())
        return 0;
    int count = 0;
    std::string result;
    std::size_t done = 0;
    // The search resumes after the match in the unchanged original, so inserted text is never
    // searched again. Replacing "aa" by "b" in "aaa" matches once at 0, then copies the last "a",
    // giving "ba".
    for (std::size_t pos = m_str.find(from); pos != std::string::npos; pos = m_str.find(from, done)) {
        result.append(m_str, done, pos - done).append(to);
        done = pos + from.size();
        ++count;
    }
    if (count > 0) {
        result.append(m_str, done);
        m_str = std::move(result);
    }
    return count;
}

int CString::Remove(char ch)
{
    const auto removed = std::erase(m_str, ch);
    return static_cast<int>(removed);
}

int CString::Insert(int index, char ch)
{
    return Insert(index, std::string(1, ch).c_str());
}

// Out-of-range positions insert at the nearer end. Returns the new length, as Delete does.
int CString::Insert(int index, const char* text)
{
    index = std::clamp(index, 0, GetLength());
    m_str.insert(static_cast<std::size_t>(index), View(text));
    return GetLength();
}

int CString::Delete(int index, int count)
{
    // A negative index becomes 0 with count unchanged, and count is cut to what is left: Delete(3,
    // 10) on "abcde" removes two bytes and returns 3.
    index = std::max(index, 0);
    if (index < GetLength() && count > 0)
        m_str.erase(static_cast<std::size_t>(index), static_cast<std::size_t>(std::min(count, GetLength() - index)));
    return GetLength();
}

CString& CString::Trim()
{
    // Cutting the end first leaves fewer bytes for the front erase to shift.
    return TrimRight().TrimLeft();
}

CString& CString::Trim(char target)
{
    return TrimRight(target).TrimLeft(target);
}

CString& CString::Trim(const char* targets)
{
    return TrimRight(targets).TrimLeft(targets);
}

CString& CString::TrimLeft()
{
    return TrimLeft(kWhitespace.data());
}

CString& CString::TrimLeft(char target)
{
    return TrimLeft(std::string(1, target).c_str());
}

CString& CString::TrimLeft(const char* targets)
{
    m_str.erase(0, FirstWhere(m_str, View(targets), false));
    return *this;
}

CString& CString::TrimRight()
{
    return TrimRight(kWhitespace.data());
}

CString& CString::TrimRight(char target)
{
    return TrimRight(std::string(1, target).c_str());
}

CString& CString::TrimRight(const char* targets)
{
    m_str.resize(EndOfLastOutside(m_str, View(targets)));
    return *this;
}

// Returns NUL for any index outside the string, including the length itself, where SetAt does
// nothing.
char CString::GetAt(int index) const
{
    return (index >= 0 && index < GetLength()) ? m_str[static_cast<std::size_t>(index)] : '\0';
}

void CString::SetAt(int index, char ch)
{
    if (index >= 0 && index < GetLength())
        m_str[static_cast<std::size_t>(index)] = ch;
}

CString& CString::operator=(const char* text)
{
    m_str = View(text);
    return *this;
}

CString& CString::operator=(char ch)
{
    m_str.assign(1, ch);
    return *this;
}

CString& CString::operator+=(const CString& text)
{
    m_str += text.m_str;
    return *this;
}

CString& CString::operator+=(const char* text)
{
    m_str += View(text);
    return *this;
}

CString& CString::operator+=(char ch)
{
    m_str += ch;
    return *this;
}

// Never shrinks the string. Added bytes are NUL, so after GetBuffer(10) on "abc" the length reads
// 10 until ReleaseBuffer() finds the first NUL and restores 3. The pointer holds only until the
// string is next resized or reassigned.
char* CString::GetBuffer(int minLength)
{
    if (minLength > GetLength())
        m_str.resize(static_cast<std::size_t>(minLength));
    return m_str.data();
}

char* CString::GetBufferSetLength(int length)
{
    m_str.resize(static_cast<std::size_t>(std::max(length, 0)));
    return m_str.data();
}

// An explicit newLength can shorten the string but not extend it past its current size.
void CString::ReleaseBuffer(int newLength)
{
    // The string keeps a NUL after its last byte, so strlen never runs past the buffer.
    const std::size_t length =
        newLength < 0 ? std::strlen(m_str.c_str()) : std::min(static_cast<std::size_t>(newLength), m_str.size());
    m_str.resize(length);
}

// Leading delimiters are skipped, so empty tokens are not reported. On "a,,b" with ",", start goes
// 0, 2, 4 while "a" and "b" are returned, and the third call sets -1. Callers loop until start is
// -1.
CString CString::Tokenize(const char* delims, int& start) const
{
    if (start >= 0 && start < GetLength()) {
        const std::string_view rest = std::string_view(m_str).substr(static_cast<std::size_t>(start));
        const std::string_view delimiters = View(delims);
        if (delimiters.empty()) {
            // The whole rest is one token; moving to the end makes the next call report the end.
            start = GetLength();
            return CString(rest);
        }
        const std::size_t from = FirstWhere(rest, delimiters, false);
        if (from < rest.size()) {
            const std::size_t length = FirstWhere(rest.substr(from), delimiters, true);
            const std::size_t end = from + length;
            // Steps over one whole delimiter, which may be several bytes long; at the end of the
            // text there is none to skip.
            start += static_cast<int>(end + (end < rest.size() ? CharLength(rest, end) : 0));
            return CString(rest.substr(from, length));
        }
    }
    start = -1;
    return CString();
}

CString operator+(const CString& a, const CString& b)
{
    return CString(a.m_str + b.m_str);
}

CString operator+(const CString& a, const char* b)
{
    return CString(a.m_str + std::string(View(b)));
}

CString operator+(const char* a, const CString& b)
{
    return CString(std::string(View(a)) + b.m_str);
}

CString operator+(const CString& a, char b)
{
    return CString(a.m_str + b);
}

CString operator+(char a, const CString& b)
{
    return CString(a + b.m_str);
}

std::ostream& operator<<(std::ostream& out, const CString& text)
{
    return out << text.str();
}
