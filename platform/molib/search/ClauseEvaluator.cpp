/*
 * Decides whether one row satisfies a parsed where clause, using three-valued logic. Evaluate
 * walks the clause tree recursively: Chain and Not combine the results of child nodes, while
 * Compare, Like and In fetch operand values through ValueOf and turn them into a Truth. Values
 * that cannot be compared give Unknown, which passes up through negation unchanged and gives way
 * only to a term that settles the result. Nothing is kept between calls.
 */
#include "molib/search/ClauseEvaluator.h"

#include "molib/search/LikePattern.h"
#include "molib/search/ValueComparison.h"

#include "whereclause/ClauseTree.h"

#include <limits>

namespace moLib {

namespace {

using whereclause::ClauseNode;
using whereclause::CompareOp;
using whereclause::Operand;

FieldValue Negated(const FieldValue& v)
{
    switch (v.type) {
    case FieldValueType::Long:
        // The smallest 64-bit integer has no positive counterpart, so negating it as an integer
        // would overflow; it becomes the double 9223372036854775808 instead.
        if (v.longValue == std::numeric_limits<std::int64_t>::min())
            return FieldValue::Double(-static_cast<double>(v.longValue));
        return FieldValue::Long(-v.longValue);
    case FieldValueType::Double: return FieldValue::Double(-v.doubleValue);
    // True counts as 1 here, so its negation is -1.
    case FieldValueType::Bool: return FieldValue::Long(v.boolValue ? -1 : 0);
    case FieldValueType::Text:
        if (const std::optional<double> number = ParseNumber(v.text))
            return FieldValue::Double(-*number);
        return FieldValue::Null();
    case FieldValueType::Null: break;
    }
    return FieldValue::Null();
}

FieldValue ValueOf(const Operand& operand, const IRowAccessor& rows, std::size_t row)
{
    // The negate flag is applied to fields only; a literal is returned as stored.
    if (!operand.IsField())
        return ValueOfLiteral(operand.constant);
    const FieldValue value = rows.GetValue(row, operand.field);
    return operand.negate ? Negated(value) : value;
}

Truth FromBool(bool value)
{
    return value ? Truth::True : Truth::False;
}

Truth Not(Truth t)
{
    return t == Truth::Unknown ? t : FromBool(t == Truth::False);
}

Truth Compare(const ClauseNode& node, const IRowAccessor& rows, std::size_t row)
{
    const std::optional<int> order = CompareValues(ValueOf(node.left, rows, row), ValueOf(node.right, rows, row));
    if (!order)
        return Truth::Unknown;
    switch (node.op) {
    case CompareOp::Equal: return FromBool(*order == 0);
    case CompareOp::NotEqual: return FromBool(*order != 0);
    case CompareOp::Less: return FromBool(*order < 0);
    case CompareOp::Greater: return FromBool(*order > 0);
    case CompareOp::LessEqual: return FromBool(*order <= 0);
    case CompareOp::GreaterEqual: break;
    }
    return FromBool(*order >= 0);
}

Truth Like(const ClauseNode& node, const IRowAccessor& rows, std::size_t row)
{
    const FieldValue value = ValueOf(node.left, rows, row);
    bool matched = false;
    if (value.type == FieldValueType::Text) {
        matched = MatchesLikePattern(node.pattern, value.text, node.escape);  // no copy on the common path
    }
    else {
        const std::optional<std::string> text = ValueText(value);
        if (!text)
            return Truth::Unknown;
        matched = MatchesLikePattern(node.pattern, *text, node.escape);
    }
    // Comparing with negated flips the answer for NOT LIKE; a value without text has already left
    // as Unknown, for both forms.
    return FromBool(matched != node.negated);
}

Truth In(const ClauseNode& node, const IRowAccessor& rows, std::size_t row)
{
    const FieldValue value = ValueOf(node.left, rows, row);
    Truth result = Truth::False;
    for (const Operand& item : node.list) {
        const std::optional<int> order = CompareValues(value, ValueOf(item, rows, row));
        // An item that cannot be compared does not end the search, because a later equal item
        // still decides it. For value 5, an incomparable item followed by 5 gives True, but
        // followed by 7 gives Unknown, with NOT IN as well. An empty list gives False, or True
        // when negated.
        if (!order)
            result = Truth::Unknown;
        else if (*order == 0)
            return FromBool(!node.negated);
    }
    return node.negated ? Not(result) : result;
}

// A flat chain: stops at the first term that decides it (decisive), and is unknown when no term
// decides it but one is unknown.
Truth Chain(const ClauseNode& node, const IRowAccessor& rows, std::size_t row, Truth decisive)
{
    // Starts at the opposite of decisive, which is also the result for no children. For Or, the
    // terms False, Unknown, False give Unknown, while False, Unknown, True give True.
    Truth result = decisive == Truth::True ? Truth::False : Truth::True;
    for (const ClauseNode& child : node.children) {
        const Truth t = Evaluate(child, rows, row);
        if (t == decisive)
            return t;
        if (t == Truth::Unknown)
            result = t;
    }
    return result;
}

}  // namespace

FieldValue ValueOfLiteral(const whereclause::Literal& literal)
{
    switch (literal.kind) {
    case whereclause::Literal::Kind::Long: return FieldValue::Long(literal.longValue);
    case whereclause::Literal::Kind::Double: return FieldValue::Double(literal.doubleValue);
    case whereclause::Literal::Kind::Text: break;
    }
    return FieldValue::Text(literal.text);
}

Truth Evaluate(const ClauseNode& node, const IRowAccessor& rows, std::size_t row)
{
    switch (node.kind) {
    case ClauseNode::Kind::Or: return Chain(node, rows, row, Truth::True);
    case ClauseNode::Kind::And: return Chain(node, rows, row, Truth::False);
    // Reads the first child unchecked, so a Not node must have one.
    case ClauseNode::Kind::Not: return Not(Evaluate(node.children.front(), rows, row));
    case ClauseNode::Kind::Compare: return Compare(node, rows, row);
    case ClauseNode::Kind::Like: return Like(node, rows, row);
    case ClauseNode::Kind::In: break;
    }
    return In(node, rows, row);
}

}  // namespace moLib
