/*
 * Checks labels that take their text from managed records: platform tags are filtered on request,
 * an empty record gives way to a default, and enabled labels follow the locale. The fixture serves
 * a Chinese document and its English counterpart from memory, through a localisation service and a
 * text manager that share one provider. Labels builds four variants from markup, and the test
 * reads them before and after switching to English.
 */
#include "ui/QKManagedTextProvider.h"

#include "story/services/QKTextManager.h"

#include "novel/resources/Localization.h"
#include "novel/resources/ResourceProvider.h"
#include "novel/services/ServiceContainer.h"

#include "engine/EngineTest.h"
#include "engine/assets/Loader.h"

namespace {

/// The game's managed texts over a document "UI" held in memory, in Chinese and in English.
class ManagedTextLabel : public EngineTest {
protected:
    ManagedTextLabel() {
        resources.Add(
            "Text/UI",
            R"({"records": [{"key": "开始", "value": "开始<steam>（按回车）</steam><mobile>（轻触）</mobile>"},
                                                 {"key": "空", "value": ""}]})");
        // The English document sits under the locale's prefix and holds just the first record, so
        // the second key has no English entry at all.
        resources.Add("Localization/en/Text/UI",
                      R"({"records": [{"key": "开始", "value": "Start<mobile> (tap)</mobile>"}]})");
        services.Add<novel::LocalizationService>(-20, [this](novel::ServiceContainer&) {
            auto l10n = std::make_unique<novel::LocalizationService>(novel::LocalizationService::Configuration{});
            l10n->providers = {&resources};
            return l10n;
        });
        // The text manager's factory fetches the localisation service from the container, so that
        // service has to be obtainable by the time this one is created.
        services.Add<QKTextManager>(0, [this](novel::ServiceContainer& c) {
            return std::make_unique<QKTextManager>(resources, c.Get<novel::LocalizationService>());
        });
        services.CreateAll();
        services.InitializeAll().Forget();
        novel::ServiceContainer::SetCurrent(&services);
        RunFrames(1);
    }
    void TearDown() override {
        EngineTest::TearDown();
        // The current container is a pointer to a fixture member, so it is cleared before the
        // services behind it are destroyed.
        novel::ServiceContainer::SetCurrent(nullptr);
        services.DestroyAll();
    }
    // Filtered and Raw differ only in the platform filter. The third node has a key of blanks, and
    // the fourth points at the record with an empty value. The frame run afterwards lets the
    // providers fill their labels.
    engine::GameObject& Labels() {
        auto& root = engine::Loader::InstantiateText(R"(<Node name="Labels" transform="RectTransform">
  <Node name="Filtered"><Label/><QKManagedTextProvider key="开始" enablePlatformFilter="true"/></Node>
  <Node name="Raw"><Label/><QKManagedTextProvider key="开始"/></Node>
  <Node name="开始"><Label/><QKManagedTextProvider key="  " enablePlatformFilter="true"/></Node>
  <Node name="Missing"><Label/><QKManagedTextProvider key="空" defaultValue="备用<steam>x</steam>" enablePlatformFilter="true"/></Node>
</Node>)",
                                                     "test.xml");
        RunFrames(1);
        return root;
    }
    static std::string Text(engine::GameObject& root, const char* path) {
        return root.Find(path)->GetComponent<engine::Label>()->text;
    }

    // Declared before the services because members are destroyed in reverse order: the
    // localisation service keeps a pointer to this provider, which must outlive it.
    novel::MemoryResourceProvider resources;
    novel::ServiceContainer services;
};

TEST_F(ManagedTextLabel, ShowsItsRecordFilteredForThisPlatformAndFollowsTheLocaleWhileEnabled) {
    auto& labels = Labels();
    // The test platform counts as mobile, so the steam part goes with its content, while the
    // mobile part stays and loses only its tags.
    EXPECT_EQ(Text(labels, "Filtered"), "开始（轻触）");
    EXPECT_EQ(Text(labels, "Raw"), "开始<steam>（按回车）</steam><mobile>（轻触）</mobile>")
        << "unfiltered unless asked";
    EXPECT_EQ(Text(labels, "开始"), "开始（轻触）") << "a blank key is the object's name";
    EXPECT_EQ(Text(labels, "Missing"), "备用") << "an empty record shows the default, filtered as well";

    // Switched off before the locale changes, so this label misses the update and keeps its
    // Chinese text with the tags still in it.
    labels.Find("Raw")->SetActive(false);
    services.Get<novel::LocalizationService>().SelectLocale("en").Forget();
    RunFrames(1);
    EXPECT_EQ(Text(labels, "Filtered"), "Start (tap)");
    EXPECT_EQ(Text(labels, "Missing"), "备用");
    EXPECT_EQ(Text(labels, "Raw"), "开始<steam>（按回车）</steam><mobile>（轻触）</mobile>")
        << "a disabled label stays";
}

} // namespace
