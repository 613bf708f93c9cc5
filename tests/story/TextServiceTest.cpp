#include "story/services/QKTextManager.h"

#include "engine/EngineTest.h"
#include "engine/Log.h"

using Texts = EngineTest;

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
    EXPECT_FALSE(texts.GetDocument("ui"));
    EXPECT_EQ(texts.GetRecordValue("UI", "b"), "乙");
    EXPECT_EQ(texts.GetRecordValue("UI", "x"), std::nullopt);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'x|y' has 2 keys but 1 values"));

    auto changed = l10n.SelectLocale("en");
    ASSERT_TRUE(changed.IsDone());
    EXPECT_EQ(texts.GetRecordValue("CharacterNames", "是"), "Yes");
    EXPECT_FALSE(QKTextManager::IsScriptL10nDocument("Scripts"));
    EXPECT_TRUE(QKTextManager::IsScriptL10nDocument("Scripts/Day"));
    texts.DestroyService();
    EXPECT_FALSE(texts.GetDocument("UI"));
}
