/*
 * Checks how the current locale steers language questions and resource paths. The fixture builds a
 * service container with a localisation service over in-memory resources and publishes it as the
 * current one; the helpers then find the service through that global pointer. Tests without the
 * fixture show the answers when no service runs.
 */
#include "core/TemplateLoading.h"
#include "core/Utils.h"

#include "novel/resources/Localization.h"
#include "novel/services/ServiceContainer.h"

#include "engine/EngineTest.h"

namespace {

/// A running localisation service over resources in memory, with an English variant of one picture.
class LocaleTest : public EngineTest {
protected:
    LocaleTest() {
        services.Add<novel::LocalizationService>(0, [](novel::ServiceContainer&) {
            return std::make_unique<novel::LocalizationService>(novel::LocalizationService::Configuration{});
        });
        // The service exists only after CreateAll, so it is fetched afterwards, and the container
        // is published last, once providers are in place.
        services.CreateAll();
        l10n = &services.Get<novel::LocalizationService>();
        resources.Add("Stage/bg", "source");
        resources.Add("Localization/en/Stage/bg", "english");
        l10n->providers = {&resources};
        novel::ServiceContainer::SetCurrent(&services);
    }
    // The global pointer is cleared before the container member is destroyed, or it would dangle
    // into the next test.
    ~LocaleTest() override { novel::ServiceContainer::SetCurrent(nullptr); }

    void Select(std::string locale) {
        // The change is a task, so a frame is run to let it finish. A failed ASSERT only leaves
        // this helper, not the calling test.
        auto change = l10n->SelectLocale(std::move(locale));
        RunFrames();
        ASSERT_TRUE(change.IsDone());
    }

    novel::ServiceContainer services;
    novel::LocalizationService* l10n = nullptr;
    novel::MemoryResourceProvider resources;
};

TEST(Utils, TellsChineseJapaneseAndKoreanTagsInAnyCase) {
    // A bare "zh" does not count, though "JA" and "Ko" need no region.
    for (auto [tag, cjk] : {std::pair{"zh", false},
                            {"ZH-tw", true},
                            {"zh-CN", true},
                            {"JA", true},
                            {"Ko", true},
                            {"en-US", false},
                            {"es", false}})
        EXPECT_EQ(Utils::IsCJKLocale(tag), cjk) << tag;
    // Without a service the two defaults differ: the language test says yes while the locale falls
    // back to "en".
    EXPECT_TRUE(Utils::IsCJKLocale()) << "before the localisation service runs";
    EXPECT_EQ(Utils::GetCurrentLocaleOrDefault(), "en");
}

TEST_F(LocaleTest, TheSelectedLocaleAnswersWhenNoTagIsGiven) {
    EXPECT_TRUE(Utils::IsCJKLocale());
    EXPECT_EQ(Utils::GetCurrentLocaleOrDefault(), "zh-CN");
    Select("en");
    EXPECT_FALSE(Utils::IsCJKLocale());
    // An empty tag is treated like none, so the selected "en" decides.
    EXPECT_FALSE(Utils::IsCJKLocale(""));
    EXPECT_TRUE(Utils::IsCJKLocale("ja"));
    EXPECT_EQ(Utils::GetCurrentLocaleOrDefault(), "en");
}

TEST_F(LocaleTest, ALocalizableLoaderFollowsTheLocaleAndAPlainOneKeepsTheSource) {
    auto localizable = Utils::CreateLocalizableResourceLoader("Stage");
    auto plain = Utils::CreateResourceLoader("Stage");
    EXPECT_EQ(localizable->Locate("bg"), "Stage/bg");
    // The loader was made before the switch, so it must look up the locale at each call and not at
    // creation.
    Select("en");
    EXPECT_EQ(localizable->Locate("bg"), "Localization/en/Stage/bg");
    EXPECT_EQ(plain->Locate("bg"), "Stage/bg");
    EXPECT_EQ(localizable->Locate("missing"), std::nullopt);

    novel::ServiceContainer::SetCurrent(nullptr);
    EXPECT_THROW(Utils::CreateResourceLoader("Stage"), std::logic_error);
}

} // namespace
