/*
 * Checks how the text service loads documents, answers records and follows the locale. The first
 * test uses the service on its own with JSON held in memory. The ScriptLocale fixture registers it
 * as the player's script localizer, so the same script can be played before and after a change of
 * locale.
 */
#include "story/StoryPlayerTest.h"
#include "story/services/QKTextManager.h"

#include "state/UIStrings.h"

#include "novel/resources/Localization.h"

#include "engine/EngineTest.h"
#include "engine/Log.h"

using Texts = EngineTest;

// A key such as "a|b" is split into separate records, paired by position with the parts of its
// value, so "b" answers "乙". When the counts differ, as for "x|y" with one value, the record is
// dropped with an error.
TEST_F(Texts, FoldsTheStandardDocumentsIntoUIAndFollowsTheLocale) {
    novel::MemoryResourceProvider resources;
    resources.Add("Text/UI", R"({"header": "ui", "records": [{"key": "是", "value": "是"},
                                 {"key": "a|b", "value": "甲|乙"}, {"key": "x|y", "value": "only one"}]})");
    resources.Add("Localization/en/Text/UI", R"({"records": [{"key": "是", "value": "Yes"}]})");
    novel::LocalizationService l10n({});
    l10n.providers = {&resources};
    QKTextManager texts(resources, l10n);
    engine::LogCapture log;
    auto started = texts.InitializeService();
    ASSERT_TRUE(started.IsDone());

    EXPECT_EQ(texts.GetDocument("Tips"), texts.GetDocument("UI"));
    // Document names are matched by case.
    EXPECT_FALSE(texts.GetDocument("ui"));
    EXPECT_EQ(texts.GetRecordValue("UI", "b"), "乙");
    EXPECT_EQ(texts.GetRecordValue("UI", "x"), std::nullopt);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Record key/value count mismatch for key: x|y"));

    auto changed = l10n.SelectLocale("en");
    ASSERT_TRUE(changed.IsDone());
    EXPECT_EQ(texts.GetRecordValue("CharacterNames", "是"), "Yes");
    // The built-in texts follow the locale; one without a record keeps its source text.
    EXPECT_EQ(UIStrings::是, "Yes");
    EXPECT_EQ(UIStrings::否, "否");
    EXPECT_FALSE(QKTextManager::IsScriptL10nDocument("Scripts"));
    EXPECT_TRUE(QKTextManager::IsScriptL10nDocument("Scripts/Day"));
    texts.DestroyService();
    EXPECT_FALSE(texts.GetDocument("UI"));
    // The built-in texts are static, so the service puts the source text back when it is
    // destroyed.
    EXPECT_EQ(UIStrings::是, "是");
}

namespace {

/// Scripts played with the text service as their translator.
struct ScriptLocale : StoryPlayerTest {
    novel::LocalizationService l10n{{}};
    QKTextManager* texts = nullptr;

    // The document path ends in the name of the script that played() uses. The player starts last,
    // once the container can supply the localizer.
    ScriptLocale() {
        resources.Add("Localization/en/Text/Scripts/Test", R"({"records": [
            {"key": "你好，{name}。", "value": "Hello, {name}."}, {"key": "来碗汤吧", "value": "A bowl, please"},
            {"key": "还没翻译", "value": ""}]})");
        l10n.providers = {&resources};
        services.Add<QKTextManager, novel::IScriptLocalizer>(
            0, [this](novel::ServiceContainer&) { return std::make_unique<QKTextManager>(resources, l10n); });
        services.CreateAll();
        texts = services.TryGet<QKTextManager>();
        auto started = texts->InitializeService();
        StartPlayer();
    }
    ~ScriptLocale() override { texts->DestroyService(); }

    // Returns the printed lines followed by the choice options. Each Continue moves past one of
    // the two lines, and the second brings up the choices.
    std::vector<std::string> played() {
        player->PlayTransient("Test",
                              "@set name = \"小昼\"\n你好，{name}。\n还没翻译\n@choice 来碗汤吧\n@choice 不用了\n");
        RunFrames(3);
        player->Continue();
        RunFrames(2);
        player->Continue();
        RunFrames(2);
        std::vector<std::string> shown;
        for (const auto& entry : player->DefaultPrinter().printed)
            shown.push_back(entry.text);
        for (const auto& option : player->Choices().Options())
            shown.push_back(option.text);
        return shown;
    }
};

TEST_F(ScriptLocale, LinesAndChoicesShowInThePlayersLocale) {
    EXPECT_EQ(played(), (std::vector<std::string>{"你好，小昼。", "还没翻译", "来碗汤吧", "不用了"}));

    // The record's key is the line as written, with {name} still in it; the variable is filled
    // into the translation afterwards.
    auto changed = l10n.SelectLocale("en");
    RunFrames(1);
    // Clears the first run's lines, which would otherwise be returned again.
    player->DefaultPrinter().printed.clear();
    // An empty translation and a line without one show as written.
    EXPECT_EQ(played(), (std::vector<std::string>{"Hello, 小昼.", "还没翻译", "A bowl, please", "不用了"}));
}

} // namespace
