/*
 * Builds tween sequences from XML, plays them forwards or in rewind, and reads the animated
 * object, the tween's length or the log. Make wraps the given steps in a root that also holds the
 * objects they animate, and keeps a pointer to Box. Tests that go through a table destroy each
 * root before they build the next one.
 */
#include "UITest.h"

#include "ui/TweenSequence.h"

#include "engine/Log.h"
#include "engine/widgets/Image.h"

#include <fmt/format.h>

namespace {

class TweenSequenceTest : public UITest {
protected:
    /// A sequence whose steps animate the object "Box".
    TweenSequence& Make(const std::string& steps, const std::string& sequence = "") {
        // The sequence text lands among the attributes of the TweenSequence component, the steps
        // text becomes child nodes beside Box and Mark.
        auto& root = Build(fmt::format(R"(<Node name="Seq" transform="RectTransform">
  <TweenSequence {}/>
  {}
  <Node name="Box" position="0,0" size="100,100"><Image/><CanvasGroup/></Node>
  <Node name="Mark" position="40,30" size="60,80"/>
</Node>)",
                                       sequence, steps));
        box = root.Find("Box");
        return *root.GetComponent<TweenSequence>();
    }
    // Reads the current tween, so the sequence has to be played first.
    float Duration(TweenSequence& sequence) { return static_cast<float>(sequence.CurrentTween()->Duration().count()); }

    // Belongs to the root of the latest Make. Once that root is destroyed the pointer must not be
    // read until the next Make sets it.
    engine::GameObject* box = nullptr;
};

TEST_F(TweenSequenceTest, EachKindEndsAtItsValueAndAStartValueIsSetAtOnce) {
    struct Case {
        const char* step;
        std::function<float(engine::GameObject&)> read;
        float from;
        float to;
    };
    auto rect = [](engine::GameObject& o) { return o.GetComponent<engine::RectTransform>(); };
    // Single-axis kinds take the first component whatever their axis: ScaleZ goes from 2, not from
    // the 7 in third place, and MoveY ends at 5, not 9. AnchorPos3D does read the third component
    // for depth. MoveY starts at 540 because Box sits in the middle of the 1080 high canvas, and
    // AnchorPosX ends at 40, the x of Mark.
    for (const auto& [step, read, from, to] : {
             Case{R"(AnimationType="ScaleX" UseFromValue="true" FromValue="2,0,7,0" ToValue="3,0,0,0")",
                  [](auto& o) { return o.GetTransform().localScale.x; }, 2, 3},
             Case{R"(AnimationType="ScaleZ" UseFromValue="true" FromValue="2,0,7,0" ToValue="3,0,0,0")",
                  [](auto& o) { return o.GetTransform().localScaleZ; }, 2, 3},
             Case{R"(AnimationType="AnchorPos3D" ToValue="0,0,-50,0")", [](auto& o) { return o.GetTransform().localZ; },
                  0, -50},
             Case{R"(AnimationType="MoveY" ToValue="5,9,0,0")", [](auto& o) { return o.GetTransform().Position().y; },
                  540, 5},
             Case{R"(AnimationType="Fade" UseFromValue="true" FromValue="0.25,0,0,0" ToValue="1,0,0,0")",
                  [](auto& o) { return o.template GetComponent<engine::Image>()->color.a; }, 0.25f, 1},
             Case{R"(AnimationType="SizeDelta" ToValue="300,40,0,0")", [&](auto& o) { return rect(o)->sizeDelta.x; },
                  100, 300},
             Case{R"(AnimationType="AnchorPosX" UseToTarget="true" ToTarget="Mark")",
                  [&](auto& o) { return rect(o)->localPosition.x; }, 0, 40},
             Case{R"(AnimationType="CanvasGroupFade" ToValue="0,0,0,0")",
                  [](auto& o) { return o.template GetComponent<engine::CanvasGroup>()->alpha; }, 1, 0},
         }) {
        auto& sequence = Make(
            fmt::format(R"(<Node name="Step"><SequenceAnimation Target="Box" DurationOrSpeed="1" {}/></Node>)", step));
        // Read before PlayTween: a start value is already on the object once Make returns.
        EXPECT_FLOAT_EQ(read(*box), from) << step;
        sequence.PlayTween();
        RunSeconds(1.2);
        EXPECT_FLOAT_EQ(read(*box), to) << step;
        // The frame after the call lets the destruction finish before the next case builds its
        // root.
        engine::Destroy(sequence.GetGameObject());
        RunFrames(1);
    }
}

