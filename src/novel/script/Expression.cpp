/*
 * Parses expression text into a tree once, so that it can be evaluated many times. Characters
 * become tokens, a recursive-descent parser builds shared read-only nodes from them, and a
 * recursive walk computes the value, asking the context for variables and functions. Text with
 * braces is cut into literal pieces and parsed expressions, which take the same path. Syntax
 * faults throw ExpressionError while parsing; unknown names, wrong argument counts and division by
 * zero throw it only during evaluation.
 */
#include "novel/script/Expression.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fmt/format.h>

namespace novel {

// The type decides which fields count. A literal uses `literal` alone; for the others `name` holds
// the variable, the function or the operator's symbol. Operands stand in source order, so a
// conditional has its condition, then the true branch, then the false one.
struct Expression::Node {
    enum class Type { Literal, Variable, Call, Unary, Binary, Conditional };
    Type type = Type::Literal;
    Value literal;
    std::string name;
    std::vector<std::shared_ptr<const Node>> operands;
};

namespace {

using NodePtr = std::shared_ptr<const Expression::Node>;
using Node = Expression::Node;

struct Token {
    enum class Type { Number, Text, Name, Symbol, End };
    Type type = Type::End;
    std::string text;
    // Counted in bytes from 1, for error messages.
    std::size_t column = 0;
};

// Bytes from 0x80 up count as letters, so UTF-8 names pass without being decoded. The parameter is
// unsigned because std::isalpha is undefined for negative values other than EOF.
bool isNameStart(unsigned char c) {
    return std::isalpha(c) || c == '_' || c >= 0x80;
}
bool isNameChar(unsigned char c) {
    return isNameStart(c) || std::isdigit(c);
}

std::vector<Token> tokenize(std::string_view text) {
    static constexpr std::string_view twoCharSymbols[] = {"<=", ">=", "==", "!=", "&&", "||"};
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char c = text[i];
        if (std::isspace(c)) {
            ++i;
            continue;
        }
        Token token;
        token.column = i + 1;
        // A dot starts a number only when a digit follows. The loop then takes the whole run of
        // digits and dots, so `1.2.3` is one token, and primary decides whether it is a number.
        if (std::isdigit(c) ||
            (c == '.' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1])))) {
            auto start = i;
            while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.'))
                ++i;
            token.type = Token::Type::Number;
            token.text = std::string(text.substr(start, i - start));
        } else if (c == '"' || c == '\'') {
            ++i;
            token.type = Token::Type::Text;
            while (i < text.size() && text[i] != static_cast<char>(c)) {
                // A backslash is dropped and the character after it is taken as it stands:
                // `'it\'s'` yields it's, and `\n` yields a plain n.
                if (text[i] == '\\' && i + 1 < text.size())
                    ++i;
                token.text += text[i++];
            }
            if (i == text.size())
                throw ExpressionError(fmt::format("unclosed text starting at column {}", token.column));
            ++i;
        } else if (isNameStart(c)) {
            auto start = i;
            while (i < text.size() && isNameChar(static_cast<unsigned char>(text[i])))
                ++i;
            token.type = Token::Type::Name;
            token.text = std::string(text.substr(start, i - start));
        } else {
            token.type = Token::Type::Symbol;
            token.text = std::string(1, static_cast<char>(c));
            // A two-character symbol replaces the single one, so `<=` doesn't fall apart into `<`
            // and `=`.
            for (auto symbol : twoCharSymbols)
                if (text.substr(i, 2) == symbol)
                    token.text = std::string(symbol);
            // `=`, `&` and `|` are in the set only so that their doubled forms get through; alone
            // they are rejected by the second half of the condition.
            if (std::string_view("+-*/%<>!?:(),=&|").find(static_cast<char>(c)) == std::string_view::npos ||
                token.text == "=" || token.text == "&" || token.text == "|")
                throw ExpressionError(fmt::format("unexpected '{}' at column {}", token.text, token.column));
            i += token.text.size();
        }
        tokens.push_back(std::move(token));
    }
    // The closing End token lets the parser peek without a bounds check, and its column, one past
    // the text, is what an early end reports.
    tokens.push_back(Token{Token::Type::End, "", text.size() + 1});
    return tokens;
}

