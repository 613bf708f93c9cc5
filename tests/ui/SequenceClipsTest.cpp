/*
 * Checks the custom clips and signals of timelines, and the debug panel that drives a director. A
 * scratch timeline with event clips, a click wait and signals is written first, then a stage is
 * built whose director plays it. Step moves the time by exact amounts, so a recorder and two
 * prompters on the stage note calls that can be compared word for word. The debug panel test
 * builds its own stage over fixture timelines and works the panel by clicks.
 */
#include "UITest.h"
#include "engine/ScratchCatalogue.h"

#include "ui/SequenceClips.h"

#include "state/TmpData.h"

#include "engine/assets/Reflection.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace {

/// Notes what the event clips tell the director's object.
class ClipRecorder : public SequenceEventBase {
public:
    std::vector<std::string> heard;

    // Progress, entering and leaving go into one list, so a test can check the order between the
    // three kinds of call and not just that they came.
    void OnProcess(const std::string& track, const EventClipAssetBase& asset, float time) override {
        heard.push_back(fmt::format("{} {} {:.2f}", track, asset.clipName, time));
    }
    void OnEnter(const std::string& track, const EventClipAssetBase& asset) override {
        // Entering notes the display name while the other two note the clip name, so both namings
        // are covered by the same list.
        heard.push_back(fmt::format("enter {} {}", track, asset.GetEditorDisplayName()));
    }
    void OnExit(const std::string& track, const EventClipAssetBase& asset) override {
        heard.push_back(fmt::format("exit {} {}", track, asset.clipName));
    }
};

/// Notes the texts handed to it.
class Prompter : public engine::Component {
public:
    std::vector<std::string> said;
    // The prompter's own name is put in front, so a text that reached the wrong node would show.
    void Say(std::string text) { said.push_back(name + ": " + text); }
    std::string name;
};

// The markup below names these two classes, and the signal list names Prompter.Say, so the
// classes, the name field and the method are registered here to be found by name.
VRELLIN_COMPONENT(ClipRecorder) {
    VRELLIN_INHERIT(SequenceEventBase);
}

VRELLIN_COMPONENT(Prompter) {
    VRELLIN_FIELD(name);
    VRELLIN_METHOD(Say);
}

/// A stage whose timeline lights a lamp, modulates it, waits for a click and speaks through signals.
class SequenceClipsTest : public UITest {
protected:
    SequenceClipsTest() {
        // On a line of 4 seconds, glow runs from 0 to 1, mod from 1 to 2 and the click wait from 2
        // to 3. Only mod asks for progress. The three signals differ in one thing each: the first
        // is a Caption with a string, the second a Caption with an int, the third a string under
        // another name.
        data.Write("Timelines/Clips", "Timelines/Clips.timeline", R"(duration 4
clip event Lamp 0 1 name=glow
clip extra Lamp 1 2 name=mod value=5 type=B process=true
clip clickwait Next 2 3
signal 0.5 Caption string 你好 世界
signal 0.6 Caption int 3
signal 0.7 Other string 不该听到
)");
        // The receiver lists Caption twice, for A and for B. Next starts inactive with a dead
        // button, so whatever makes it clickable must be the click wait.
        root = &Build(R"(<Node name="Stage" transform="RectTransform" anchor="stretch">
  <PlayableDirector timeline="Timelines/Clips"/>
  <ClipRecorder/>
  <SignalReceiverWithString signalAssetEventPairs="Caption=A:Prompter.Say; Caption=B:Prompter.Say"/>
  <Node name="Lamp"/>
  <Node name="A"><Prompter name="A"/></Node>
  <Node name="B"><Prompter name="B"/></Node>
  <Node name="Next" anchor="center" size="300,100" active="false"><Image/><Button interactable="false"/></Node>
</Node>)");
        director = root->GetComponent<engine::PlayableDirector>();
        recorder = root->GetComponent<ClipRecorder>();
    }

    // Initialised before the constructor body runs, so the timeline can be written there before
    // the stage that names it is built.
    ScratchCatalogue data{"clips"};
    engine::GameObject* root = nullptr;
    engine::PlayableDirector* director = nullptr;
    ClipRecorder* recorder = nullptr;
};

