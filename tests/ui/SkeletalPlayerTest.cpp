/*
 * Takes the skeletal player through reset, play, repeat, forced restart, change of animation and
 * fade on one host. The track entry is kept and compared by identity, which tells an animation
 * that went on from one that was started anew.
 */
#include "ui/SkeletalAnimation.h"

#include "engine/EngineTest.h"
#include "engine/assets/Loader.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonGraphic.h"

namespace {

using SkeletalPlayerTest = EngineTest;

TEST_F(SkeletalPlayerTest, TheHostsAnimationsPlayOnceResumeFromAFrozenFirstFrameAndRestartOnlyWhenForced) {
    auto& host =
        engine::Loader::InstantiateText(R"(<Node name="Host" transform="RectTransform" anchor="center" size="560,640">
  <SkeletonGraphic skeleton="Skeletons/小昼"/>
  <SkeletalSimpleAnimationPlayer defaultAnimation="待机"/>
</Node>)",
                                        "test.xml");
    RunFrames(1);
    auto& player = *host.GetComponent<SkeletalSimpleAnimationPlayer>();
    auto& graphic = *host.GetComponent<engine::SkeletonGraphic>();
    auto& state = graphic.State();

    player.ResetToDefault();
    // Time runs on while the entry is held, so a track time still at 0 shows that the reset froze
    // it.
    RunFrames(30);
    auto frozen = state.GetCurrent(0);
    ASSERT_TRUE(frozen);
    EXPECT_FLOAT_EQ(frozen->trackTime, 0) << "held on its first frame";
    EXPECT_EQ(player.PlayDefault(), frozen) << "the frozen entry goes on";
    EXPECT_FLOAT_EQ(frozen->timeScale, 1);
    EXPECT_FALSE(frozen->loop);

    RunFrames(30);
    EXPECT_EQ(player.PlayAnimation("待机", false), frozen) << "a running animation is left alone";
    // Force replaces the running entry with a new one at time 0.
    auto restarted = player.PlayAnimation("待机", true);
    EXPECT_NE(restarted, frozen);
    EXPECT_FLOAT_EQ(restarted->trackTime, 0);
    EXPECT_EQ(player.PlayAnimation("点击", false)->Animation().name, "点击");

    auto fade = SkeletalExtensionMethodClass::TweenFade(graphic, 0, 0.5f);
    // Forty frames, about 0.67 s at 60 a second, outlast the 0.5 s fade.
    RunFrames(40);
    EXPECT_FLOAT_EQ(graphic.GetSkeleton().color.a, 0);
}

} // namespace
