/*
 * Checks that every load of the settings works out the start locale afresh, selects it and runs
 * the registered change tasks. The selection is a task, so a frame is run before each result is
 * read.
 */
#include "state/QKLocalizationManager.h"

#include "novel/state/StateMap.h"

#include "engine/EngineTest.h"

TEST_F(EngineTest, TheLocaleServiceSelectsTheStartLocaleWhenTheSettingsLoad) {
    StartLocaleInputs inputs;
    inputs.preference = "en";
    // The callback reads the local by reference, so the override set later is seen by the second
    // load.
    QKLocalizationManager locales(LocaleConfiguration{}, [&] { return inputs; });
    std::vector<std::string> changes;
    locales.AddChangeLocaleTask(0, [&](const std::string& locale) {
        changes.push_back(locale);
        return engine::CompletedTask();
    });

    auto loading = locales.LoadServiceState(novel::SettingsStateMap{});
    RunFrames(1);
    EXPECT_EQ(locales.SelectedLocale(), "en");
    EXPECT_EQ(changes, (std::vector<std::string>{"en"})) << "the tables and texts follow the start locale";

    inputs.languageOverride = "zh-CN";
    auto again = locales.LoadServiceState(novel::SettingsStateMap{});
    RunFrames(1);
    EXPECT_EQ(locales.SelectedLocale(), "zh-CN") << "the boot object's language wins over the preference";
}
