/*
 * Turns text with expressions in braces into strings by calling getters registered for a type. A
 * pattern is split into text and expression parts and checked when built, then filled from any
 * number of instances.
 */
#include "core/PatternString.h"

#include <gtest/gtest.h>

namespace {

struct Person {
    std::string name;
    int age = 0;
};

class PatternStringTest : public testing::Test {
protected:
    // Getters are registered per type, not per pattern, and a pattern naming an unknown one cannot
    // be built, so this must run before the tests.
    static void SetUpTestSuite() {
        TypedPatternString<Person>::RegisterGetter("Name", [](const Person& p) { return p.name; });
        TypedPatternString<Person>::RegisterGetter("Age", [](const Person& p) { return std::to_string(p.age); });
    }
};

TEST_F(PatternStringTest, FillsExpressionsFromTheInstance) {
    const TypedPatternString<Person> pattern("Name: {p.Name}! ({ p.Age })");
    EXPECT_EQ(pattern.Tranform({"Ann", 7}), "Name: Ann! (7)");
    EXPECT_EQ(pattern.Tranform({"Bo", 30}), "Name: Bo! (30)");
    EXPECT_EQ(PatternString::TransformPattern("plain text", Person{}), "plain text");
    // An empty expression and this lone x both yield nothing, and a closing brace without an
    // opening one stays as text.
    EXPECT_EQ(PatternString::TransformPattern("a{}b{x}c}", Person{}), "abc}");
}

TEST_F(PatternStringTest, SplitsTextFromExpressionsWithInnerBraces) {
    using Part = PatternString::Part;
    // Braces are counted by depth, so the inner pair belongs to the expression.
    EXPECT_EQ(PatternString::Split("x{p.a{1}}y"), (std::vector<Part>{{PatternString::PART_TEXT, "x"},
                                                                     {PatternString::PART_EXPR, "p.a{1}"},
                                                                     {PatternString::PART_TEXT, "y"}}));
}

TEST_F(PatternStringTest, FailsOnUnclosedBracesAndUnknownMembers) {
    try {
        PatternString::Split("a{b");
        FAIL();
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Unterminated expression at position 1 in 'a{b'.");
    }
    // The constructor itself throws, before any instance is supplied.
    EXPECT_THROW(TypedPatternString<Person>("{p.Mail}"), std::invalid_argument);
    EXPECT_THROW(TypedPatternString<Person>("{Name}"), std::invalid_argument);
}

} // namespace
