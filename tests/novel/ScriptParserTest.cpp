/*
 * Feeds script text to the parser and inspects the typed commands, labels and errors that come
 * out. The fixture registers the built-in commands, and a helper fetches one command by line and
 * position, so the tests can read its parameters directly. Parameters are read either as fixed
 * values or through an evaluation context. The last test works on several parsed scripts at once
 * and looks for jumps with no target.
 */
#include "novel/script/ScriptParser.h"
#include "novel/script/BuiltinCommands.h"

#include <gtest/gtest.h>

using namespace novel;

namespace {

struct Parsing : testing::Test {
    CommandRegistry commands;
    ScriptParser parser{commands};
    // The parser is built while the registry is still empty and finds these commands later, so it
    // depends on the live registry. Keep `commands` declared before `parser`, so that it also
    // outlives it.
    Parsing() { RegisterBuiltinCommands(commands); }

    // Both `line` and `index` count from zero, unlike the line in an error message, which counts
    // from one. An index out of range throws from `at`.
    template <typename T>
    T& command(const Script& script, int line, int index = 0) {
        auto found = dynamic_cast<T*>(script.Lines().at(line).commands.at(index).get());
        EXPECT_TRUE(found) << "line " << line << " command " << index;
        return *found;
    }
};

// Knows no variable and no function, so only expressions made of constants can be evaluated with
// it.
struct NoVariables : IExpressionContext {
    FunctionRegistry functions;
    std::optional<Value> GetVariable(const std::string&) const override { return std::nullopt; }
    const FunctionRegistry& Functions() const override { return functions; }
};

} // namespace

TEST_F(Parsing, ReadsEveryKindOfLine) {
    // Each string literal is one script line, and the checks below address them as 0 to 8. The
    // first ends in \r\n and the others in \n, and command and parameter names appear in capitals,
    // so mixed line endings and letter case are covered too.
    auto script = parser.ParseText("Day", "; a comment\r\n"
                                          "# Start\n"
                                          "@GOTO Night.End IF:{count > 2}\n"
                                          "主持人.微笑: 你好，[wait 0.5]{name}！\\[不是命令]\n"
                                          "旁白： 第二行\n"
                                          "   \n"
                                          "@print \"Hello: world\" author:Lin reset:false\n"
                                          "@print Two words waitInput:false\n"
                                          "@camera offset:1,,3\n");
    const auto& lines = script->Lines();
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0].kind, LineKind::Comment);
    EXPECT_EQ(lines[1].kind, LineKind::Label);
    EXPECT_EQ(script->FindLabel("Start"), 1);

    auto& jump = command<Goto>(*script, 2);
    EXPECT_EQ(jump.path.Static(), (NamedString{"Night", "End"}));
    EXPECT_TRUE(jump.condition.Get().has_value());

    // A character change that does not hold up the text, the text around the inline wait, then the wait for a tap.
    const auto& spoken = lines[3].commands;
    ASSERT_EQ(spoken.size(), 5u);
    auto& change = command<ModifyCharacter>(*script, 3, 0);
    EXPECT_EQ(change.idAndAppearance.Static(), (NamedString{"主持人", "微笑"}));
    EXPECT_FALSE(change.wait.Static());
    EXPECT_EQ(command<Print>(*script, 3, 1).text.Static(), "你好，");
    EXPECT_EQ(command<Print>(*script, 3, 1).author.Static(), "主持人");
    EXPECT_EQ(command<Wait>(*script, 3, 2).duration.Static(), "0.5");
    auto& rest = command<Print>(*script, 3, 3);
    // The {name} part makes this text dynamic: it has no fixed value until evaluated, so the test
    // reads its source form. The escaped `\[` has already become a plain bracket and did not start
    // an inline command.
    EXPECT_TRUE(rest.text.IsDynamic());
    EXPECT_EQ(*rest.text.Text(), "{name}！[不是命令]");
    // Reset is off so that the text after the inline wait joins what was printed before it instead
    // of replacing it.
    EXPECT_FALSE(rest.reset.Static());
    EXPECT_EQ(command<Wait>(*script, 3, 4).duration.Static(), "i");
    EXPECT_EQ(spoken[4]->spot, (PlaybackSpot{"Day", 3, 4}));

    // The full-width colon of the avatar tool; no appearance means no change.
    EXPECT_EQ(command<Print>(*script, 4, 0).author.Static(), "旁白");
    EXPECT_EQ(command<Print>(*script, 4, 0).text.Static(), "第二行");

    EXPECT_EQ(lines[5].kind, LineKind::Empty);
    // A blank line still reports its indent, here the three spaces it consists of.
    EXPECT_EQ(lines[5].indent, 3);
    EXPECT_TRUE(lines[5].commands.empty());

    auto& quoted = command<Print>(*script, 6);
    EXPECT_EQ(quoted.text.Static(), "Hello: world");
    EXPECT_FALSE(quoted.reset.Static());
    // An unquoted value may contain spaces; it runs on until the first named parameter, here
    // waitInput.
    EXPECT_EQ(command<Print>(*script, 7).text.Static(), "Two words");

    auto& camera = command<CameraCommand>(*script, 8);
    // An empty place in a list stays unset rather than becoming zero: `1,,3` gives 1, nothing, 3.
    EXPECT_EQ(camera.offset.Static(), (DecimalListParameter::List{1.f, std::nullopt, 3.f}));
    EXPECT_FALSE(camera.zoom.HasValue());
    // The script gives no time, so this reads the parameter's default.
    EXPECT_TRUE(camera.time.Static() > 0);
}

