/*
 * Reads a small skeleton from text, plays its animations and checks the resulting poses, events,
 * queueing and parse errors, then reads the shipped skeletons. The parsed data is shared and
 * constant; each test makes its own Skeleton, which holds the pose, and usually an AnimationState,
 * which holds the tracks. Time moves in Update, and Apply then writes the pose into the skeleton.
 * Keys are relative to the setup pose, so a rotation key of 0 leaves the upper bone at its 90°.
 */
#include "engine/Errors.h"
#include "engine/assets/Catalogue.h"
#include "engine/skeleton/AnimationState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// An arm of two bones on a body, a face with two expressions, and a few animations over them.
constexpr std::string_view Arm = R"(# a small test figure
bone root
bone upper parent=root x=10 rotation=90
bone lower parent=upper x=20
slot body bone=root attachment=body color=#ffffff
slot hand bone=lower attachment=hand
slot face bone=root attachment=face
region body body picture=Pictures/body width=40 height=60
region hand hand picture=Atlas rect=0,0,16,16 width=8 height=4 x=2
region hand fist picture=Atlas rect=16,0,16,16 width=8 height=8
skin 开心
region face face picture=Faces/happy width=20 height=20
skin 生气
region face face picture=Faces/angry width=20 height=20
animation wave
rotate upper 0:0 1:90 2:0
event 0.5 step left
event 1.5 step right
animation reach duration=4
translate upper 0:0,0 2:0,10
scale lower 0:1,1 2:2,1
color hand 0:#ffffffff 2:#ffffff00
attachment hand 0:hand 1:fist 3:-
animation turn
rotate upper 0:-90
mix wave turn 0.5
)";

// Parsed once on first use and shared by the tests. It is const, so no test can change the figure
// for another.
std::shared_ptr<const SkeletonData> ArmData() {
    static auto data = std::make_shared<const SkeletonData>(ParseSkeleton(Arm, "Test/Arm.skel"));
    return data;
}

// A skeleton with its player and the texts of the events fired so far. The listener captures this,
// so a Posed has to stay where it was made.
struct Posed {
    Skeleton skeleton{ArmData()};
    AnimationState state{ArmData()};
    std::vector<std::string> events;

    Posed() {
        state.Event.Listen([this](const TrackEntry&, const EventKey& event) { events.push_back(event.text); }).Keep();
    }
    // Takes a time difference, not a point in time. Without Apply the tracks would move on but the
    // bones would keep their old pose.
    void Step(float seconds) {
        state.Update(seconds);
        state.Apply(skeleton);
    }
    // The name has to be a bone of Arm, since the result of the search is used unchecked.
    Bone& Get(std::string_view bone) { return *skeleton.FindBone(bone); }
};

