#pragma once
// A compiled search expression (where-clause) over the fields of one table.

#include "molib/search/FieldValue.h"
#include "molib/search/IRowAccessor.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace moLib {

// The language is the shared where-clause grammar (whereclause/ClauseParser.h), with quotes
// read strictly: a single quote inside a text is written doubled.
// Evaluation, per row:
// - Numbers (long, double, bool as 0/1) compare numerically. Texts compare byte by byte, exactly
//   as stored (case-sensitive, UTF-8). A text compared with a number is read as a number (C
//   locale, blanks around it allowed); when it is not one, the comparison is unknown.
// - LIKE: % matches any run of characters, _ exactly one character (a whole UTF-8 sequence);
//   case-sensitive like =. A number on the left is compared through its text (ValueText in
//   ValueComparison.h).
// - A null value makes its comparison unknown. AND, OR and NOT follow three-valued logic; a row
//   matches only when the whole clause is true (so NOT over an unknown comparison is not a match).
// Nesting deeper than kMaxDepth levels (parentheses and NOTs) is refused, so no input can
// exhaust the stack; chains of AND/OR are kept flat and have no limit.
class WhereClause {
public:
    // The shared parser's limit (whereclause::kMaxDepth), restated so that this header needs
    // nothing of the parser's library.
    static constexpr int kMaxDepth = 200;

    // A field = constant condition that every matching row satisfies: the whole clause
    // (wholeClause) or one term of a top-level AND. value is Long, Double or Text (text owned by
    // the clause). The storage answers such clauses from a hash index of the field.
    struct ColumnEquality {
        int field = -1;
        FieldValue value;
        bool wholeClause = false;
    };

    // An invalid clause (Compile not called): matches nothing.
    WhereClause();

    // Parses text and resolves field names against schema once. On failure the clause is
    // invalid, matches nothing and GetError() says where and what was expected, for example
    // "position 12: expected a field name, number or quoted text, found end of expression". A blank text is an
    // error too ("empty expression"): searches that take an optional clause test for it first.
    [[nodiscard]] static WhereClause Compile(std::string_view text, const IRowAccessor& schema);

    [[nodiscard]] bool IsValid() const noexcept;
    [[nodiscard]] const std::string& GetError() const noexcept;

    // rows must have the field layout of the schema Compile saw.
    [[nodiscard]] bool Matches(const IRowAccessor& rows, std::size_t row) const;

    [[nodiscard]] std::optional<ColumnEquality> GetRequiredEquality() const;

private:
    struct Program;
    std::shared_ptr<const Program> m_program;
};

}  // namespace moLib