// The steps land at 0.5, 1.1, 1.5 and 2.1 seconds. The second one leaves glow and enters mod,
// which reports 0.00 just before entering and 0.10 after; the last one passes the end at 2, so mod
// reports 1.00 and then leaves.
TEST_F(SequenceClipsTest, EventClipsTellEnterAndExitAndTheirProgressOnlyWhenAsked) {
    director->Play();
    director->Step(0.5f);
    director->Step(0.6f);
    director->Step(0.4f);
    director->Step(0.6f);
    EXPECT_EQ(recorder->heard, (std::vector<std::string>{
                                   "enter Lamp clip: glow",
                                   "exit Lamp glow",
                                   "Lamp mod 0.00",
                                   "enter Lamp Mod: mod_B_5",
                                   "Lamp mod 0.10",
                                   "Lamp mod 0.50",
                                   "Lamp mod 1.00",
                                   "exit Lamp mod",
                               }));
}

TEST_F(SequenceClipsTest, TheEventTrackNamesItsClipsByTheirAssets) {
    EXPECT_EQ(director->ClipNames(), (std::vector<std::string>{"clip: glow", "Mod: mod_B_5", "clickwait"}));
}

// Each emitter type accepts only a signal that carries its own kind of value. The fourth signal
// carries none, so all three refuse it.
TEST(SignalEmitters, ASignalIsTheEmitterOfTheValueItCarries) {
    const auto timeline = engine::ParseTimeline("signal 1 Caption string 灯 亮了\nsignal 2 Lit bool true\n"
                                                "signal 3 Count int -4\nsignal 4 Bare\n",
                                                "Signals.timeline");
    const auto& keys = timeline.signals;
    ASSERT_EQ(keys.size(), 4u);
    // A string value runs to the end of its line, so the space inside it is kept.
    EXPECT_EQ(SignalEmitterWithString::From(keys[0])->parameter, "灯 亮了");
    EXPECT_EQ(SignalEmitterWithString::From(keys[0])->signalAsset, "Caption");
    EXPECT_EQ(SignalEmitterWithBool::From(keys[1])->parameter, true);
    EXPECT_EQ(SignalEmitterWithInt::From(keys[2])->parameter, -4);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // The comparison with the index checks both directions at once: the right emitter must
        // accept the signal and the other signals must be refused.
        EXPECT_EQ(SignalEmitterWithString::From(keys[i]).has_value(), i == 0) << i;
        EXPECT_EQ(SignalEmitterWithBool::From(keys[i]).has_value(), i == 1) << i;
        EXPECT_EQ(SignalEmitterWithInt::From(keys[i]).has_value(), i == 2) << i;
    }
}

TEST_F(SequenceClipsTest, AClickWaitHoldsTheTimelineUntilItsButtonIsClickedOnce) {
    auto& next = *root->Find("Next");
    auto& button = *next.GetComponent<engine::Button>();
    director->Play();
    // Lands 0.1 seconds into the click wait, which pauses the director, shows the object and makes
    // its button clickable.
    director->Step(2.1f);
    EXPECT_EQ(director->State(), engine::PlayState::Paused);
    EXPECT_TRUE(next.ActiveSelf());
    EXPECT_TRUE(button.interactable);
    RunSeconds(1);
    EXPECT_FLOAT_EQ(director->Time(), 2.1f) << "held while waiting";
    RunFrames(1);
    Click(next);
    EXPECT_EQ(director->State(), engine::PlayState::Playing);
    EXPECT_FALSE(next.ActiveSelf());
    EXPECT_FALSE(button.interactable);
    // The wait takes its listener off again, so later clicks on this button cannot resume the
    // director a second time.
    EXPECT_TRUE(button.onClick.IsEmpty());
    // This lands at 2.6 seconds, still inside the clip that ends at 3, yet the director keeps
    // playing: a wait that has been answered does not pause again.
    director->Step(0.5f);
    EXPECT_EQ(director->State(), engine::PlayState::Playing) << "the wait acts once";
}

TEST_F(SequenceClipsTest, AStringSignalReachesEveryListingOfItsNameInOrder) {
    director->Play();
    // One step of a second passes all three signals, at 0.5, 0.6 and 0.7, so each prompter could
    // have heard more than the one text expected.
    director->Step(1);
    const auto said = [&](const char* node) { return root->Find(node)->GetComponent<Prompter>()->said; };
    EXPECT_EQ(said("A"), std::vector<std::string>{"A: 你好 世界"});
    EXPECT_EQ(said("B"), std::vector<std::string>{"B: 你好 世界"}) << "the int signal and the other name pass by";
}