void ExpectNear(glm::vec2 actual, glm::vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST(SkeletonPose, ChildBonesFollowTheirParentsTransform) {
    Skeleton skeleton(ArmData());
    // upper turns 90°, so lower's 20 along upper's x points up.
    ExpectNear(skeleton.FindBone("lower")->world.Apply({0, 0}), {10, 20}, "lower's origin");
    ExpectNear(skeleton.FindBone("lower")->world.Apply({1, 0}), {10, 21}, "lower's x axis");

    skeleton.scale = {-1, 1};
    // Changing the scale does not touch the world transforms by itself; they have to be worked out
    // again before they are read.
    skeleton.UpdateWorldTransform();
    ExpectNear(skeleton.FindBone("lower")->world.Apply({0, 0}), {-10, 20}, "mirrored");
}

TEST(SkeletonPose, AnAnimationSetsItsKeysBetweenAndPastTheEnds) {
    struct Case {
        const char* animation;
        bool loop;
        float time;
        float upperRotation;
        glm::vec2 upperPosition;
        float lowerScaleX;
    };
    // At 0.5 s wave is halfway from 0 to 90, so the bone stands at 90 + 45 = 135. Looped, 2.5 s
    // wraps round the 2 s length to the same pose; not looped, 9 s holds the last key. At 3 s
    // reach is past its last keys but within its length of 4, and holds them too.
    for (auto [animation, loop, time, rotation, position, scaleX] : {
             Case{"wave", false, 0.5f, 135, {10, 0}, 1},
             Case{"wave", false, 1.5f, 135, {10, 0}, 1},
             Case{"wave", false, 9.0f, 90, {10, 0}, 1},
             Case{"wave", true, 2.5f, 135, {10, 0}, 1},
             Case{"reach", false, 1.0f, 90, {10, 5}, 1.5f},
             Case{"reach", false, 3.0f, 90, {10, 10}, 2},
         }) {
        Posed posed;
        posed.state.SetAnimation(0, animation, loop);
        posed.Step(time);
        std::string what = std::string(animation) + " at " + std::to_string(time);
        EXPECT_NEAR(posed.Get("upper").rotation, rotation, 1e-3f) << what;
        ExpectNear(posed.Get("upper").position, position, what);
        EXPECT_NEAR(posed.Get("lower").scale.x, scaleX, 1e-4f) << what;
    }
}

TEST(SkeletonPose, SlotKeysChangeColourAndAttachmentStepwise) {
    Posed posed;
    posed.state.SetAnimation(0, "reach", false);
    const Slot& hand = *posed.skeleton.FindSlot("hand");
    // Colour runs evenly between its keys, so alpha is 0.75 a quarter of the way from 0 to 2 s.
    // Attachments switch at their key: "fist" shows from exactly 1 s, and the "-" at 3 s leaves
    // the slot empty.
    for (auto [time, alpha, attachment] : {std::tuple{0.5f, 0.75f, "hand"}, {1.0f, 0.5f, "fist"}, {3.5f, 0.0f, ""}}) {
        // Step needs the difference from the time already played, here 0.5, 0.5 and 2.5.
        posed.Step(time - posed.state.GetCurrent(0)->trackTime);
        EXPECT_NEAR(hand.color.a, alpha, 1e-4f) << time;
        EXPECT_EQ(hand.attachment, attachment) << time;
    }
}

TEST(SkeletonPose, ASkinAnswersItsOwnAttachmentsAndLeavesTheRestToDefault) {
    Skeleton skeleton(ArmData());
    const Slot& face = *skeleton.FindSlot("face");
    const Slot& body = *skeleton.FindSlot("body");
    // Only the two named skins have a region for the face, so without a skin there is nothing to
    // draw.
    EXPECT_EQ(skeleton.AttachmentOf(face), nullptr);
    ASSERT_TRUE(skeleton.SetSkin("生气"));
    EXPECT_EQ(skeleton.AttachmentOf(face)->picture, "Faces/angry");
    EXPECT_EQ(skeleton.AttachmentOf(body)->picture, "Pictures/body");
    // An unknown skin is reported by the result and leaves the current one in place.
    EXPECT_FALSE(skeleton.SetSkin("no such skin"));
    EXPECT_EQ(skeleton.SkinName(), "生气");
}

TEST(SkeletonPose, TheMeshPlacesEachRegionOnItsBoneInSlotOrder) {
    Skeleton skeleton(ArmData());
    skeleton.color = {1, 1, 1, 0.5f};
    auto pieces = PoseMesh(skeleton);
    // Two pieces for three slots: the face has no region without a skin and is left out.
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].region->picture, "Pictures/body");
    ExpectNear(pieces[0].corners[0], {-20, -30}, "body's lower left");
    ExpectNear(pieces[0].corners[2], {20, 30}, "body's upper right");
    // The hand sits 2 along the lower bone, which points up from (10, 20); its width runs up, its height to the left.
    EXPECT_EQ(pieces[1].region->rect, glm::ivec4(0, 0, 16, 16));
    // In the bone's own space the hand spans x -2 to 6 and y -2 to 2. A point (x, y) there lands
    // at (10 - y, 20 + x), so (-2, -2) becomes (12, 18) and (6, 2) becomes (8, 26).
    ExpectNear(pieces[1].corners[0], {12, 18}, "hand's lower left");
    ExpectNear(pieces[1].corners[2], {8, 26}, "hand's upper right");
    EXPECT_FLOAT_EQ(pieces[1].color.a, 0.5f);
}

