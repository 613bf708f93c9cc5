/*
 * Checks that word auditors flag a text when it contains a listed word, and that the service
 * builds its auditor from a configured list. An auditor pairs a word list with steps that rewrite
 * the text before the search; its index can come from the words or from serialized bytes. The
 * service has an auditor only between InitializeService and DestroyService.
 */
#include "workshop/CensorshipService/CensorshipService.h"

#include "core/Utils.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::shared_ptr<TextPreprocessor>> folding() {
    return {std::make_shared<ToDBC>(), std::make_shared<ToSimplifiedChinese>()};
}

} // namespace

TEST(WordCheck, BothAuditorsFindAWordOnlyWhenItStandsWhole) {
    const std::vector<std::string> words{"ab", "cd", "坏蛋", "she", "hers"};
    const EasyWordAuditor easy(words, {});
    const MultiPatternWordAuditor multi(words, {});
    // Built from serialized bytes instead of words, so it must agree with the other two on every
    // text.
    const MultiPatternWordAuditor prebuilt(MultiPatternMatcher(words).Serialize(), {});
    for (auto [text, found] : {std::pair{"xxcdxx", true},
                               {"a b", false},
                               {"ba", false},
                               {"他是个坏蛋吗", true},
                               {"坏人蛋", false},
                               {"ushers", true}, // found through a failure link
                               {"hes", false},
                               {"", false}}) {
        EXPECT_EQ(easy.ContainsSensitiveWord(text), found) << text;
        EXPECT_EQ(multi.ContainsSensitiveWord(text), found) << text;
        EXPECT_EQ(prebuilt.ContainsSensitiveWord(text), found) << text;
    }
}

TEST(WordCheck, FoldingFindsFullWidthAndTraditionalSpellings) {
    const MultiPatternWordAuditor auditor({"ab", "坏蛋", "汤"}, folding());
    for (auto [text, found] : {std::pair{"ＡＢ", false}, // the list is matched as written: case is kept
                               {"ａｂ", true},
                               {"壞蛋", true},
                               {"海龜湯", true},
                               {"ア", false}}) {
        EXPECT_EQ(auditor.ContainsSensitiveWord(text), found) << text;
    }
    // The ideographic space and the full-width digit fold to ASCII too.
    EXPECT_EQ(ToDBC().Process("ａｂ　ア１"), "ab ア1") << "kana keep their width";
}

// An empty string is contained in every text, so without this rule one blank line in a list would
// flag everything.
TEST(WordCheck, AnEmptyEntryOfTheListMatchesNothing) {
    const std::vector<std::string> words{"", "坏蛋", ""};
    EXPECT_FALSE(EasyWordAuditor(words, {}).ContainsSensitiveWord("你好"));
    EXPECT_FALSE(MultiPatternWordAuditor(words, {}).ContainsSensitiveWord("你好"));
}

TEST(WordCheck, ADamagedIndexIsRefused) {
    // The second case is one byte short of a valid index, so looking at the start of the data is
    // not enough to refuse it.
    auto bytes = MultiPatternMatcher(std::vector<std::string>{"ab", "cd"}).Serialize();
    for (const auto& damaged : {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 1),
                                std::vector<std::uint8_t>{'V', 'W', 'I', 'X', 0xFF, 0xFF, 0xFF, 0xFF}})
        EXPECT_THROW(MultiPatternMatcher::Deserialize(damaged), std::invalid_argument);
}

TEST(WordCheck, TheServiceReadsItsListAtStartAndTheHookPassesEverything) {
    CensorshipService service([](const std::string& name) -> std::optional<std::string> {
        if (name == "Config/SensitiveVocabs")
            return "坏蛋\r\n笨蛋\r\n";
        return std::nullopt;
    });
    EXPECT_EQ(service.EasySensitiveWordAuditor(), nullptr);
    auto start = service.InitializeService();
    ASSERT_TRUE(start.IsDone());
    ASSERT_NE(service.EasySensitiveWordAuditor(), nullptr);
    EXPECT_TRUE(service.EasySensitiveWordAuditor()->ContainsSensitiveWord("大笨蛋"));
    EXPECT_FALSE(service.EasySensitiveWordAuditor()->ContainsSensitiveWord("你好")) << "the last, empty line";
    // The loaded list does contain this word, yet the hook answers false: it does not act on the
    // service's list.
    EXPECT_FALSE(Utils::ContainsSensitiveWords("大笨蛋"));
    service.DestroyService();
    EXPECT_EQ(service.EasySensitiveWordAuditor(), nullptr);

    engine::LogCapture log;
    CensorshipService withoutList([](const std::string&) -> std::optional<std::string> { return std::nullopt; });
    // A missing list is reported through the returned task; the call itself does not throw.
    EXPECT_TRUE(withoutList.InitializeService().IsFaulted());
}