TEST_F(TweenSequenceTest, ARewindPlaysTheStepsLastFirstAndEachBackwards) {
    // Both steps and the sequence are linear, so the values halfway can be compared directly.
    auto& sequence = Make(R"(
  <Node name="Step"><SequenceAnimation Target="Box" AnimationType="LocalMoveX" UseFromValue="true" FromValue="0,0,0,0" ToValue="10,0,0,0" Ease="Linear"/></Node>
  <Node name="Step"><SequenceAnimation Target="Box" AnimationType="LocalMoveY" UseFromValue="true" FromValue="0,0,0,0" ToValue="20,0,0,0" Ease="Linear"/></Node>)",
                          R"(m_Ease="Linear")");
    // A reference to the live position, so each check below sees the current value.
    auto& position = box->GetTransform().localPosition;
    sequence.RewindTween();
    EXPECT_EQ(position, glm::vec2(10, 20)) << "the rewind starts from where the sequence ends";
    // Each step takes a second. After 0.5 s y is halfway from 20 to 0 and x is untouched; after
    // 1.5 s y is done and x is halfway from 10. The tolerance of 1 covers a few frames, as y moves
    // about 0.33 in one.
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(position.x, 10) << "the second step goes back first";
    EXPECT_NEAR(position.y, 10, 1);
    RunSeconds(1);
    EXPECT_FLOAT_EQ(position.y, 0);
    EXPECT_NEAR(position.x, 5, 1);
    RunSeconds(1);
    EXPECT_EQ(position, glm::vec2(0, 0));
}

TEST_F(TweenSequenceTest, ASpeedGivesEachStepTheTimeItsDistanceTakes) {
    struct Case {
        const char* step;
        float seconds;
    };
    for (
        auto [step, seconds] : {
            // Time is distance over speed: a fade of 1 at speed 2 takes 0.5 s. The move covers the
            // straight line of 3 and 4, which is 5, so speed 5 gives 1 s. The turn from 350 to 10
            // goes the short way, 20 degrees at speed 20, and not 340.
            Case{
                R"(AnimationType="Fade" UseFromValue="true" FromValue="1,0,0,0" ToValue="0,0,0,0" DurationOrSpeed="2")",
                0.5f},
            Case{R"(AnimationType="LocalMove" ToValue="3,4,0,0" DurationOrSpeed="5")", 1},
            Case{
                R"(AnimationType="LocalRotate" UseFromValue="true" FromValue="0,0,350,0" ToValue="0,0,10,0" DurationOrSpeed="20")",
                1},
        }) {
        auto& sequence = Make(
            fmt::format(R"(<Node name="Step"><SequenceAnimation Target="Box" SpeedBased="true" {}/></Node>)", step));
        // Only the length is checked, so no frames run before the sequence is destroyed.
        sequence.PlayTween();
        EXPECT_NEAR(Duration(sequence), seconds, 1e-4) << step;
        engine::Destroy(sequence.GetGameObject());
        RunFrames(1);
    }
    EXPECT_FLOAT_EQ(SequenceAnimation::GetEulerAnglesAngle({0, 350, 0}, {0, 10, 0}), 20);
    EXPECT_FLOAT_EQ(SequenceAnimation::GetEulerAnglesAngle({0, 0, 0}, {0, 0, 0}), 0);
}

TEST_F(TweenSequenceTest, AStepWithNothingToAnimateIsLoggedAndSkipped) {
    engine::LogCapture log;
    // The first step has no target, and the second asks Mark for a fade although it carries
    // neither an image nor a canvas group. The third is sound and comes last, so it shows whether
    // the sequence got past them.
    auto& sequence = Make(R"(
  <Node name="Step"><SequenceAnimation AnimationType="MoveX" ToValue="9,0,0,0"/></Node>
  <Node name="Step"><SequenceAnimation Target="Mark" AnimationType="Fade"/></Node>
  <Node name="Step"><SequenceAnimation Target="Box" AnimationType="LocalMoveX" ToValue="7,0,0,0" DurationOrSpeed="0.5"/></Node>)");
    sequence.PlayTween();
    // The last step needs 0.5 s of this, so the skipped steps can add next to no delay.
    RunSeconds(0.7);
    // The index is the step's place in the sequence, counted from 0.
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Tweener is null. Index:0, Animation Type:MoveX, Component Type:null"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Index:1, Animation Type:Fade, Component Type:GameObject"));
    EXPECT_FLOAT_EQ(box->GetTransform().localPosition.x, 7) << "the steps that can play still do";
}

} // namespace