TEST(SkeletonMixing, ANewAnimationBlendsInOverItsMixAndTheOldOneEnds) {
    Posed posed;
    auto wave = posed.state.SetAnimation(0, "wave", true);
    int ended = 0;
    wave->End.Listen([&] { ++ended; }).Keep();
    posed.Step(1.0f); // wave holds upper at 180°
    posed.state.SetAnimation(0, "turn", false);
    // End is reported as soon as the new animation is set, although wave still counts towards the
    // pose while the mix runs.
    EXPECT_EQ(ended, 1);
    // The mix is 0.5 s: halfway from wave (now 180 - 22.5) to turn (0), the short way round.
    posed.Step(0.25f);
    // Wave goes on playing during the mix: at 1.25 s its key is 67.5, which puts the bone at
    // 157.5. Turn holds it at 0, and half of each is 78.75.
    EXPECT_NEAR(posed.Get("upper").rotation, 157.5f - 157.5f / 2, 1e-3f);
    posed.Step(0.25f);
    EXPECT_NEAR(posed.Get("upper").rotation, 0, 1e-3f);
    EXPECT_EQ(posed.state.GetCurrent(0)->Animation().name, "turn");
}

TEST(SkeletonMixing, AHigherTrackLaysItsKeysOverALowerOne) {
    Posed posed;
    posed.state.SetAnimation(0, "reach", true);
    auto turn = posed.state.SetAnimation(1, "turn", false);
    // Reach has no rotation keys, so below turn lies the setup's 90. Half of the way from there to
    // turn's 0 is 45.
    turn->alpha = 0.5f;
    posed.Step(2.0f);
    EXPECT_NEAR(posed.Get("upper").rotation, 45, 1e-3f);
    ExpectNear(posed.Get("upper").position, {10, 10}, "reach's translation stays");
}

TEST(SkeletonEvents, EachEventFiresOnceAsTimePassesItAcrossLoops) {
    // Steps of every size, so an event falls on a step, inside one, and several loops go by in one step.
    for (float step : {0.5f, 0.375f, 0.25f, 2.0f, 3.0f, 6.0f}) {
        Posed posed;
        auto entry = posed.state.SetAnimation(0, "wave", true);
        int completions = 0;
        entry->Complete.Listen([&] { ++completions; }).Keep();
        // The small margin keeps a rounding error in the sum from adding one step too many.
        for (float time = 0; time < 6.0f - 1e-4f; time += step)
            posed.Step(step);
        EXPECT_EQ(posed.events, (std::vector<std::string>{"left", "right", "left", "right", "left", "right"}))
            << "steps of " << step;
        EXPECT_EQ(completions, 3) << "steps of " << step;
    }
}