TEST_F(Parsing, NamesScriptAndLineOfEveryBadLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"@gotoo .A", "unknown command 'gotoo'"},
        {"@goto", "'goto' needs a value"},
        {"@wait 1 colour:red", "no parameter 'colour'"},
        {"@print a reset:maybe", "'maybe' is not true or false"},
        {"@bgm song volume:loud", "'loud' is not a number"},
        {"@print a author:x author:y", "given twice"},
        {"@print a waitInput:false b", "must come before"},
        {"@print {1 +}", "bad expression"},
        {"@goto .A if:{count >}", "bad condition"},
        {"text [wait 1", "unclosed '['"},
        {"#", "a label needs a name"},
        {"@print \"open", "unclosed quote"},
    };
    for (const auto& [line, message] : cases) {
        std::vector<ParseError> errors;
        // With an error list supplied, ParseText fills it instead of throwing. The leading comment
        // line pushes the bad line to second place, so a parser that always reported 1 would fail
        // here.
        parser.ParseText("Guide", std::string("; first\n") + line, ParseOptions{.errors = &errors});
        ASSERT_EQ(errors.size(), 1u) << line;
        EXPECT_EQ(errors[0].line, 2) << line;
        EXPECT_NE(errors[0].What().find("Guide:2: "), std::string::npos) << errors[0].What();
        EXPECT_NE(errors[0].message.find(message), std::string::npos) << line << " → " << errors[0].message;
    }
    try {
        // Without an error list the same problems arrive as one exception. It carries both errors,
        // the repeated label and the wait without a value, while what() shows the first.
        parser.ParseText("Night", "# A\n# A\n@wait\n");
        FAIL() << "a bad script parsed";
    } catch (const ScriptParseError& error) {
        EXPECT_EQ(error.Errors().size(), 2u);
        EXPECT_STREQ(error.what(), "Night:2: label 'A' is defined twice");
    }
}

TEST_F(Parsing, EvaluatesDynamicValuesAndTellsAbsentFromDefault) {
    NoVariables context;
    auto script = parser.ParseText("T", "@camera zoom:{1 + 0.5} offset:{2 * 2},,1\n@print hi\n");
    auto& camera = command<CameraCommand>(*script, 0);
    EXPECT_FLOAT_EQ(camera.zoom.Get(context), 1.5f);
    EXPECT_EQ(camera.offset.Get(context), (DecimalListParameter::List{4.f, std::nullopt, 1.f}));
    auto& print = command<Print>(*script, 1);
    // The script leaves reset out, so HasValue is false although Get still yields the default,
    // true. Code that must know whether the author wrote a value has to ask HasValue.
    EXPECT_FALSE(print.reset.HasValue());
    EXPECT_TRUE(print.reset.Get(context));

    // The expression itself is valid and parses; the text 'far' is found not to be a number when
    // the value is read.
    auto wrong = parser.ParseText("T", "@camera zoom:{'far'}\n");
    EXPECT_THROW(command<CameraCommand>(*wrong, 0).zoom.Get(context), ParameterError);
}

TEST_F(Parsing, FindsEveryJumpToAMissingScriptOrLabel) {
    std::map<std::string, std::shared_ptr<const Script>> scripts;
    EXPECT_TRUE(FindBrokenJumps(scripts).empty());
    // Three jumps here are not reported: .Start is in the same script, Night.End exists, and
    // {target} is unknown until the script runs. The goto of a choice is checked like any other
    // jump, and a bare name such as Memory means a script.
    scripts["Day"] = parser.ParseText("Day", "# Start\n@goto .Start\n@gosub Night.End\n@goto {target}\n"
                                             "@choice Left goto:.Nowhere\n@goto Memory\n");
    scripts["Night"] = parser.ParseText("Night", "# End\n@return\n");
    auto broken = FindBrokenJumps(scripts);
    ASSERT_EQ(broken.size(), 2u);
    EXPECT_EQ(broken[0].What(), "Day:5: no label 'Nowhere' in 'Day'");
    EXPECT_EQ(broken[1].What(), "Day:6: no script 'Memory'");
}
