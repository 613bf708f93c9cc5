/*
 * Runs effect commands from scripts and reads the values they leave in a post-process profile. The
 * camera manager links the two: the fixture hands it a profile of its own, and the commands change
 * whichever profile it holds. Frame counts at 60 a second choose whether a test sees a tween
 * midway or at its end.
 */
#include "story/StoryPlayerTest.h"
#include "story/camera/QKCameraManager.h"
#include "story/script/QKPostEffectCommands.h"

#include "engine/Log.h"
#include "engine/render/PostProcessing.h"

#include <fmt/format.h>

#include <functional>
#include <tuple>

using namespace novel;

namespace {

/// The effect commands against a profile of their own, as the window's would be.
struct PostEffects : StoryPlayerTest {
    engine::PostProcessProfile profile;
    QKCameraManager* camera = nullptr;
    engine::LogCapture log;

    PostEffects() {
        RegisterPostEffectCommands(commands);
        services.Add<QKCameraManager>(0);
        services.CreateAll();
        camera = services.TryGet<QKCameraManager>();
        camera->SetPostProcessVolume(&profile);
        StartPlayer();
    }
    // Even with no time given, two frames run, so the script can start and its commands take hold.
    void play(const std::string& text, float seconds = 0) {
        player->PlayTransient("Test", text);
        RunFrames(static_cast<int>(seconds * 60) + 2);
    }
};

// About halfway from 0 to 3 the intensity is near 1.5; the two frames inside play() make it 32/60
// of 3, or 1.6, within the tolerance. Switching off does not skip the tween, so the intensity
// still runs down to 0.
TEST_F(PostEffects, BloomSwitchesOnAtOnceAndTweensItsValuesEvenWhenSwitchedOff) {
    play("@bloom wait:false");
    EXPECT_TRUE(profile.bloom.active);
    EXPECT_EQ(profile.bloom.intensity, 0);

    play("@bloom intensity:3 time:1 wait:false");
    RunFrames(30);
    EXPECT_NEAR(profile.bloom.intensity, 1.5f, 0.2f);
    play("@bloom false intensity:0 time:1", 1.1f);
    EXPECT_FALSE(profile.bloom.active);
    EXPECT_FLOAT_EQ(profile.bloom.intensity, 0);
}

// Without a switch the effect stays active as it was. With false it only goes off: the scale stays
// at 0.9 and the tiling at 60, and the values given beside the switch are not applied, unlike
// bloom's.
TEST_F(PostEffects, SpeedLinesFollowOnlyASwitchThatIsGiven) {
    profile.speedLines.active = true;
    play("@speedLine scale:0.9 time:0.2", 0.3f);
    EXPECT_TRUE(profile.speedLines.active);
    EXPECT_FLOAT_EQ(profile.speedLines.scale, 0.9f);

    play("@speedLine false tiling:10 scale:0.1 time:0.2", 0.3f);
    EXPECT_FALSE(profile.speedLines.active);
    EXPECT_FLOAT_EQ(profile.speedLines.scale, 0.9f);
    EXPECT_FLOAT_EQ(profile.speedLines.tiling, 60);
}

// A colour with too few parts falls back whole, so the red of 1,0 is lost and opaque black
// results. A centre falls back part by part: the empty x becomes 0.5 and the y of 0.2 is kept.
TEST_F(PostEffects, ShortListsAndBadColoursFallBackAsScriptsExpect) {
    play("@vignette color:1,0 center:,0.2 intensity:0.4 rounded:true time:0.1", 0.2f);
    EXPECT_EQ(profile.vignette.color, (glm::vec4{0, 0, 0, 1}));
    EXPECT_FLOAT_EQ(profile.vignette.center.x, 0.5f);
    EXPECT_FLOAT_EQ(profile.vignette.center.y, 0.2f);
    EXPECT_TRUE(profile.vignette.rounded);

    // Starts out grey, so the white found afterwards can come only from the fallback.
    profile.colorAdjustments.colorFilter = {0.2f, 0.2f, 0.2f, 0.5f};
    play("@coloradj colorFilter:notacolour saturation:-100 time:0.1", 0.2f);
    EXPECT_EQ(profile.colorAdjustments.colorFilter, (glm::vec4{1, 1, 1, 1}));
    EXPECT_FLOAT_EQ(profile.colorAdjustments.saturation, -100);
    play("@coloradj colorFilter:#F80 time:0", 0.1f);
    // The short form doubles each digit, so the green 8 becomes 88 in hex, which is 136 of 255.
    EXPECT_NEAR(profile.colorAdjustments.colorFilter.g, 136 / 255.f, 1e-5f);
}

// A linear run reaches 32/60 of 2, about 1.07, which lies within the tolerance around 1.
TEST_F(PostEffects, AnUnknownEasingWarnsAndRunsLinearly) {
    play("@bloom intensity:2 easing:Wobbly time:1 wait:false");
    RunFrames(30);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Failed to parse 'Wobbly' easing."));
    EXPECT_NEAR(profile.bloom.intensity, 1, 0.15f);
}

// A stop or a tap while the effect runs, or skipping when it starts, shows it as it will end.
TEST_F(PostEffects, StoppingTappingOrSkippingJumpsTheEffectToItsEnd) {
    // Each way has a step before the script and one while the effect runs. Skipping stays on once
    // set, so it stands last; placed earlier, it would also cut short the effects of the ways
    // after it.
    const std::tuple<const char*, std::function<void()>, std::function<void()>> ways[] = {
        {"stop", [] {}, [this] { player->Stop(); }},
        {"tap", [] {}, [this] { player->Continue(); }},
        {"skip",
         [this] {
             player->Skip = SkipMode::Everything;
             player->SetSkipActive(true);
         },
         [] {}}};
    float target = 0.2f;
    for (const auto& [way, before, during] : ways) {
        // The targets are 0.4, 0.6 and 0.8, so the value left by one way can never pass for the
        // next one's result. Twelve frames are only 0.2 s of the five, so the target is reached by
        // a jump alone.
        target += 0.2f;
        before();
        player->PlayTransient("Test", fmt::format("@vignette intensity:{} time:5", target));
        RunFrames(10);
        during();
        RunFrames(2);
        EXPECT_FLOAT_EQ(profile.vignette.intensity, target) << way;
    }
}

// The variable is set by the script's last line, so finding it proves that the commands before it
// finished with no profile to change.
TEST_F(PostEffects, WithoutAVolumeEveryCommandCompletesUnchanged) {
    camera->SetPostProcessVolume(nullptr);
    play("@bloom intensity:2\n@speedLine true\n@set done = true");
    EXPECT_EQ(profile, engine::PostProcessProfile{});
    EXPECT_TRUE(player->GetVariable("done").has_value());
}

} // namespace
