#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

/// The parts of a pattern: fixed text and the expressions between braces.
class PatternString {
public:
    static constexpr int PART_TEXT = 0;
    static constexpr int PART_EXPR = 1;

    struct Part {
        int kind;
        std::string text;
        bool operator==(const Part&) const = default;
    };

    /// Splits a pattern such as "Name: {p.Name}!". Braces inside an expression must balance; an expression of fewer
    /// than two characters is dropped with its braces, and a "}" outside any expression is plain text. An unclosed
    /// brace throws std::logic_error.
    static std::vector<Part> Split(std::string_view pattern);

    template <class T>
    static std::string TransformPattern(std::string_view pattern, const T& instance);
};

/// A text pattern compiled once into a function of a T. Expressions are member paths of the instance `p`, such as
/// `p.Name` or `p.Author.Name`, each a getter registered for T with `RegisterGetter`.
template <class T>
class TypedPatternString {
public:
    using Getter = std::function<std::string(const T&)>;

    /// Makes `path` (without the leading "p.") readable in patterns over T.
    static void RegisterGetter(std::string path, Getter getter) {
        Getters().insert_or_assign(std::move(path), std::move(getter));
    }

    /// Compiles the pattern; an expression that names no registered getter throws std::invalid_argument.
    explicit TypedPatternString(std::string pattern) : pattern(std::move(pattern)) {
        for (auto& part : PatternString::Split(this->pattern)) {
            if (part.kind == PatternString::PART_TEXT) {
                transform.push_back([text = std::move(part.text)](const T&) { return text; });
                continue;
            }
            transform.push_back(Bind(part.text));
        }
    }

    std::string Tranform(const T& instance) const {
        std::string text;
        for (const auto& part : transform)
            text += part(instance);
        return text;
    }
    const std::string& ToString() const { return pattern; }

private:
    std::string pattern;
    std::vector<Getter> transform;

    static std::unordered_map<std::string, Getter>& Getters() {
        static std::unordered_map<std::string, Getter> getters;
        return getters;
    }

    static Getter Bind(std::string_view expression) {
        const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
        while (!expression.empty() && isSpace(expression.front()))
            expression.remove_prefix(1);
        while (!expression.empty() && isSpace(expression.back()))
            expression.remove_suffix(1);
        if (!expression.starts_with("p."))
            throw std::invalid_argument("expression '" + std::string(expression) + "' does not start with 'p.'");
        const std::string path(expression.substr(2));
        const auto found = Getters().find(path);
        if (found == Getters().end())
            throw std::invalid_argument("no member '" + path + "' can be read in a pattern");
        return found->second;
    }
};

template <class T>
std::string PatternString::TransformPattern(std::string_view pattern, const T& instance) {
    return TypedPatternString<T>(std::string(pattern)).Tranform(instance);
}
