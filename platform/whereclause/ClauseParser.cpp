#include "whereclause/ClauseParser.h"

#include "whereclause/AsciiCase.h"
#include "whereclause/ClauseTokenizer.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace whereclause {

namespace {

// Thrown inside the parser only, caught by ParseClause.
struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Parser {
public:
    Parser(std::string_view text, const IClauseFields& fields, ParseOptions options)
        : m_tokens(text, options.lenientQuotes), m_fields(fields)
    {
        Advance();
    }

    ClauseNode ParseAll()
    {
        ClauseNode node = ParseOr(0);
        if (m_token.kind != ClauseToken::Kind::End)
            Fail("expected AND, OR or the end of the expression");
        return node;
    }

private:
    void Advance()
    {
        m_token = m_tokens.Next();
        if (m_token.kind == ClauseToken::Kind::Error)
            throw ParseError(m_token.text);
    }

    [[noreturn]] void Fail(const std::string& expected) const
    {
        const std::string found = m_token.kind == ClauseToken::Kind::End ? "end of expression"
                                  : m_token.kind == ClauseToken::Kind::Text ? "text '" + m_token.text + "'"
                                                                              : "'" + m_token.text + "'";
        throw ParseError(At() + expected + ", found " + found);
    }

    std::string At() const { return "position " + std::to_string(m_token.position + 1) + ": "; }

    bool IsKeyword(const char* keyword) const
    {
        return m_token.kind == ClauseToken::Kind::Name && EqualsNoCase(m_token.text, keyword);
    }

    void Enter(int depth) const
    {
        if (depth > kMaxDepth)
            throw ParseError(At() + "expression nested more than " + std::to_string(kMaxDepth) + " levels deep");
    }

    // Collects one or more terms joined by `keyword` into one flat node.
    template <class ParseTerm>
    ClauseNode ParseChain(const char* keyword, ClauseNode::Kind kind, ParseTerm parseTerm)
    {
        ClauseNode first = parseTerm();
        if (!IsKeyword(keyword))
            return first;
        ClauseNode chain;
        chain.kind = kind;
        chain.children.push_back(std::move(first));
        while (IsKeyword(keyword)) {
            Advance();
            chain.children.push_back(parseTerm());
        }
        return chain;
    }

    ClauseNode ParseOr(int depth)
    {
        return ParseChain("OR", ClauseNode::Kind::Or, [&] { return ParseAnd(depth); });
    }

    ClauseNode ParseAnd(int depth)
    {
        return ParseChain("AND", ClauseNode::Kind::And, [&] { return ParseNot(depth); });
    }

    ClauseNode ParseNot(int depth)
    {
        if (!IsKeyword("NOT"))
            return ParsePredicate(depth);
        Enter(depth + 1);
        Advance();
        ClauseNode node;
        node.kind = ClauseNode::Kind::Not;
        node.children.push_back(ParseNot(depth + 1));
        return node;
    }

    ClauseNode ParsePredicate(int depth)
    {
        if (m_token.kind == ClauseToken::Kind::Open) {
            Enter(depth + 1);
            Advance();
            ClauseNode inner = ParseOr(depth + 1);
            if (m_token.kind != ClauseToken::Kind::Close)
                Fail("expected ')'");
            Advance();
            return inner;
        }
        ClauseNode node;
        node.left = ParseOperand();
        if (m_token.kind == ClauseToken::Kind::Operator) {
            node.kind = ClauseNode::Kind::Compare;
            node.op = OperatorOf(m_token.text);
            Advance();
            node.right = ParseOperand();
            return node;
        }
        if (IsKeyword("NOT")) {
            node.negated = true;
            Advance();
            if (!IsKeyword("LIKE") && !IsKeyword("IN"))
                Fail("expected LIKE or IN after NOT");
        }
        if (IsKeyword("LIKE")) {
            node.kind = ClauseNode::Kind::Like;
            Advance();
            if (m_token.kind != ClauseToken::Kind::Text)
                Fail("expected a quoted pattern after LIKE");
            node.pattern = m_token.text;
            Advance();
            if (IsKeyword("ESCAPE"))
                node.escape = ParseEscape(node.pattern);
            return node;
        }
        if (IsKeyword("IN")) {
            node.kind = ClauseNode::Kind::In;
            Advance();
            if (m_token.kind != ClauseToken::Kind::Open)
                Fail("expected '(' after IN");
            do {
                Advance();
                node.list.push_back(ParseOperand());
            } while (m_token.kind == ClauseToken::Kind::Comma);
            if (m_token.kind != ClauseToken::Kind::Close)
                Fail("expected ',' or ')' in the IN list");
            Advance();
            return node;
        }
        Fail("expected a comparison operator, LIKE or IN");
    }

    // The escape character of a LIKE, checked against its pattern.
    char ParseEscape(std::string_view pattern)
    {
        Advance();
        if (m_token.kind != ClauseToken::Kind::Text)
            Fail("expected a quoted character after ESCAPE");
        const std::string escape = m_token.text;
        if (escape.size() != 1 || static_cast<unsigned char>(escape.front()) >= 0x80)
            throw ParseError(At() + "ESCAPE takes one ASCII character");
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            if (pattern[i] == escape.front() && ++i == pattern.size())
                throw ParseError(At() + "the LIKE pattern ends with its escape character");
        }
        Advance();
        return escape.front();
    }

