/*
 * Feeds script text to ParseScript and checks the steps it returns or the fault it throws.
 * Includes come from a map in memory through Files, so no test reads the disk. The script's own
 * path goes in too, because it decides where an include is looked up and which file name a step or
 * a fault reports.
 */
#include "DriveScript.h"

#include <gtest/gtest.h>

#include <map>

using drive::ParseScript;
using drive::ScriptError;
using drive::Verb;

namespace {

// The reader holds its own copy of the map, so it outlives the argument. A key must equal the
// requested path letter by letter; a miss gives nullopt, which stands for a file that does not
// exist.
drive::IncludeReader Files(std::map<std::string, std::string> files) {
    return [files](const std::filesystem::path& path) -> std::optional<std::string> {
        const auto found = files.find(path.string());
        return found == files.end() ? std::nullopt : std::optional{found->second};
    };
}

} // namespace

TEST(DriveScript, ReadsEachCommandWithItsTargetsAndAmounts) {
    const auto steps = ParseScript(R"(# A question is paid for once.
tap "焦面包"
tap KeywordYesNO/KeywordYes
drag "焦面包" Slot/2
hold Fast 1.5
type 完美的 橱窗
key Escape
clock +3600
console time_sync
shot "page one.png"
monkey 200
window 1600x720
)",
                                   "plays/a.play", Files({}));
    ASSERT_EQ(steps.size(), 11u);
    EXPECT_EQ(steps[0].verb, Verb::Tap);
    EXPECT_EQ(steps[0].targets[0], (drive::Target{"焦面包", true}));
    EXPECT_EQ(steps[1].targets[0], (drive::Target{"KeywordYesNO/KeywordYes", false}));
    EXPECT_EQ(steps[2].targets.size(), 2u);
    EXPECT_DOUBLE_EQ(steps[3].amount, 1.5);
    EXPECT_EQ(steps[4].text, "完美的 橱窗");
    EXPECT_EQ(steps[5].text, "Escape");
    EXPECT_DOUBLE_EQ(steps[6].amount, 3600);
    EXPECT_EQ(steps[7].text, "time_sync");
    EXPECT_EQ(steps[8].text, "page one.png");
    EXPECT_DOUBLE_EQ(steps[9].amount, 200);
    EXPECT_EQ(steps[10].verb, Verb::Window);
    EXPECT_EQ(steps[10].text, "1600x720");
    EXPECT_EQ(steps[1].Where(), "a.play:3: tap KeywordYesNO/KeywordYes");
}

TEST(DriveScript, SplicesIncludesAndKeepsTheirPlaces) {
    // The include says open.play and the map holds plays/open.play: the name is resolved against
    // the including script's folder.
    const auto steps = ParseScript("include open.play\ntap Yes\n", "plays/main.play",
                                   Files({{"plays/open.play", "\n\nuntil \"开始\"\n"}}));
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].Where(), "open.play:3: until \"开始\"");
    EXPECT_EQ(steps[1].Where(), "main.play:2: tap Yes");
}

TEST(DriveScript, FaultsNameFileAndLine) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"tap A\njump B\n", "a.play:2: no command 'jump'"},
        {"tap\n", "a.play:1: 'tap' takes 1 word"},
        {"drag A\n", "a.play:1: 'drag' takes 2 words"},
        {"wait soon\n", "a.play:1: 'soon' is not a number of seconds or a count"},
        {"wait -1\n", "a.play:1: '-1' is not a number of seconds or a count"},
        {"tap \"open\n", "a.play:1: a quoted text is not closed"},
        {"include missing.play\n", "a.play:1: no file missing.play"},
        {"include a.play\n", "a.play:1: a.play includes itself"},
        {"window 1600\n", "a.play:1: '1600' is not a window size such as 1600x720"},
        {"window 0x720\n", "a.play:1: '0x720' is not a window size such as 1600x720"},
        {"window 16:9\n", "a.play:1: '16:9' is not a window size such as 1600x720"},
        {"window 960x720px\n", "a.play:1: '960x720px' is not a window size such as 1600x720"},
    };
    for (const auto& [text, message] : cases) {
        try {
            // The map also holds the path being parsed, so the include of a.play leads back to the
            // script itself.
            ParseScript(text, "plays/a.play", Files({{"plays/a.play", "include a.play\n"}}));
            // Reached only when nothing was thrown; the failure is recorded and the remaining
            // cases still run.
            ADD_FAILURE() << "no error for " << text;
        } catch (const ScriptError& error) {
            EXPECT_EQ(error.what(), message) << text;
        }
    }
}
