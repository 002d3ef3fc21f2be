#pragma once
// One statement (line) of a resource table with a read cursor: each read
// checks its token and raises ResourceSyntaxError naming the line.

#include "afx/resources/ResourceLineLexer.h"
#include "afx/resources/ResourceTables.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace afx {

// A problem that refuses the table (or string) being read.
struct ResourceSyntaxError {
    int line;
    std::string message;
    std::string keyword;  // leading word of the failing statement
};

// Bits a style expression sets and clears.
struct StyleBits {
    DWORD set = 0;
    DWORD cleared = 0;
    DWORD Apply(DWORD implied) const { return (implied | set) & ~cleared; }
};

// Decimal or 0x hexadecimal, optionally negative, within 32 bits.
std::optional<long long> ParseResourceInteger(std::string_view text);

std::string Quoted(std::string_view text);

class ResourceStatement {
public:
    ResourceStatement(ResourceLine line, int lineNumber) : m_line(std::move(line)), m_lineNumber(lineNumber) {}

    int Line() const { return m_lineNumber; }
    // The leading word, empty when the line starts with a string.
    std::string_view Keyword() const;
    bool AtEnd();
    [[noreturn]] void Fail(std::string message) const;

    std::string Word(std::string_view what);
    std::string Text(std::string_view what);  // a quoted string
    long long Integer(std::string_view what, long long min, long long max);
    UINT Id(std::string_view what) { return static_cast<UINT>(Integer(what, 0, 0xFFFF)); }
    DialogRect Rect();
    // NAME|0x10|~NAME, names from LookupStyleName; blanks around '|' are allowed.
    StyleBits Style();
    void ExpectEnd();

private:
    void CheckLexed() const;
    const ResourceToken& Next(std::string_view what);

    ResourceLine m_line;
    int m_lineNumber;
    std::size_t m_next = 0;
};

}  // namespace afx
