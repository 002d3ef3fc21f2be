#pragma once
// Parser of where-clause text into a ClauseNode tree, with field names resolved against a schema.
//
// Grammar (keywords and field names ignore ASCII case):
//   expr       := or
//   or         := and { OR and }
//   and        := not { AND not }
//   not        := NOT not | predicate
//   predicate  := operand [ cmp operand | [NOT] LIKE 'pattern' [ESCAPE 'c']
//                           | [NOT] IN ( operand {, operand} ) ]
//                 | ( expr )
//   cmp        := = | <> | != | < | > | <= | >=
//   operand    := field | number | 'text' | - operand | + operand
//   field      := Name | [Name with any characters] | "Name with any characters"
//   number     := digits [. digits] [e|E [+|-] digits]  (also .5 and 5.)
//   'text'     := single quotes, '' inside stands for one quote
// ESCAPE names one ASCII character that makes the pattern character after it literal (so that
// a searched text can hold % and _); every escape in the pattern must be followed by one.
// Nesting deeper than kMaxDepth levels (parentheses and NOTs together) is refused, so no input
// can exhaust the stack of the parser or of a back end; chains of AND/OR are flat and have no limit.

#include "whereclause/ClauseFields.h"
#include "whereclause/ClauseTree.h"

#include <string>
#include <string_view>
#include <variant>

namespace whereclause {

inline constexpr int kMaxDepth = 200;

struct ParseOptions {
    // A single quote inside a text that is not followed by AND, OR, ESCAPE, ')', ',' or the end stays
    // part of the text, so that a name holding a quote formatted into '%s' still reads as one
    // text. Off, a quote always ends the text unless it is doubled.
    bool lenientQuotes = false;
};

// The tree, or the error text ("position N: expected ..., found ...", positions 1-based bytes).
// A blank text is an error ("empty expression").
[[nodiscard]] std::variant<ClauseNode, std::string> ParseClause(std::string_view text, const IClauseFields& fields,
                                                                ParseOptions options = {});

// Whether text holds nothing but blanks (space, tab, CR, LF).
[[nodiscard]] bool IsBlankClause(std::string_view text) noexcept;

}  // namespace whereclause
