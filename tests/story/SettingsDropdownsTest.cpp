/*
 * Tests three dropdown rows of the game settings: how the current resolution is matched to a list
 * entry, how the skip row and the script player keep in step, and that the screen rows hide. The
 * fixture adds a script player and a localisation service, creates them and makes the container
 * current before a test builds its rows.
 */
#include "story/StoryPlayerTest.h"
#include "story/ui/QKGameSettingsDropdowns.h"

#include "state/UIStrings.h"

#include "novel/resources/Localization.h"

#include "engine/scene/GameObject.h"

using engine::Resolution;
using novel::SkipMode;

TEST(ResolutionDropdown, SelectsTheNearestResolutionAndTheLaterOfEqualOnes) {
    // The distance adds the differences in width and height: 2300 × 1300 is 260 + 140 = 400 from
    // the last entry and 380 + 220 = 600 from the 1920 × 1080 ones, so it picks 3. Between those
    // two the rate decides: 59.5 counts as 59 and picks 1.
    const std::vector<Resolution> list{{1280, 720, 60}, {1920, 1080, 59.94}, {1920, 1080, 60}, {2560, 1440, 60}};
    struct Case {
        Resolution current;
        int index;
    };
    // Rates count in whole hertz (59.94 is 59); 1600 × 900 lies 500 from both 1280 × 720 and 1920 × 1080 at 60 Hz.
    for (auto [current, index] : {Case{{1920, 1080, 60}, 2}, Case{{1920, 1080, 59.5}, 1}, Case{{1900, 1080, 60}, 2},
                                  Case{{1280, 720, 75}, 0}, Case{{2300, 1300, 60}, 3}, Case{{1600, 900, 60}, 2}})
        EXPECT_EQ(QKGameSettingsResolutionDropdown::GetCurrentResolutionIndex(list, current), index)
            << current.width << "x" << current.height << "@" << current.refreshRate;
    // An empty list gives 0 as well, so the index alone does not prove that an entry exists.
    EXPECT_EQ(QKGameSettingsResolutionDropdown::GetCurrentResolutionIndex({}, {1920, 1080, 60}), 0);
    // The later of two equal entries is kept and shown as the first.
    const std::vector<Resolution> twice{{1280, 720, 60}, {800, 600, 60}, {1280, 720, 60}};
    EXPECT_EQ(QKGameSettingsResolutionDropdown::GetCurrentResolutionIndex(twice, {1280, 720, 60}), 0);
}

namespace {

/// The settings rows on a panel, with a script player and the localisation service running.
struct SettingsDropdowns : StoryPlayerTest {
    SettingsDropdowns() {
        services.Add<novel::ScriptPlayer>(0, [this](novel::ServiceContainer& c) {
            return std::make_unique<novel::ScriptPlayer>(c, functions, library, state);
        });
        services.Add<novel::LocalizationService>(0, [](novel::ServiceContainer&) {
            return std::make_unique<novel::LocalizationService>(novel::LocalizationService::Configuration{});
        });
        services.CreateAll();
        novel::ServiceContainer::SetCurrent(&services);
    }
    ~SettingsDropdowns() override {
        // The static pointer must not outlive the fixture's container, and the strings a test
        // overwrites must not reach the next test.
        novel::ServiceContainer::SetCurrent(nullptr);
        UIStrings::Reset();
    }
    template <typename Control>
    Control& row(const char* name) {
        // The control sits on a child of the row, so a row that hides itself shows it on the
        // control's parent.
        auto& row = engine::SceneManager::Instance().ActiveScene().CreateRoot(name);
        return engine::GameObject::Create("Choice", row).AddComponent<Control>();
    }
};

} // namespace

TEST_F(SettingsDropdowns, TheSkipRowFollowsThePlayerAndTheLocale) {
    auto& player = services.Get<novel::ScriptPlayer>();
    // Set before the row is built, so the value of 1 below can only have been read from the
    // player.
    player.Skip = SkipMode::Everything;
    auto& skip = row<QKGameSettingsSkipModeDropdown>("SkipMode");
    RunFrames(1);
    EXPECT_EQ(skip.Options(), (std::vector<std::string>{"既读", "所有"}));
    EXPECT_EQ(skip.Value(), 1);

    skip.SetValue(0);
    EXPECT_EQ(player.Skip, SkipMode::ReadLines);
    novel::SettingsStateMap saved;
    player.SaveServiceState(saved);
    // Overwrites the choice after saving, so that ReadLines can only come back out of the saved
    // map.
    player.Skip = SkipMode::Everything;
    auto restored = player.LoadServiceState(saved);
    EXPECT_EQ(player.Skip, SkipMode::ReadLines) << "the choice comes back from the settings";

    // Changes the mode past the row, which was last set to 0. The rebuild after the locale change
    // has to take 1 from the player and not write the old 0 back.
    player.Skip = SkipMode::Everything;
    UIStrings::跳过已读 = "Read";
    UIStrings::跳过所有 = "All";
    auto changing = services.Get<novel::LocalizationService>().SelectLocale("en");
    RunFrames(1);
    EXPECT_EQ(skip.Options(), (std::vector<std::string>{"Read", "All"}));
    EXPECT_EQ(skip.Value(), 1);
    EXPECT_EQ(player.Skip, SkipMode::Everything) << "rebuilding the options does not choose";
}

TEST_F(SettingsDropdowns, TheScreenRowsHideThemselves) {
    auto& mode = row<QKGameSettingScreenModeDropdown>("WindowMode");
    auto& size = row<QKGameSettingsResolutionDropdown>("Resolution");
    RunFrames(1);
    EXPECT_FALSE(mode.GetGameObject().Parent()->ActiveSelf());
    EXPECT_FALSE(size.GetGameObject().Parent()->ActiveSelf());
    // A hidden row still fills its options.
    EXPECT_EQ(mode.Options(), (std::vector<std::string>{"无边框全屏", "窗口模式"}));
}
