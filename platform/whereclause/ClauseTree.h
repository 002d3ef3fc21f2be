#pragma once
// The syntax tree of a where-clause, as the parser builds it and the back ends (in-memory
// evaluation, SQL) read it. AND and OR chains are flat nodes with one child per term, so a
// chain's length never adds depth; the depth of the tree is bounded by the parser's kMaxDepth.

#include <cstdint>
#include <string>
#include <vector>

namespace whereclause {

// A constant of the clause; a number under a leading minus is folded in.
struct Literal {
    enum class Kind : std::uint8_t { Long, Double, Text };
    Kind kind = Kind::Long;
    std::int64_t longValue = 0;
    double doubleValue = 0.0;
    std::string text;  // UTF-8, quotes undoubled
};

// A field of the schema the clause was parsed against, or a constant.
struct Operand {
    int field = -1;  // >= 0: the field's index in the schema
    bool negate = false;  // a field under a leading minus, negated per row
    Literal constant;  // when field < 0

    [[nodiscard]] bool IsField() const noexcept { return field >= 0; }
};

enum class CompareOp { Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual };

struct ClauseNode {
    enum class Kind { Or, And, Not, Compare, Like, In };

    Kind kind = Kind::Compare;
    std::vector<ClauseNode> children;  // Or, And: two or more; Not: one
    CompareOp op = CompareOp::Equal;  // Compare
    Operand left;  // Compare, Like, In
    Operand right;  // Compare
    std::vector<Operand> list;  // In: one or more
    std::string pattern;  // Like: % any run of characters, _ one character
    char escape = '\0';  // Like: the character before a literal %, _ or itself; none when '\0'
    bool negated = false;  // NOT LIKE, NOT IN
};

}  // namespace whereclause