TEST(SkeletonEvents, APlayedOnceAnimationCompletesOnceAndHoldsItsLastPose) {
    Posed posed;
    auto entry = posed.state.SetAnimation(0, "wave", false);
    int completions = 0;
    entry->Complete.Listen([&] { ++completions; }).Keep();
    // Five seconds for an animation of two: the later frames must bring neither another completion
    // nor the events again.
    for (int frame = 0; frame < 50; ++frame)
        posed.Step(0.1f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(posed.events.size(), 2u);
    EXPECT_TRUE(entry->IsComplete());
    // The animation's time stops at its end, whatever the track has counted since.
    EXPECT_FLOAT_EQ(entry->AnimationTime(), entry->TrackEnd());
}

TEST(SkeletonQueue, AQueuedAnimationStartsWhenTheOneBeforeItEnds) {
    Posed posed;
    posed.state.SetAnimation(0, "reach", false);
    auto wave = posed.state.AddAnimation(0, "wave", true, 0);
    // A delay of 0 waits for the end of the entry before, while a positive one counts from that
    // entry's start. Wave loops and would not end by itself, so turn takes over once wave has
    // played 1 s.
    auto turn = posed.state.AddAnimation(0, "turn", false, 1.0f);
    posed.Step(3.9f);
    EXPECT_EQ(posed.state.GetCurrent(0)->Animation().name, "reach");
    // The 0.6 s that remain of this step after reach's end go to wave, which is enough to pass its
    // event at 0.5 s.
    posed.Step(0.7f); // reach ends at 4; wave has played 0.6 s
    EXPECT_EQ(posed.state.GetCurrent(0), wave);
    EXPECT_NEAR(wave->trackTime, 0.6f, 1e-4f);
    EXPECT_EQ(posed.events, std::vector<std::string>{"left"});
    // Wave would now be at 1.1 s, past the delay of 1 s.
    posed.Step(0.5f);
    EXPECT_EQ(posed.state.GetCurrent(0), turn);
}

TEST(SkeletonQueue, ClearingATrackEndsItsEntryAndLeavesTheSetupPose) {
    Posed posed;
    auto entry = posed.state.SetAnimation(0, "wave", true);
    // Queued so that clearing can be seen to drop waiting entries as well: no current entry may
    // turn up after the next step.
    posed.state.AddAnimation(0, "turn", false, 0);
    int ended = 0;
    entry->End.Listen([&] { ++ended; }).Keep();
    posed.Step(0.5f);
    posed.state.ClearTracks();
    posed.Step(0.5f);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(posed.state.GetCurrent(0), nullptr);
    // The bone stood at 135 before the clearing. With no track left to key it, Apply brings it
    // back to the setup's 90.
    EXPECT_FLOAT_EQ(posed.Get("upper").rotation, 90);
}

TEST(SkeletonQueue, AnUnknownAnimationIsAnError) {
    AnimationState state(ArmData());
    EXPECT_THROW(state.SetAnimation(0, "dance", false), Error);
    EXPECT_THROW(state.AddAnimation(0, "dance", false, 0), Error);
}

TEST(SkeletonFile, ABrokenLineNamesTheFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Each text goes wrong in one way, and the message must start with the file, the number of the
    // line counted from 1, and the cause. Only the beginning is compared, so what follows may be
    // worded freely.
    for (auto [text, message] : {
             Case{"bone root\nbone arm parent=leg", "Bad.skel:2: no bone 'leg'"},
             Case{"bone root\nbone arm", "Bad.skel:2: bone 'arm' needs a parent"},
             Case{"bone root\nslot a bone=root\nregion a a picture=P width=0 height=1", "Bad.skel:3: region 'a'"},
             Case{"bone root\nrotate root 0:1", "Bad.skel:2: 'rotate' outside an animation"},
             Case{"bone root\nanimation a\nrotate root 1:1 0.5:2", "Bad.skel:3: key '0.5:2' is not after"},
             Case{"bone root\nanimation a\ntranslate root 0:1", "Bad.skel:3: '1' is not 2 numbers"},
             Case{"bone root rotaton=3", "Bad.skel:1: unknown option 'rotaton'"},
             Case{"bone root\nslot a bone=root color=red", "Bad.skel:2: 'red' is not a colour"},
             Case{"bones root", "Bad.skel:1: unknown line 'bones'"},
         }) {
        try {
            ParseSkeleton(text, "Bad.skel");
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << text << " was read";
        } catch (const AssetError& error) {
            EXPECT_TRUE(std::string_view(error.what()).starts_with(message)) << error.what();
        }
    }
}

TEST(SkeletonAssets, EveryShippedSkeletonReadsAndDrawsOnlyPicturesOfTheCatalogue) {
    const Catalogue& catalogue = Catalogue::Instance();
    auto names = catalogue.Names("Skeletons/", ".skel");
    // With an empty list the loop below would pass without having checked anything.
    EXPECT_FALSE(names.empty());
    for (const auto& name : names) {
        auto data = LoadSkeletonAsset(name);
        for (const auto& skin : data->skins)
            for (const auto& [slot, region] : skin.attachments)
                EXPECT_TRUE(catalogue.Contains(region.picture)) << name << " draws " << region.picture;
    }
}

} // namespace