    static CompareOp OperatorOf(std::string_view op)
    {
        if (op == "=")
            return CompareOp::Equal;
        if (op == "<>" || op == "!=")
            return CompareOp::NotEqual;
        if (op == "<")
            return CompareOp::Less;
        if (op == ">")
            return CompareOp::Greater;
        return op == "<=" ? CompareOp::LessEqual : CompareOp::GreaterEqual;
    }

    Operand ParseOperand()
    {
        bool negate = false;
        std::string sign;
        while (m_token.kind == ClauseToken::Kind::Sign) {
            negate = negate != (m_token.text == "-");
            sign = m_token.text;
            Advance();
        }
        Operand operand;
        switch (m_token.kind) {
        case ClauseToken::Kind::Number:
            operand.constant = NumberLiteral(negate);
            break;
        case ClauseToken::Kind::Text:
            if (!sign.empty())
                Fail("expected a number or field after '" + sign + "'");
            operand.constant.kind = Literal::Kind::Text;
            operand.constant.text = m_token.text;
            break;
        case ClauseToken::Kind::Name:
            if (IsKeyword("AND") || IsKeyword("OR") || IsKeyword("NOT") || IsKeyword("LIKE") || IsKeyword("IN"))
                Fail("expected a field name, number or quoted text");
            [[fallthrough]];
        case ClauseToken::Kind::QuotedName:
            operand.field = ResolveField(m_token.text);
            operand.negate = negate;
            break;
        default:
            Fail("expected a field name, number or quoted text");
        }
        Advance();
        return operand;
    }

    Literal NumberLiteral(bool negate) const
    {
        const std::string& digits = m_token.text;
        const char* first = digits.data();
        const char* last = first + digits.size();
        Literal literal;
        std::int64_t whole = 0;
        if (digits.find_first_of(".eE") == std::string::npos) {
            const auto [end, error] = std::from_chars(first, last, whole);
            if (error == std::errc() && end == last) {
                literal.kind = Literal::Kind::Long;
                literal.longValue = negate ? -whole : whole;
                return literal;
            }
        }
        double value = 0.0;
        const auto [end, error] = std::from_chars(first, last, value);
        if (error != std::errc() || end != last || !std::isfinite(value))
            throw ParseError(At() + "number " + digits + " is out of range");
        literal.kind = Literal::Kind::Double;
        literal.doubleValue = negate ? -value : value;
        return literal;
    }

    int ResolveField(std::string_view name) const
    {
        for (int field = 0; field < m_fields.GetFieldCount(); ++field) {
            if (EqualsNoCase(m_fields.GetFieldName(field), name))
                return field;
        }
        throw ParseError(At() + "unknown field '" + std::string(name) + "'");
    }

    ClauseTokenizer m_tokens;
    const IClauseFields& m_fields;
    ClauseToken m_token;
};

} // namespace

bool IsBlankClause(std::string_view text) noexcept
{
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

std::variant<ClauseNode, std::string> ParseClause(std::string_view text, const IClauseFields& fields, ParseOptions options)
{
    if (IsBlankClause(text))
        return std::string("empty expression");
    try {
        return Parser(text, fields, options).ParseAll();
    } catch (const ParseError& error) {
        return std::string(error.what());
    }
}

} // namespace whereclause