TEST_F(SequenceClipsTest, AClickWaitWithNoButtonIsReportedAndTheTimelineGoesOn) {
    // Lamp has no Button. The wait must report that and leave the director playing, since a pause
    // here could never be ended by a click.
    data.Write("Timelines/Broken", "Timelines/Broken.timeline", "clip clickwait Lamp 0 1\nduration 2\n");
    director->timeline = {"Timelines/Broken"};
    engine::LogCapture log;
    director->Play();
    director->Step(0.5f);
    EXPECT_EQ(director->State(), engine::PlayState::Playing);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "a click wait needs a button"));
}

using SequenceDebugPanelTest = UITest;

TEST_F(SequenceDebugPanelTest, TheDebugPanelShowsOnlyInDebugModeAndDrivesTheDirectorFromItsCorner) {
    // Builds a new stage on each call, because the debug flag is taken into account while the
    // controller is being set up.
    const auto stage = [&] {
        return Build(R"(<Node name="Debug" transform="RectTransform" anchor="stretch" size="0,0">
  <PlayableDirector timeline="Timelines/Fixtures/Lamp"/>
  <Node name="Lamp" size="100,100"><Node name="Glow"><CanvasGroup/></Node></Node>
  <Node name="Next" size="100,100" active="false"><Image/><Button interactable="false"/></Node>
  <SequenceController sequenceDirector="/" sequences="Timelines/Fixtures/Lamp; Timelines/Fixtures/Moth"
                      drawRect="20,30,480,400"/>
</Node>)")
            .GetComponent<SequenceController>();
    };
    EXPECT_EQ(stage()->Panel(), nullptr) << "a player never sees it";

    TmpData::Instance().debugMode = true;
    auto* controller = stage();
    // Turned off again as soon as the stage exists. The panel stays, and a failed assertion below,
    // which returns at once, cannot leave the shared flag on.
    TmpData::Instance().debugMode = false;
    auto* panel = controller->Panel();
    ASSERT_TRUE(panel);
    const auto bounds = panel->GetComponent<engine::RectTransform>()->WorldBounds();
    EXPECT_NEAR(bounds.min.x, 20, 1e-3);
    // The rectangle "20,30,480,400" counts from the top left corner, while world heights grow
    // upwards, so the top edge lies 30 below the screen height of 1080.
    EXPECT_NEAR(bounds.max.y, 1080 - 30, 1e-3);
    EXPECT_NEAR(bounds.Width(), 480, 1e-3);
    EXPECT_FALSE(panel->Find("Sequences/Sequence2")) << "one button a timeline";

    auto& director = *controller->sequenceDirector;
    RunFrames(1);
    // Buttons are numbered from 0, so Sequence1 is the second timeline of the list. Choosing it
    // also starts it.
    Click(*panel->Find("Sequences/Sequence1"));
    EXPECT_EQ(director.timeline.name, "Timelines/Fixtures/Moth");
    EXPECT_EQ(director.State(), engine::PlayState::Playing);
    RunSeconds(0.5);
    Click(*panel->Find("Controls/Pause"));
    EXPECT_EQ(director.State(), engine::PlayState::Paused);
    RunFrames(1);
    // The director is paused, so the time no longer moves between this reading and the comparisons
    // with the panel's labels.
    const float time = director.Time();
    EXPECT_NEAR(time, 0.5f, 0.05f);
    const auto shown = [&](const char* path) { return panel->Find(path)->GetComponent<engine::Label>()->text; };
    // The divisor is the length of this timeline, 3 seconds. At a time of 0.50 the panel shows
    // 0.17 as progress and "time: 0.50", and the slider stands at about 0.167.
    EXPECT_EQ(shown("Progress"), fmt::format("{:.2f}", time / 3));
    EXPECT_EQ(shown("Time"), fmt::format("time: {:.2f}", time));
    EXPECT_NEAR(panel->Find("Track")->GetComponent<engine::Slider>()->NormalizedValue(), time / 3, 1e-3f);

    for (auto [button, state] : {std::pair{"Controls/Resume", engine::PlayState::Playing},
                                 {"Controls/Stop", engine::PlayState::Stopped},
                                 {"Controls/Play", engine::PlayState::Playing}}) {
        Click(*panel->Find(button));
        EXPECT_EQ(director.State(), state) << button;
    }
    engine::LogCapture log;
    // With two timelines the valid indices are 0 and 1, so 2 is the first one past the end.
    controller->SelectSequence(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no sequence 2 of 2"));
    EXPECT_EQ(director.timeline.name, "Timelines/Fixtures/Moth") << "an index past the list changes nothing";
}

} // namespace
