/*
 * Runs short expressions and templates through parsing and evaluation and compares the resulting
 * values. The tests share one context with three variables (count 3, name Lin, done false) and two
 * functions. Malformed text has to throw while it is parsed, whereas wrong names and kinds are
 * checked over parsing and evaluation together.
 */
#include "novel/script/Expression.h"

#include <gtest/gtest.h>

using namespace novel;

namespace {

struct Context : IExpressionContext {
    std::map<std::string, Value> variables{{"count", 3}, {"name", "Lin"}, {"done", false}};
    FunctionRegistry functions;

    Context() {
        functions.Register("twice", 1, [](std::span<const Value> a) { return Value(a[0].AsNumber() * 2); });
        // Throws whenever it is called, so an expression that yields a value proves the call was
        // skipped.
        functions.Register("fail", 0, [](std::span<const Value>) -> Value { throw ExpressionError("called"); });
    }
    std::optional<Value> GetVariable(const std::string& name) const override {
        auto found = variables.find(name);
        return found == variables.end() ? std::nullopt : std::optional(found->second);
    }
    const FunctionRegistry& Functions() const override { return functions; }
};

// Uses a fresh context for each text; an ExpressionError seen through this helper may come from
// either stage.
Value eval(const std::string& text) {
    return Expression::Parse(text).Evaluate(Context{});
}

} // namespace

TEST(Expression, EvaluatesOperatorsWithTheUsualPrecedence) {
    // Unary minus binds tighter than the subtraction: `7 % 4 - -1` is 3 - (-1) = 4. Mixed kinds
    // are converted, so 3 joins a string as "3" and 1 equals '1'.
    const std::pair<const char*, Value> cases[] = {
        {"1 + 2 * 3", 7},
        {"(1 + 2) * 3", 9},
        {"7 % 4 - -1", 4},
        {"count >= 3 && !done", true},
        {"count < 3 or name == 'Lin'", true},
        {"not done and count != 3", false},
        {"\"a\" + count", "a3"},
        {"count > 2 ? 'many' : 'few'", "many"},
        {"twice(count) + 1", 7},
        {"'b' > 'a'", true},
        {"1 == '1'", true},
        {"true == 'true'", true},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(eval(text), expected) << text;
}

TEST(Expression, ShortCircuitsSoTheRightSideMayBeUnsafe) {
    EXPECT_EQ(eval("done && fail()"), Value(false));
    EXPECT_EQ(eval("!done || fail()"), Value(true));
    EXPECT_THROW(eval("!done && fail()"), ExpressionError);
}

TEST(Expression, RejectsMalformedTextAndWrongValues) {
    for (auto text : {"1 +", "(1", "'open", "a = 1", "1 2", "count & 1", ""})
        EXPECT_THROW(Expression::Parse(text), ExpressionError) << text;
    for (auto text : {"missing + 1", "nothing()", "twice()", "name * 2", "1 / 0", "!count"})
        EXPECT_THROW(eval(text), ExpressionError) << text;
}

TEST(InterpolatedText, KeepsTheKindOfALoneExpressionAndJoinsTheRest) {
    Context context;
    EXPECT_EQ(InterpolatedText::Parse("{count + 1}").Evaluate(context), Value(4));
    EXPECT_TRUE(InterpolatedText::Parse("{count + 1}").Evaluate(context).IsNumber());
    // After C++ unescaping the template holds `\{`, which keeps the brace as text; otherwise x
    // would be looked up, and the context has no such variable.
    EXPECT_EQ(InterpolatedText::Parse("Hi {name}, {count} left \\{x}").Evaluate(context), Value("Hi Lin, 3 left {x}"));
    EXPECT_FALSE(InterpolatedText::Parse("plain").HasExpressions());
    EXPECT_THROW(InterpolatedText::Parse("oops {count"), ExpressionError);
}
