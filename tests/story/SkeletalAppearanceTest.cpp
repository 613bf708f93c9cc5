/*
 * Drives a small skeleton written as text through the functions that turn appearance strings into
 * skins, slot attachments and animations, and through those that move and still the mouth. Each
 * case builds a new Figure, applies a change to its pose and reads the result back from the
 * skeleton and the tracks. The last test puts a whole controller into a scene and feeds it voice
 * broadcasts and printed lines.
 */
#include "story/actors/SkeletalAppearance.h"
#include "engine/EngineTest.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "story/actors/SkeletalController.h"

#include "novel/text/TextPrinter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace engine;
using namespace story;

namespace {

// A character as the templates make them: a face per expression, eyes and mouth on their tracks, a status overlay.
constexpr std::string_view Character = R"(bone root
slot face bone=root attachment=face
slot 状态 bone=root
slot 手 bone=root attachment=open
region 状态 汗 picture=Sweat width=1 height=1
region 手 open picture=Hand width=1 height=1
region 手 fist picture=Fist width=1 height=1
skin 微笑
region face face picture=Smile width=1 height=1
skin 生气
region face face picture=Angry width=1 height=1
animation 眨眼 duration=4
animation 闭眼 duration=0.2
animation 说话 duration=0.4
animation 挥手 duration=1
)";

struct Figure {
    // Has to stay the first member: members are initialised in the order they are declared, and
    // both the skeleton and the state are built from this data.
    std::shared_ptr<const SkeletonData> data =
        std::make_shared<const SkeletonData>(ParseSkeleton(Character, "Test/Character.skel"));
    Skeleton skeleton{data};
    AnimationState state{data};
    // The tests pass this pose on as a temporary and read the changes from the figure, so it must
    // work on these two members and not on copies.
    SkeletalPose Pose() { return {skeleton, state}; }

    std::string Track(int track) const {
        auto entry = state.GetCurrent(track);
        return entry ? entry->Animation().name : "";
    }
    // The slot must be one the skeleton text declares, since the result of the lookup is used
    // without a check.
    std::string Slot(std::string_view slot) { return skeleton.FindSlot(slot)->attachment; }
};

TEST(CharacterAppearance, PartsApplyInOrderAndTheStatusGoesUnlessSetAgain) {
    struct Case {
        const char* appearance;
        const char* skin;
        const char* eyes;
        const char* status;
        const char* hand;
    };
    // Parts apply from left to right. An expression such as 生气 sets the skin and also starts 眨眼 on
    // the eyes track, so 闭眼,生气 ends up blinking while 生气,闭眼 ends with the eyes shut. `s` puts an
    // attachment into a slot, with `-` to empty it. Parts starting with `x` or `q` are passed
    // over, and 生气.笑 is not taken for the skin 生气.
    for (auto [appearance, skin, eyes, status, hand] : {
             Case{"生气", "生气", "眨眼", "", "open"},
             Case{"闭眼,生气", "生气", "眨眼", "", "open"},
             Case{"生气,闭眼", "生气", "闭眼", "", "open"},
             Case{"生气,s.状态.汗", "生气", "眨眼", "汗", "open"},
             Case{"s.手.fist,隐藏", "default", "", "", "fist"},
             Case{"s.手.-", "default", "", "", ""},
             Case{"", "default", "", "", "open"},
             Case{"x.手.fist,q.1.挥手.true", "default", "", "", "open"},
             Case{"生气,a.0.挥手.TRUE", "生气", "眨眼", "", "open"},
             Case{"生气.笑", "default", "", "", "open"},
         }) {
        Figure figure;
        // Puts the status on beforehand, so the table shows that a change takes it off; only the
        // case with s.状态.汗 ends with it on.
        figure.skeleton.SetAttachment("状态", "汗");
        ApplyCharacterAppearance(figure.Pose(), appearance);
        EXPECT_EQ(figure.skeleton.SkinName(), skin) << appearance;
        EXPECT_EQ(figure.Track(EyesTrack), eyes) << appearance;
        EXPECT_EQ(figure.Slot("状态"), status) << appearance;
        EXPECT_EQ(figure.Slot("手"), hand) << appearance;
    }
}