NodePtr makeNode(Node::Type type, std::string name, std::vector<NodePtr> operands) {
    auto node = std::make_shared<Node>();
    node->type = type;
    node->name = std::move(name);
    node->operands = std::move(operands);
    return node;
}

/// Precedence climbing over the tokens; each level names the operators it binds.
class Parser {
public:
    explicit Parser(std::vector<Token> tokens) : tokens(std::move(tokens)) {}

    // Demands that the whole text is used up: `1 2` parses the 1, then fails with "unexpected '2'
    // at column 3".
    NodePtr ParseAll() {
        auto node = conditional();
        if (peek().type != Token::Type::End)
            throw ExpressionError(fmt::format("unexpected '{}' at column {}", peek().text, peek().column));
        return node;
    }

private:
    const Token& peek() const { return tokens[position]; }
    const Token& take() { return tokens[position++]; }
    // Moves on only when the symbol matches, so callers can try one alternative after another on
    // the same token.
    bool takeSymbol(std::string_view symbol) {
        if (peek().type == Token::Type::Symbol && peek().text == symbol) {
            ++position;
            return true;
        }
        return false;
    }
    void expect(std::string_view symbol) {
        if (!takeSymbol(symbol))
            throw ExpressionError(fmt::format("expected '{}' at column {}", symbol, peek().column));
    }
    /// Takes one of `symbols` (or a word spelling one, like `and`) and answers it in symbol form.
    std::optional<std::string> takeOperator(const std::vector<std::string_view>& symbols) {
        // Words are looked at only in Name tokens, so a quoted "and" stays text.
        const auto& token = peek();
        std::string spelled = token.text;
        if (token.type == Token::Type::Name) {
            if (spelled == "and")
                spelled = "&&";
            else if (spelled == "or")
                spelled = "||";
            else
                return std::nullopt;
        } else if (token.type != Token::Type::Symbol) {
            return std::nullopt;
        }
        for (auto symbol : symbols)
            if (spelled == symbol) {
                // Without a match the position stays put, which leaves the operator for a level
                // that binds more loosely.
                ++position;
                return spelled;
            }
        return std::nullopt;
    }

    // Both branches recurse into this method, which groups to the right: `a ? b : c ? d : e` reads
    // as `a ? b : (c ? d : e)`.
    NodePtr conditional() {
        auto condition = binary(0);
        if (!takeSymbol("?"))
            return condition;
        auto whenTrue = conditional();
        expect(":");
        auto whenFalse = conditional();
        return makeNode(Node::Type::Conditional, "?", {condition, whenTrue, whenFalse});
    }

    // A higher level binds tighter. In `1 + 2 * 3`, level 4 gets the 1 from level 5, takes the `+`
    // and asks level 5 for its right side, which returns `2 * 3` as one node. The loop groups to
    // the left, so `1 - 2 - 3` is `(1 - 2) - 3`, or -4.
    NodePtr binary(std::size_t level) {
        static const std::vector<std::vector<std::string_view>> levels = {
            {"||"}, {"&&"}, {"==", "!="}, {"<", "<=", ">", ">="}, {"+", "-"}, {"*", "/", "%"}};
        if (level == levels.size())
            return unary();
        auto left = binary(level + 1);
        while (auto symbol = takeOperator(levels[level]))
            left = makeNode(Node::Type::Binary, *symbol, {left, binary(level + 1)});
        return left;
    }

    // Prefixes bind tighter than every binary operator, so `!a == b` means `(!a) == b`, and the
    // same goes for `not`. They can be stacked, as each calls unary again. A plus leaves no node
    // behind.
    NodePtr unary() {
        if (takeSymbol("!") || (peek().type == Token::Type::Name && peek().text == "not" && (++position, true)))
            return makeNode(Node::Type::Unary, "!", {unary()});
        if (takeSymbol("-"))
            return makeNode(Node::Type::Unary, "-", {unary()});
        if (takeSymbol("+"))
            return unary();
        return primary();
    }

