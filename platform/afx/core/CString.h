#pragma once
// CString: the MFC-shaped string of the window layer, holding UTF-8 bytes.
// Positions and lengths count bytes, as MFC's 8-bit CString did. Slicing at an
// ASCII delimiter is always safe because UTF-8 never hides ASCII bytes inside a
// multi-byte character. Arguments out of range are clamped, never thrown on.
// A single `char` argument is one byte (meant for ASCII); character sets (FindOneOf,
// Span*, Trim targets, Tokenize delimiters) match whole UTF-8 characters.

#include "afx/core/Types.h"

#include <compare>
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

class QString;

class CString {
public:
    CString() = default;
    CString(const char* text);  // null means empty
    CString(const char* text, int length);
    explicit CString(char ch, int repeat = 1);
    CString(const std::string& text) : m_str(text) {}
    CString(std::string&& text) noexcept : m_str(std::move(text)) {}
    explicit CString(std::string_view text) : m_str(text) {}

    QString ToQString() const;
    static CString FromQString(const QString& text);

    // Loads string resource nID through the resource chain; FALSE when absent.
    BOOL LoadString(UINT nID);

    // printf semantics, always in the C locale whatever the process locale is.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));

    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }

    int Find(char ch, int start = 0) const;
    int Find(const char* sub, int start = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const char* charSet) const;

    CString Mid(int start) const;
    CString Mid(int start, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;
    CString SpanIncluding(const char* charSet) const;
    CString SpanExcluding(const char* charSet) const;

    CString& MakeUpper();
    CString& MakeLower();

    int Compare(const char* other) const;
    int CompareNoCase(const char* other) const;
    int Collate(const char* other) const;

    int Replace(char oldCh, char newCh);
    int Replace(const char* oldText, const char* newText);
    int Remove(char ch);
    int Insert(int index, char ch);
    int Insert(int index, const char* text);
    int Delete(int index, int count = 1);

    CString& Trim();
    CString& Trim(char target);
    CString& Trim(const char* targets);
    CString& TrimLeft();
    CString& TrimLeft(char target);
    CString& TrimLeft(const char* targets);
    CString& TrimRight();
    CString& TrimRight(char target);
    CString& TrimRight(const char* targets);

    char GetAt(int index) const;
    void SetAt(int index, char ch);
    char operator[](int index) const { return GetAt(index); }

    CString& operator=(const char* text);
    CString& operator=(char ch);
    CString& operator+=(const CString& text);
    CString& operator+=(const char* text);
    CString& operator+=(char ch);

    operator const char*() const { return m_str.c_str(); }
    const char* GetString() const { return m_str.c_str(); }
    const std::string& str() const { return m_str; }

    // Direct buffer access: GetBuffer keeps the contents and grows the buffer to
    // at least minLength bytes; ReleaseBuffer(-1) takes the length up to the first NUL.
    char* GetBuffer(int minLength = 0);
    char* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

    // Next token after `start` separated by any of `delims`; `start` moves past the
    // token's delimiter and becomes -1 (with an empty result) when no token is left.
    CString Tokenize(const char* delims, int& start) const;

    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, const char* b);
    friend CString operator+(const char* a, const CString& b);
    friend CString operator+(const CString& a, char b);
    friend CString operator+(char a, const CString& b);

    friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
    friend bool operator==(const CString& a, const char* b) { return a.m_str == (b ? b : ""); }
    friend std::strong_ordering operator<=>(const CString& a, const CString& b) { return a.m_str <=> b.m_str; }
    friend std::strong_ordering operator<=>(const CString& a, const char* b)
    {
        return std::string_view(a.m_str) <=> std::string_view(b ? b : "");
    }

private:
    std::string m_str;
};

std::ostream& operator<<(std::ostream& out, const CString& text);

template <>
struct std::hash<CString> {
    std::size_t operator()(const CString& text) const noexcept { return std::hash<std::string>{}(text.str()); }
};