TEST(CharacterAppearance, ABadTrackOrLoopFlagEndsTheChangeThere) {
    // The bad part stands in the middle, once with `x` for a track number and once with `yes` for
    // a loop flag. What comes before it has taken effect, and the fist after it is never reached.
    for (const char* appearance : {"生气,a.x.挥手.true,s.手.fist", "生气,a.0.挥手.yes,s.手.fist"}) {
        Figure figure;
        ApplyCharacterAppearance(figure.Pose(), appearance);
        EXPECT_EQ(figure.skeleton.SkinName(), "生气") << appearance;
        EXPECT_EQ(figure.Track(0), "") << appearance;
        EXPECT_EQ(figure.Slot("手"), "open") << appearance;
    }
    Figure figure;
    // A well-formed part with an unknown animation name is milder than a bad number or flag: the
    // parts after it still apply.
    ApplyCharacterAppearance(figure.Pose(), "a.0.跳舞.true,s.手.fist");
    EXPECT_EQ(figure.Slot("手"), "fist") << "an animation the skeleton lacks is skipped";
}

TEST(CharacterAppearance, RepeatingTheExpressionResumesAPausedBlink) {
    Figure figure;
    ApplyCharacterAppearance(figure.Pose(), "生气");
    auto blink = figure.state.GetCurrent(EyesTrack);
    // A time scale of 0 is what pauses the blink here; the entry itself stays on its track.
    blink->timeScale = 0;
    ApplyCharacterAppearance(figure.Pose(), "生气");
    // Finding the same entry means that the blink goes on from where it stood and was not started
    // anew.
    EXPECT_EQ(figure.state.GetCurrent(EyesTrack), blink);
    EXPECT_FLOAT_EQ(blink->timeScale, 1);
}

TEST(CharacterMouth, SpeakingMovesTheMouthAndShuttingUpHoldsItsFirstPose) {
    Figure figure;
    Shutup(figure.Pose());
    EXPECT_EQ(figure.Track(MouthTrack), "") << "a mouth never started stays so";
    Speak(figure.Pose());
    auto mouth = figure.state.GetCurrent(MouthTrack);
    // Brings the mouth 0.3 s into its 0.4 s animation, so the 0 checked below has to come from
    // Shutup. The second update shows that the time then stands still.
    figure.state.Update(0.3f);
    Shutup(figure.Pose());
    figure.state.Update(0.3f);
    EXPECT_FLOAT_EQ(mouth->trackTime, 0);
    Speak(figure.Pose());
    EXPECT_EQ(figure.state.GetCurrent(MouthTrack), mouth);
    EXPECT_FLOAT_EQ(mouth->timeScale, 1);
}

TEST(CommonAppearance, ASkinFirstThenSlotsAndAnimations) {
    struct Case {
        const char* appearance;
        const char* skin;
        const char* hand;
        const char* track0;
        const char* track3;
    };
    // The first part is taken as the skin, and one the skeleton lacks, such as a.b, leaves the
    // default without stopping the rest. `anime` plays on track 0 unless a number follows:
    // 挥手.3.true goes to track 3, while the `x` in 挥手.x falls back to 0. A slot part without an
    // attachment changes nothing, and extra fields are ignored.
    for (auto [appearance, skin, hand, track0, track3] : {
             Case{"微笑", "微笑", "open", "", ""},
             Case{"微笑,slot.手.fist.extra,anime.挥手", "微笑", "fist", "挥手", ""},
             Case{"a.b,slot.手.-,anime.挥手.3.true", "default", "", "", "挥手"},
             Case{"微笑,anime.挥手.x,slot.手", "微笑", "open", "挥手", ""},
             Case{"", "default", "open", "", ""},
         }) {
        Figure figure;
        ApplyCommonAppearance(figure.Pose(), appearance);
        EXPECT_EQ(figure.skeleton.SkinName(), skin) << appearance;
        EXPECT_EQ(figure.Slot("手"), hand) << appearance;
        EXPECT_EQ(figure.Track(0), track0) << appearance;
        EXPECT_EQ(figure.Track(3), track3) << appearance;
    }
    Figure figure;
    ApplyCommonAppearance(figure.Pose(), "微笑,anime.挥手.3.true");
    EXPECT_TRUE(figure.state.GetCurrent(3)->loop);
}