    NodePtr primary() {
        // The reference stays valid through the nested calls because the token list doesn't change
        // during parsing. Taking End steps past the list, but that case throws at once, before
        // anything can peek again.
        const auto& token = take();
        switch (token.type) {
        case Token::Type::Number: {
            auto node = std::make_shared<Node>();
            node->literal = Value::FromText(token.text);
            if (!node->literal.IsNumber())
                throw ExpressionError(fmt::format("bad number '{}' at column {}", token.text, token.column));
            return node;
        }
        case Token::Type::Text: {
            auto node = std::make_shared<Node>();
            node->literal = token.text;
            return node;
        }
        case Token::Type::Name: {
            if (token.text == "true" || token.text == "false") {
                auto node = std::make_shared<Node>();
                node->literal = token.text == "true";
                return node;
            }
            // A parenthesis after the name makes it a call; otherwise it is a variable. Whether
            // either exists is not known until evaluation.
            if (!takeSymbol("("))
                return makeNode(Node::Type::Variable, token.text, {});
            std::vector<NodePtr> arguments;
            // An immediate `)` means no arguments. Otherwise each comma must be followed by
            // another expression, so `f(a,)` fails.
            if (!takeSymbol(")")) {
                do
                    arguments.push_back(conditional());
                while (takeSymbol(","));
                expect(")");
            }
            return makeNode(Node::Type::Call, token.text, std::move(arguments));
        }
        case Token::Type::Symbol:
            if (token.text == "(") {
                auto inner = conditional();
                expect(")");
                return inner;
            }
            break;
        case Token::Type::End: throw ExpressionError(fmt::format("expression ends early at column {}", token.column));
        }
        throw ExpressionError(fmt::format("unexpected '{}' at column {}", token.text, token.column));
    }

    std::vector<Token> tokens;
    std::size_t position = 0;
};

// Two texts are ordered byte by byte, so "10" comes before "9". As soon as one side is not text,
// both are compared as numbers.
int compare(const Value& a, const Value& b) {
    if (a.IsText() && b.IsText())
        return a.AsText().compare(b.AsText());
    auto x = a.AsNumber();
    auto y = b.AsNumber();
    return x < y ? -1 : (x > y ? 1 : 0);
}

Value evaluate(const Node& node, const IExpressionContext& context) {
    switch (node.type) {
    case Node::Type::Literal: return node.literal;
    case Node::Type::Variable: {
        if (auto value = context.GetVariable(node.name))
            return *value;
        throw ExpressionError(fmt::format("unknown variable '{}'", node.name));
    }
    case Node::Type::Call: {
        std::vector<Value> arguments;
        for (const auto& operand : node.operands)
            arguments.push_back(evaluate(*operand, context));
        return context.Functions().Call(node.name, arguments);
    }
    case Node::Type::Unary: {
        auto operand = evaluate(*node.operands[0], context);
        return node.name == "!" ? Value(!operand.AsBool()) : Value(-operand.AsNumber());
    }
    case Node::Type::Conditional:
        // Only the chosen branch is evaluated, so an unknown variable in the other one does no
        // harm.
        return evaluate(*node.operands[evaluate(*node.operands[0], context).AsBool() ? 1 : 2], context);
    case Node::Type::Binary: break;
    }
    // Only binary operators get this far; the other types have returned or thrown.
    const auto& op = node.name;
    // Both sides of && and || are only evaluated when needed, so `exists && lookup` is safe.
    if (op == "&&")
        return evaluate(*node.operands[0], context).AsBool() && evaluate(*node.operands[1], context).AsBool();
    if (op == "||")
        return evaluate(*node.operands[0], context).AsBool() || evaluate(*node.operands[1], context).AsBool();
    auto a = evaluate(*node.operands[0], context);
    auto b = evaluate(*node.operands[1], context);
    // Equality is left to Value's own operator, while the ordering operators below go through
    // compare.
    if (op == "==")
        return a == b;
    if (op == "!=")
        return !(a == b);
    if (op == "<")
        return compare(a, b) < 0;
    if (op == "<=")
        return compare(a, b) <= 0;
    if (op == ">")
        return compare(a, b) > 0;
    if (op == ">=")
        return compare(a, b) >= 0;
    // One text operand is enough to join instead of add. Since `+` groups to the left, `1 + 2 +
    // "a"` adds the numbers first and then joins the sum to the text.
    if (op == "+") {
        if (a.IsText() || b.IsText())
            return a.AsText() + b.AsText();
        return a.AsNumber() + b.AsNumber();
    }
    if (op == "-")
        return a.AsNumber() - b.AsNumber();
    if (op == "*")
        return a.AsNumber() * b.AsNumber();
    // Only `/` and `%` are left here, and both refuse a zero divisor. The remainder works on
    // fractions and takes the sign of the left side: `7.5 % 2` is 1.5 and `-7 % 3` is -1.
    auto divisor = b.AsNumber();
    if (divisor == 0)
        throw ExpressionError("division by zero");
    return op == "/" ? Value(a.AsNumber() / divisor) : Value(std::fmod(a.AsNumber(), divisor));
}

} // namespace

