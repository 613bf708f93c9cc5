#pragma once

#include "novel/script/Value.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace novel {

/// A malformed expression, an unknown name, or a value of the wrong kind.
class ExpressionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The functions that scripts may call, by name (case matters).
class FunctionRegistry {
public:
    using Function = std::function<Value(std::span<const Value> arguments)>;

    /// Calls with fewer than `minArguments` or more than `maxArguments` arguments fail before `function` runs.
    void Register(std::string name, std::size_t minArguments, std::size_t maxArguments, Function function);
    void Register(std::string name, std::size_t arguments, Function function) {
        Register(std::move(name), arguments, arguments, std::move(function));
    }
    Value Call(const std::string& name, std::span<const Value> arguments) const;
    bool Has(const std::string& name) const { return functions.contains(name); }
    std::vector<std::string> Names() const;

private:
    struct Entry {
        std::size_t minArguments;
        std::size_t maxArguments;
        Function function;
    };
    std::map<std::string, Entry, std::less<>> functions;
};

/// What an expression can see while it is evaluated.
class IExpressionContext {
public:
    virtual ~IExpressionContext() = default;
    virtual std::optional<Value> GetVariable(const std::string& name) const = 0;
    virtual const FunctionRegistry& Functions() const = 0;
};

/// A parsed expression: literals ("text", 'text', 1.5, true), variables, calls `name(a, b)`, `! - + * / % < <= > >=
/// == != && || and or not` and `cond ? a : b`. Parsing once lets a script report every bad expression before it plays.
class Expression {
public:
    struct Node;

    /// Throws ExpressionError naming the column of the fault.
    static Expression Parse(std::string_view text);
    Value Evaluate(const IExpressionContext& context) const;
    const std::string& Text() const { return text; }

private:
    std::string text;
    std::shared_ptr<const Node> root;
};

/// Text with {expressions} in it. A text that is one expression alone keeps that expression's kind.
class InterpolatedText {
public:
    /// Throws ExpressionError for an unclosed brace or a bad expression. "\{" stands for a brace.
    static InterpolatedText Parse(std::string_view text);
    Value Evaluate(const IExpressionContext& context) const;
    bool HasExpressions() const;
    const std::string& Source() const { return source; }

private:
    struct Piece {
        std::string literal;
        std::optional<Expression> expression;
    };
    std::string source;
    std::vector<Piece> pieces;
};

} // namespace novel