TEST(CharacterMouth, OnlyDotsEllipsesAndBracketedRemarksAreSilent) {
    // Wide and narrow brackets may be paired with each other, as in （笑). An opening bracket alone
    // is no remark, and speech before the dots or after a remark makes the whole line spoken.
    for (auto [text, silent] : {std::pair{"……", true},
                                {"...", true},
                                {".…", true},
                                {"（叹气）", true},
                                {"(sigh)", true},
                                {"（笑)", true},
                                {"好……", false},
                                {"（", false},
                                {"", false},
                                {"(其实) 不是", false}}) {
        EXPECT_EQ(IsSilentText(text), silent) << text;
    }
}

TEST_F(EngineTest, ACharactersMouthFollowsItsOwnVoiceAndLinesOnly) {
    Figure figure;
    auto& object = GameObject::Create("小昼");
    object.AddComponent<SkeletonAnimation>().SetSkeletonData(figure.data);
    auto& controller = object.AddComponent<QKSkeletalCharacterController>();
    controller.Initialize("小昼");
    RunFrames(1);
    auto& state = object.GetComponent<SkeletonAnimation>()->State();
    // Looks the entry up on each call because the track may still be empty. An entry with a time
    // scale of 0 counts as still.
    auto mouthMoving = [&] {
        auto entry = state.GetCurrent(MouthTrack);
        return entry && entry->timeScale > 0;
    };

    Broadcaster::Broadcast(std::string("小夜"), EMessageChanel::Voice, EMessageType::Shown);
    EXPECT_FALSE(mouthMoving()) << "another character's voice";
    Broadcaster::Broadcast(std::string("小昼"), EMessageChanel::Voice, EMessageType::Shown);
    EXPECT_TRUE(mouthMoving());
    Broadcaster::Broadcast(std::string("小昼"), EMessageChanel::Voice, EMessageType::Hided);
    EXPECT_FALSE(mouthMoving());
    controller.AllowLipSync(false);
    Broadcaster::Broadcast(std::string("小昼"), EMessageChanel::Voice, EMessageType::Shown);
    EXPECT_FALSE(mouthMoving()) << "lip sync switched off";

    controller.HandlePrintStarted({.authorId = "小昼", .text = "<i>（叹气）</i>"});
    EXPECT_FALSE(mouthMoving()) << "a silent line, its markup aside";
    // Lip sync is still off at this point, so that switch holds back the voice messages but not
    // the printed lines.
    controller.HandlePrintStarted({.authorId = "小昼", .text = "汤刚热好。"});
    EXPECT_TRUE(mouthMoving());
    // The author decides, not the text: the end of a line without an author must leave this mouth
    // moving.
    controller.HandlePrintFinished({.authorId = std::nullopt, .text = "……"});
    EXPECT_TRUE(mouthMoving()) << "a line of nobody's";
    controller.HandlePrintFinished({.authorId = "小昼", .text = "汤刚热好。"});
    EXPECT_FALSE(mouthMoving());

    // Shows that the controller passes the string on to the character grammar tested above.
    controller.ChangeAppearance("生气,s.状态.汗");
    EXPECT_EQ(object.GetComponent<SkeletonAnimation>()->GetSkeleton().SkinName(), "生气");
}

} // namespace
