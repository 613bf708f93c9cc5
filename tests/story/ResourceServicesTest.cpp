/*
 * Checks the services through which the story finds its resources and keeps its common settings. A
 * provider that can be made to fail is wrapped by the labelled provider, whose retries are timed
 * with simulated frames and watched through broadcast messages. The localizable loader is checked
 * for the order in which it searches locale folders. The settings service is sent through a state
 * map and its JSON text into a new instance, as a restart would do.
 */
#include "story/services/QKCommonSettingsService.h"
#include "story/services/QKLabeledResourceProvider.h"
#include "story/services/QKLocalizableResourceLoader.h"

#include "core/Broadcaster.h"

#include "engine/EngineTest.h"

using novel::LocalizationService;
using novel::MemoryResourceProvider;

namespace {

/// Fails every load until told otherwise.
struct FlakyProvider : MemoryResourceProvider {
    // Affects loading alone: the names added stay known to the catalogue, which sets a failing
    // resource apart from an absent one.
    bool failing = true;
    engine::Task<std::optional<std::string>> Load(std::string path) override {
        if (failing)
            co_return std::nullopt;
        co_return co_await MemoryResourceProvider::Load(path);
    }
};

// Notes when each message came in engine time, so the pauses between attempts can be read off the
// list.
struct ResourceEvents : IBroadcastReceiver {
    std::vector<std::pair<double, EMessageType>> seen;
    void BroadcastReceived(const std::any&, EMessageChanel, EMessageType type, const BroadcastArgs&) override {
        seen.emplace_back(engine::Time::Now().count(), type);
    }
};

std::vector<std::string> prefixes(const novel::LocalizableResourceLoader& loader) {
    std::vector<std::string> result;
    for (const auto& source : loader.Sources())
        result.push_back(source.prefix);
    return result;
}

} // namespace

using Resources = EngineTest;

TEST_F(Resources, TriesAFailingResourceAgainWithGrowingPauses) {
    FlakyProvider catalogue;
    catalogue.Add("Scripts/Day", "text");
    QKLabeledResourceProvider provider(catalogue);
    ResourceEvents events;
    Broadcaster::SubscribeToChannel(events, EMessageChanel::Resource);

    // A misspelt name the catalogue does not hold. It is answered without a retry and without a
    // message, since the five messages below all belong to the other load.
    auto missing = provider.Load("Scripts/Dya");
    EXPECT_TRUE(missing.IsDone()) << "a name the catalogue lacks is absent at once";
    auto loading = provider.Load("Scripts/Day");
    // 2000 frames of 10 ms are 20 seconds. The attempts in that time fail, and the last of them
    // falls at 17.5.
    RunFrames(2000, std::chrono::milliseconds(10));
    EXPECT_FALSE(loading.IsDone());
    // Mending the provider wakes nothing: the load still waits for its next attempt at 27.5, which
    // the following 10 seconds cover.
    catalogue.failing = false;
    RunFrames(1000, std::chrono::milliseconds(10));
    ASSERT_TRUE(loading.IsDone());
    std::vector<EMessageType> types;
    for (auto [time, type] : events.seen)
        types.push_back(type);
    EXPECT_EQ(types,
              (std::vector<EMessageType>{EMessageType::LoadFailed, EMessageType::LoadFailed, EMessageType::LoadFailed,
                                         EMessageType::LoadFailed, EMessageType::Reloaded}));
    ASSERT_EQ(events.seen.size(), 5u);
    // The pauses are 2.5, 5, 10 and 10 seconds: they double and then stay at 10. Adding them up
    // gives 2.5, 7.5, 17.5 and 27.5.
    EXPECT_NEAR(events.seen[1].first, 2.5, 0.05);
    EXPECT_NEAR(events.seen[2].first, 7.5, 0.05);
    EXPECT_NEAR(events.seen[3].first, 17.5, 0.05);
    EXPECT_NEAR(events.seen[4].first, 27.5, 0.05);
    // The receiver is a local, so it has to leave the channel before the test returns.
    Broadcaster::UnsubscribeFromChannel(events, EMessageChanel::Resource);
}

TEST_F(Resources, FallsBackByLocaleThenToTheSource) {
    MemoryResourceProvider source;
    LocalizationService l10n({.sourceLocale = "zh-CN", .root = "Localization"});
    l10n.providers = {&source};
    QKLocalizableResourceLoader loader({&source}, &l10n, "Panels");
    // The store is still empty here: prefixes are listed whether or not anything lies under them.
    // The locale's own folder comes first and the plain path last; what stands between differs, as
    // fr goes through en while ja and ZH-TW go through zh-CN.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"zh-CN", {"Localization/zh-CN/Panels", "Panels"}},
        {"ja", {"Localization/ja/Panels", "Localization/zh-CN/Panels", "Panels"}},
        {"en", {"Localization/en/Panels", "Panels"}},
        {"fr", {"Localization/fr/Panels", "Localization/en/Panels", "Panels"}},
        {"ZH-TW", {"Localization/ZH-TW/Panels", "Localization/zh-CN/Panels", "Panels"}},
    };
    for (const auto& [locale, expected] : cases) {
        auto selected = l10n.SelectLocale(locale);
        // Builds the list of prefixes anew for the locale just selected.
        loader.InitializeProvisionSources();
        EXPECT_EQ(prefixes(loader), expected) << locale;
    }

    source.Add("Localization/zh-CN/Panels/Hint", "中文");
    source.Add("Panels/Hint", "source");
    auto selected = l10n.SelectLocale("ja");
    // Neither ja nor ZH-TW has a Hint of its own, and in both their lists zh-CN stands before the
    // plain path, so the localized text wins over the source.
    EXPECT_EQ(loader.Locate("Hint"), "Localization/zh-CN/Panels/Hint");
    EXPECT_EQ(loader.Locate("Nothing"), std::nullopt);
}

TEST_F(Resources, KeepsQuickStartAndDependenciesButNeverQuickAsk) {
    novel::SettingsStateMap map;
    QKCommonSettingsService fresh;
    // Loading from a map without a record must leave all three flags false.
    auto loaded = fresh.LoadServiceState(map);
    EXPECT_FALSE(fresh.QuickStart || fresh.CleanedDepend || fresh.QuickAsk);

    fresh.QuickStart = fresh.QuickAsk = fresh.CleanedDepend = true;
    fresh.SaveServiceState(map);
    novel::SettingsStateMap read;
    // Goes through text and back, so a value that does not survive as JSON would be noticed.
    read.FromJson(novel::Json::parse(map.ToJson().dump()));
    QKCommonSettingsService restarted;
    auto again = restarted.LoadServiceState(read);
    // The new instance can only have these from the map. QuickAsk was true as well when saving,
    // yet it comes back false.
    EXPECT_TRUE(restarted.QuickStart && restarted.CleanedDepend);
    EXPECT_FALSE(restarted.QuickAsk);
}