void FunctionRegistry::Register(std::string name, std::size_t minArguments, std::size_t maxArguments,
                                Function function) {
    // A later registration of the same name replaces the earlier one.
    functions.insert_or_assign(std::move(name), Entry{minArguments, maxArguments, std::move(function)});
}

Value FunctionRegistry::Call(const std::string& name, std::span<const Value> arguments) const {
    auto found = functions.find(name);
    if (found == functions.end())
        throw ExpressionError(fmt::format("unknown function '{}'", name));
    const auto& entry = found->second;
    // Both bounds are inclusive. Checking them first lets a function read its first `minArguments`
    // arguments without testing the count.
    if (arguments.size() < entry.minArguments || arguments.size() > entry.maxArguments)
        throw ExpressionError(fmt::format("'{}' takes {} arguments, not {}", name,
                                          entry.minArguments == entry.maxArguments
                                              ? fmt::format("{}", entry.minArguments)
                                              : fmt::format("{} to {}", entry.minArguments, entry.maxArguments),
                                          arguments.size()));
    return entry.function(arguments);
}

// The names come out sorted, in the map's order.
std::vector<std::string> FunctionRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : functions)
        names.push_back(name);
    return names;
}

Expression Expression::Parse(std::string_view text) {
    Expression expression;
    expression.text = std::string(text);
    expression.root = Parser(tokenize(text)).ParseAll();
    return expression;
}

Value Expression::Evaluate(const IExpressionContext& context) const {
    // Needs the root that Parse sets; a default-constructed expression has none.
    return evaluate(*root, context);
}

// Each piece is literal text followed by an optional expression: `Hi {name}!` becomes "Hi " with
// `name`, then "!" with none.
InterpolatedText InterpolatedText::Parse(std::string_view text) {
    InterpolatedText result;
    result.source = std::string(text);
    std::string literal;
    std::size_t i = 0;
    while (i < text.size()) {
        // Only a backslash before a brace is an escape; before anything else it stays in the text.
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == '{' || text[i + 1] == '}')) {
            literal += text[i + 1];
            i += 2;
            continue;
        }
        if (text[i] != '{') {
            literal += text[i++];
            continue;
        }
        auto close = text.find('}', i);
        if (close == std::string_view::npos)
            throw ExpressionError(fmt::format("unclosed '{{' at column {}", i + 1));
        result.pieces.push_back(Piece{std::move(literal), Expression::Parse(text.substr(i + 1, close - i - 1))});
        // A moved-from string has no specified content, so it is cleared before the next piece
        // collects text.
        literal.clear();
        i = close + 1;
    }
    // Text after the last brace gets a piece of its own. An empty source gets one empty piece, so
    // a parsed text has at least one, while `{a}` gets no extra piece, which Evaluate relies on.
    if (!literal.empty() || result.pieces.empty())
        result.pieces.push_back(Piece{std::move(literal), std::nullopt});
    return result;
}

bool InterpolatedText::HasExpressions() const {
    return std::ranges::any_of(pieces, [](const Piece& piece) { return piece.expression.has_value(); });
}

Value InterpolatedText::Evaluate(const IExpressionContext& context) const {
    // A lone expression returns its value unconverted: `{1 + 2}` stays a number, but with a space
    // in front the result is text.
    if (pieces.size() == 1 && pieces[0].literal.empty() && pieces[0].expression)
        return pieces[0].expression->Evaluate(context);
    std::string text;
    for (const auto& piece : pieces) {
        text += piece.literal;
        if (piece.expression)
            text += piece.expression->Evaluate(context).AsText();
    }
    return text;
}

} // namespace novel
