/*
 * Pins the option syntax by parsing short texts and comparing a compact description of the result.
 * Describe turns a parser into one line, which lets the table cover separators, quoting, escapes
 * and merging; the other tests cover lookups and the text written for the log.
 */
#include "core/CmdOptParser.h"

#include <gtest/gtest.h>

namespace {

/// "name[arg|arg] ... / flag flag": commands with their arguments, then the flags.
std::string Describe(const CmdOptParser& parser) {
    std::string text;
    for (const auto& name : parser.GetAllCommands()) {
        text += name + "[";
        // The list can be dereferenced unchecked because the name comes from the parser's own
        // commands. Joining with "|" keeps a comma inside an argument apart from a separator.
        const auto arguments = *parser.TryGetCmdWithArgList(name);
        for (std::size_t i = 0; i < arguments.size(); ++i)
            text += (i ? "|" : "") + arguments[i];
        text += "] ";
    }
    text += "/";
    for (const auto& option : parser.GetAllOptions())
        text += " " + option;
    return text;
}

TEST(CmdOptParser, ReadsGroupsFlagsAndCommands) {
    // A quoted comma stays in its argument, so n: 'a,b' , c has two. Escapes work only inside
    // quotes, and an unknown one keeps its backslash. An unclosed quote is plain text but still
    // hides the semicolon after it. Only the first colon ends a name.
    const std::pair<const char*, const char*> cases[] = {
        {"a;b", "/ a b"},
        {"a,b", "/ a b"},
        {"a\nb", "/ a b"},
        {"a\r\nb", "/ a b"},
        {"a\rb", "/ a\rb"},
        {"a;;  ;b", "/ a b"},
        {"\u3000a\u3000; b ", "/ a b"},
        {"x:1,2;x:3", "x[1|2|3] /"},
        {":day", "default[day] /"},
        {"default:day", "default[day] /"},
        {"loading:", "loading[] /"},
        {"x:1;x", "x[1] / x"},
        {"a;a", "/ a a"},
        {"n: 'a,b' , c", "n[a,b|c] /"},
        {R"(n:'it\'s')", "n[it's] /"},
        {R"(n:"tab\there\q")", "n[tab\there\\q] /"},
        {R"(n:a\,b)", R"(n[a\,b] /)"},
        {"n:''", "n[] /"},
        {"n:a:b", "n[a:b] /"},
        {"'a;b'", "/ 'a;b'"},
        {R"(a\:b)", R"(/ a\:b)"},
        {"n:'x;y", "n['x;y] /"},
        {"n:'a\nb'", "n[a\nb] /"},
        {"loading:2.5;no_fadein", "loading[2.5] / no_fadein"},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(Describe(CmdOptParser(input)), expected) << input;
}

TEST(CmdOptParser, TellsFlagsFromCommands) {
    const CmdOptParser parser("loading:;A;:day");
    // A command without arguments still has a list, an empty one, but no single argument, and it
    // does not count as a flag.
    EXPECT_FALSE(parser.TryGetCmdWithArg("loading"));
    EXPECT_EQ(parser.TryGetCmdWithArgList("loading"), std::vector<std::string>{});
    EXPECT_FALSE(parser.TryGetOpt("loading"));
    EXPECT_FALSE(parser.TryGetOpt("a"));
    EXPECT_TRUE(parser.TryGetOpt("A"));
    EXPECT_FALSE(parser.TryGetOpt(""));
    EXPECT_FALSE(parser.TryGetCmdWithArgList(""));
    EXPECT_EQ(parser.GetDefaultArg(), "day");
}

TEST(CmdOptParser, WritesItselfForTheLog) {
    EXPECT_EQ(CmdOptParser("x:1,2;y:;a,b").ToString(), "Commands:\n  x: 1,2\n  y: (no args)\nOptions:\n  a, b");
    for (const char* blank : {"", "   ", static_cast<const char*>(nullptr)}) {
        const CmdOptParser parser(blank);
        EXPECT_FALSE(parser.HasAny());
        EXPECT_EQ(parser.ToString(), "(empty)");
    }
    // The conversion gives back the text as it was passed in, with its outer spaces, not the
    // trimmed flag.
    EXPECT_EQ(std::string(CmdOptParser(" a ")), " a ");
}

} // namespace
