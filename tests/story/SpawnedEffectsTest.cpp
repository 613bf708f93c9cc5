/*
 * Runs @spawn and @despawn scripts against spawnables built in code and checks how long each holds
 * the script. Many scripts end by setting a variable, so a test can tell whether the wait before
 * it is over. The fixture adds localisation and spawning to the services, creates them, makes the
 * container current and only then starts the player. A test calls `play`, then looks at the
 * spawned object, the variable or the log.
 */
#include "story/StoryPlayerTest.h"
#include "story/effects/BandageExchange.h"
#include "story/effects/CharacterIntroSpawn.h"
#include "story/effects/SpawnContinueOnSignal.h"

#include "novel/resources/Localization.h"
#include "novel/spawn/SpawnManager.h"

#include "engine/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"

using namespace novel;

namespace {

/// An entrance of 1.25 s with a name plate in each language.
constexpr std::string_view IntroSkeleton = R"(bone root
slot name bone=root
skin 中文
region name 小夜 picture=Zh width=1 height=1
skin 英文
region name 小夜 picture=En width=1 height=1
animation 小夜 duration=1.25
attachment name 0:小夜
)";

/// Spawnables built in code: a band 1920 wide of strips 100 wide, a wait for a signal, and an entrance.
struct Spawned : StoryPlayerTest {
    engine::LogCapture log;
    // This and the next pointer are borrowed from the service container, which owns the services;
    // they are set once CreateAll has made them.
    SpawnManager* spawner = nullptr;
    LocalizationService* localization = nullptr;

    Spawned() {
        services.Add<LocalizationService>(0, [](ServiceContainer&) {
            return std::make_unique<LocalizationService>(LocalizationService::Configuration{});
        });
        services.Add<SpawnManager, ISpawnService>(0, [](ServiceContainer&) {
            return std::make_unique<SpawnManager>([](const std::string& name, engine::GameObject& parent) {
                auto& object = engine::GameObject::Create(name, parent);
                if (name == "Bandage") {
                    object.AddComponent<engine::RectTransform>().sizeDelta = {1920, 1080};
                    object.AddComponent<BandageExchange>().makePart =
                        [](engine::GameObject& band) -> engine::GameObject& {
                        auto& strip = engine::GameObject::Create("Strip", band);
                        // The width of 100 is the one the first test works out its pitch from.
                        strip.AddComponent<engine::RectTransform>().sizeDelta = {100, 10};
                        strip.AddComponent<engine::Image>().fillAmount = 1;
                        return strip;
                    };
                } else if (name == "Signal") {
                    object.AddComponent<SpawnContinueOnSignal>();
                } else if (name == "Intro") {
                    auto& skeleton =
                        engine::GameObject::Create("Skeleton", object).AddComponent<engine::SkeletonGraphic>();
                    skeleton.SetSkeletonData(std::make_shared<const engine::SkeletonData>(
                        engine::ParseSkeleton(IntroSkeleton, "Test/Intro.skel")));
                    object.AddComponent<CharacterIntroSpawn>().skAnim = skeleton;
                } else {
                    // The object was created before the name was looked at, so it is removed again
                    // when the name is unknown.
                    engine::Destroy(object);
                    // The cast gives this return the same type as `&object`; a lambda without a
                    // declared return type cannot mix nullptr_t with a pointer.
                    return static_cast<engine::GameObject*>(nullptr);
                }
                return &object;
            });
        });
        services.CreateAll();
        spawner = services.TryGet<SpawnManager>();
        localization = services.TryGet<LocalizationService>();
        ServiceContainer::SetCurrent(&services);
        StartPlayer();
    }
    ~Spawned() override {
        // Ends the spawn service while the container is still the current one.
        spawner->DestroyService();
        ServiceContainer::SetCurrent(nullptr);
    }

    void play(const std::string& text, int frames = 3) {
        player->PlayTransient("Test", text);
        RunFrames(frames);
    }
    BandageExchange& band() { return *spawner->GetSpawned("Bandage")->GetComponent<BandageExchange>(); }
    // Asks whether the variable is set at all and does not look at its value.
    bool done() const { return player->GetVariable("done").has_value(); }
};

TEST_F(Spawned, StripsCrossTheBandAndFillOneAfterAnother) {
    play("@spawn Bandage params:0,1,0.1,Top\n@set done = true", 3);
    const auto& items = band().Items();
    ASSERT_EQ(items.size(), 26u);
    // Tilted by 20°, a strip 100 wide takes up 100 / cos 20° = 106.42 across. Neighbours overlap
    // by 10, which leaves 96.42 from one to the next. The long factor turns degrees into radians.
    auto pitch = -10 + 100 / std::cos(20 * 0.017453292f);
    EXPECT_NEAR(pitch, 96.42f, 0.01f);
    // Works out as half the band's width plus three pitches: 960 + 3 × 96.42 = 1249.3.
    EXPECT_NEAR(items.front().rectTransform->localPosition.x, 1249.3f, 0.1f);
    EXPECT_NEAR(items.back().targetX, 0.965f, 0.001f);
    EXPECT_EQ(items.front().rectTransform->localRotation, 20);
    // (26 - 1) × 0.1 s + 1 s.
    RunFrames(60 * 3);
    EXPECT_FALSE(done());
    EXPECT_LT(items.back().image->fillAmount, 1);
    // The strips need 3.5 s in all. The 3 s before this fall short of it, and the fourth second
    // goes past it.
    RunFrames(60 * 1);
    EXPECT_TRUE(done());
    EXPECT_FLOAT_EQ(items.back().image->fillAmount, 1);
}

TEST_F(Spawned, ALaterRunTurnsTheSameStripsAndEmptiesOnlyItsRange) {
    // With an interval of 0 the strips fill together in 1 s, so after 70 frames, about 1.17 s,
    // they are full.
    play("@spawn Bandage params:0,1,0,Top", 70);
    // No frames run after this, so the strips are seen as the new run leaves them at its start:
    // those with a target of 0.5 or more emptied, the others still full from the run before.
    play("@spawn Bandage params:0.5,1,0,Bottom\n@set done = true", 0);
    const auto& items = band().Items();
    EXPECT_EQ(items.size(), 26u);
    for (const auto& item : items) {
        // Bottom turns the strip half way round from the 20° of Top: 20 + 180 = 200.
        EXPECT_EQ(item.rectTransform->localRotation, 200);
        EXPECT_EQ(item.image->fillAmount, item.targetX >= 0.5f ? 0 : 1) << item.targetX;
    }
}

TEST_F(Spawned, BadParametersAreLoggedAndAnEmptyRangeEndsAtOnce) {
    play("@spawn Bandage params:a,1,0.1,Top");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed to parse startX: a"));
    // A number that cannot be read ends the run before any strip is made.
    EXPECT_TRUE(band().Items().empty());
    // The numbers are stored before the direction is checked, so the interval of 0.4 is kept
    // although this run fails.
    play("@spawn Bandage params:0.2,0.3,0.4,Left");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Invalid direction: Left. Must be 'Top' or 'Bottom'"));
    EXPECT_FLOAT_EQ(band().Interval(), 0.4f);
    // The first command fails for want of parameters, and the second has a range from 0.5 down to
    // 0 that holds no strip. Neither keeps the script waiting.
    play("@spawn Bandage params:1,2\n@spawn Bandage params:0.5,0,0.1,Top\n@set done = true");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "BandageExchange requires 4 parameters"));
    EXPECT_TRUE(done());
}

TEST_F(Spawned, TheScriptWaitsForTheSignalItNamed) {
    play("@spawn Signal\n@set done = true");
    auto& signal = *spawner->GetSpawned("Signal")->GetComponent<SpawnContinueOnSignal>();
    // Start is not the signal this spawn waits for, so the script stays held.
    signal.SendSignal("Start");
    RunFrames(2);
    EXPECT_FALSE(done());
    signal.SendSignal("");
    RunFrames(2);
    EXPECT_TRUE(done());

    player->SetVariable("done", Value(false));
    play("@spawn Signal params:Go\n@despawn Signal\n@set gone = true");
    // The second spawn uses the same object again. It is still there because the script is held at
    // @spawn and has not come to @despawn.
    EXPECT_EQ(spawner->GetSpawned("Signal"), &signal.GetGameObject());
    // This lets the script go on to @despawn, so `signal` must not be used after the frames below.
    signal.SendSignal("Go");
    RunFrames(2);
    EXPECT_TRUE(player->GetVariable("gone").has_value());
    EXPECT_EQ(spawner->GetSpawned("Signal"), nullptr);
}

TEST(CharacterIntro, ChineseLocalesGetTheChinesePlateAndEveryOtherTheEnglish) {
    for (auto [locale, skin] :
         {std::pair{"zh-CN", "中文"}, {"zh-TW", "中文"}, {"en", "英文"}, {"ja", "英文"}, {"", "英文"}})
        EXPECT_EQ(CharacterIntroSpawn::SkinForLocale(locale), skin) << locale;
}

TEST_F(Spawned, AnEntranceHoldsTheScriptForItsLengthInThePlayersLanguage) {
    // The language is chosen before the spawn, because the entrance picks its skin when it starts.
    localization->SelectLocale("en").Forget();
    play("@spawn Intro params:小夜\n@set done = true", 2);
    auto& intro = *spawner->GetSpawned("Intro")->GetComponent<CharacterIntroSpawn>();
    auto& skeleton = *intro.skAnim;
    EXPECT_EQ(skeleton.GetSkeleton().SkinName(), "英文");
    EXPECT_EQ(skeleton.State().GetCurrent(0)->Animation().name, "小夜");
    EXPECT_FALSE(skeleton.State().GetCurrent(0)->loop);
    // 1.25 s at 60 frames a second.
    RunFrames(70);
    EXPECT_FALSE(done());
    // The 72 frames so far make 1.2 s, just short of 1.25 s; ten more make 82, about 1.37 s.
    RunFrames(10);
    EXPECT_TRUE(done());

    localization->SelectLocale("zh-TW").Forget();
    play("@spawn Intro params:小夜", 2);
    // `skeleton` still refers to the first entrance: spawning again uses the same object and picks
    // the skin anew.
    EXPECT_EQ(skeleton.GetSkeleton().SkinName(), "中文");
}

TEST_F(Spawned, AnEntranceWithoutAKnownAnimationEndsAtOnce) {
    play("@spawn Intro\n@set done = true");
    EXPECT_TRUE(done()) << "no name";
    // Leaving out the name is allowed and logs nothing, unlike a name the skeleton has no
    // animation for, such as 小昼 below.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "CharacterIntroSpawn"));
    player->SetVariable("done", Value(false));
    play("@spawn Intro params:小昼\n@set done = true");
    EXPECT_TRUE(done());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CharacterIntroSpawn on 'Intro'"));
}

TEST_F(Spawned, AnUnknownNameFailsTheCommand) {
    // The factory returns null for this name. That costs the script one command and an error in
    // the log, and the next command still runs.
    play("@spawn Nothing\n@set done = true");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no spawnable 'Nothing'"));
    EXPECT_TRUE(done());
}

} // namespace
